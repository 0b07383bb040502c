/*
 * Splits a tagged text reply into tag and value callbacks, and reads the integers that such values
 * begin with.
 */
#include "VArchiviTaggedReply.h"

#include "VWin1252.h"

#include <limits>

bool VArchiviReadTaggedReply(const QByteArray &reply, const QString &banner, const QStringList &tags,
                             const std::function<void(int tag, const QString &value)> &onTag)
{
    const QList<QByteArray> lines = reply.split('\n');
    // The version line is compared as raw bytes, so a carriage return before the line feed makes
    // the whole reply fail.
    if (lines.size() < 2 || VWin1252::Decode(lines[0]) != banner || lines[1] != "[FileVersion]1")
        return false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString line = VWin1252::Decode(lines[i]);
        for (int t = 0; t < tags.size(); ++t) {
            const qsizetype at = line.indexOf(tags[t]);
            if (at >= 0)
                onTag(t, line.mid(at + tags[t].size()));
        }
    }
    return true;
}

int VArchiviLeadingInt(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    // The test below 128 narrows isDigit, which accepts digits of other scripts, to 0 to 9.
    // Checking the range after each digit keeps the 64-bit value from overflowing on long input.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // A number out of range saturates rather than wrapping.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}
