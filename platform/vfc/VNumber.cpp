#include "VNumber.h"
#include "VNumberCreate.h"
#include "VNumberPattern_p.h"

#include <cmath>
#include <limits>

int VNumber(double value, const QString &pattern, QString &result, int *colour, VNumberInfo *info)
{
    result.clear();
    if (!std::isfinite(value))
        return 0;
    QList<VNumberSection> sections;
    if (!VNumberParseSections(pattern.isEmpty() ? VNumberNumber() : pattern, sections))
        return 0;
    bool minus = false;
    const VNumberSection &s = sections.at(VNumberChooseSection(value, sections, minus));
    result = VNumberRender(value, s);
    if (minus)
        result.prepend(u'-');
    if (colour)
        *colour = s.colour;
    if (info)
        VNumberGetInfo(value, pattern.isEmpty() ? VNumberNumber() : pattern, *info);
    return 1;
}

QString VNumber(double value, const QString &pattern)
{
    QString result;
    VNumber(value, pattern, result);
    return result;
}

QString VNumberLong(long value, int flag)
{
    // Unsigned negation: the smallest long has no positive counterpart.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    QString digits = QString::number(magnitude);
    if (flag) {
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, u'.');
    }
    return value < 0 ? u'-' + digits : digits;
}

int VNumberLong(const QString &text, long &value)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) {
        negative = t.at(i) == u'-';
        ++i;
    }
    long long v = 0;
    int digits = 0;      // digits read
    int sinceDot = -1;   // digits since the last ".", -1 before any
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            v = v * 10 + (c.unicode() - u'0');
            if (v > 2147483648LL)
                return 0;
            ++digits;
            if (sinceDot >= 0)
                ++sinceDot;
        } else if (c == u'.') {
            // Thousands separators only between whole groups of three.
            if (digits == 0 || (sinceDot >= 0 && sinceDot != 3) || (sinceDot < 0 && digits > 3))
                return 0;
            sinceDot = 0;
        } else {
            return 0;
        }
    }
    if (digits == 0 || (sinceDot >= 0 && sinceDot != 3))
        return 0;
    if (negative)
        v = -v;
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        return 0;
    value = long(v);
    return 1;
}
