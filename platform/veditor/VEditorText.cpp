/*
 * Turns stored buffers, RTF or plain, into plain text and offers helpers for comparing and
 * shortening it. RTF is loaded into a document that writes its own text, while other buffers are
 * decoded directly and then cut.
 */
#include "VEditorText.h"
#include "VEditorCodePage_p.h"
#include "VEditorDocument.h"
#include <QStringDecoder>

// Null and buffers under five bytes count as plain text.
bool VEditorIsRtf(const char *data, qsizetype length)
{
    return data && length >= 5 && qstrncmp(data, "{\\rtf", 5) == 0;
}

QString VEditorPlainTextDecode(QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call. The decoding runs on assignment to the string, so hasError() is only meaningful
    // after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    const VEditorCodePage::Table &t = VEditorCodePage::table(1252);
    // Windows-1252 has one character per byte, so the failed attempt is resized and overwritten.
    s.resize(bytes.size());
    QChar *out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t[uchar(bytes[i])]);
    return s;
}

QString VEditorRtfToText(const QByteArray &buffer, int limit, int flag)
{
    QString out;
    if (!VEditorIsRtf(buffer)) {
        out = VEditorPlainTextDecode(buffer);
        if (limit >= 0)
            VEditorCutText(out, limit);
        return out;
    }
    VEditorDocument doc;
    doc.Load(buffer);
    doc.WriteText(out, limit, flag);
    return out;
}

// The length counts characters before blanks are dropped: "A b c" with length 3 gives "ab".
QString KeyTextTransform(const QString &text, int length)
{
    const QStringView v = length < 0 ? QStringView(text) : QStringView(text).left(length);
    QString out;
    out.reserve(v.size());
    for (QChar c : v) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0))
            continue;
        out += c.toLower();
    }
    return out;
}

void VEditorAppendPlainText(QString &out, const QString &text, int flag)
{
    const bool lines = flag & VEditorDocument::TextLines;
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype plainFrom = 0;
    // Ordinary stretches are appended whole. The test also covers a placeholder reaching past the
    // end, where plainFrom exceeds n.
    auto flush = [&](qsizetype to) {
        if (to > plainFrom)
            out.append(p + plainFrom, to - plainFrom);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == 0) {
            flush(i);
            i += VEditorParagraph::s_ObjectTextSize - 1;
            plainFrom = i + 1;
        } else if (c == 0x0B) {
            flush(i);
            out += lines ? QLatin1String("\r\n") : QLatin1String(" ");
            plainFrom = i + 1;
        } else if (c == 0xAD) { // an optional hyphen shows only at a line end
            flush(i);
            plainFrom = i + 1;
        }
    }
    flush(n);
}

void VEditorCutText(QString &text, int limit)
{
    if (limit < 0 || text.size() <= limit)
        return;
    qsizetype n = limit;
    // Never leave half a surrogate pair or half a line end behind.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    // Here n is below the text's size, so at(n) is valid. "ab\r\ncd" cut to 3 becomes "ab".
    if (n > 0 && text.at(n - 1) == QLatin1Char('\r') && text.at(n) == QLatin1Char('\n'))
        --n;
    text.truncate(n);
}
