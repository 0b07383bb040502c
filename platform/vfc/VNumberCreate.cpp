/*
 * Assembles number patterns from settings and supplies the defaults. VNumberNumber writes the
 * numeric part, VNumberCreate puts the symbol before it, and VNumberCurrency sends the defaults of
 * kind 1 through VNumberCreate.
 */
#include "VNumberCreate.h"

namespace {
bool inRange(long v, long lo, long hi) { return v >= lo && v <= hi; }
} // namespace

QString VNumberNumber(long digits, long grouping, long optionalDigits, long leadingZero)
{
    // VNumberDefault is negative, so it falls out of range here like any other unusable count.
    if (!inRange(digits, 0, 30))
        digits = VNumberDefaultDigits(0);
    if (!inRange(optionalDigits, 0, 30))
        optionalDigits = 0;
    const bool group = grouping == VNumberDefault || grouping != 0;
    const bool zero = leadingZero == VNumberDefault || leadingZero != 0;
    // The grouping prefix stops short of the units digit, which the next line adds: "#.##" and "0"
    // make "#.##0".
    QString pattern = group ? QStringLiteral("#.##") : QString();
    pattern += zero ? u'0' : u'#';
    // Two fixed and one optional decimal give ",00#"; with none of either the separator is left
    // out.
    if (digits + optionalDigits > 0)
        pattern += u',' + QString(digits, u'0') + QString(optionalDigits, u'#');
    return pattern;
}

QString VNumberCurrency()
{
    return VNumberCreate(VNumberDefaultCreateInfo(1));
}

QString VNumberCreate(const VNumberCreateInfo &info)
{
    const QString number = VNumberNumber(info.digits, info.grouping, info.optionalDigits, info.leadingZero);
    return info.symbol.isEmpty() ? number : info.symbol + u' ' + number;
}

VNumberCreateInfo VNumberDefaultCreateInfo(long kind)
{
    VNumberCreateInfo info;
    info.kind = kind;
    info.digits = VNumberDefaultDigits(kind);
    if (kind == 1)
        info.symbol = QStringLiteral("€");
    return info;
}

long VNumberDefaultDigits(long)
{
    return 2;
}

QString VNumberDefaultDecimal(long)
{
    return QStringLiteral(",");
}

QString VNumberDefaultThousand(long)
{
    return QStringLiteral(".");
}
