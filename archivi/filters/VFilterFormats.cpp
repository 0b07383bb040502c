#include "VFilterFormats_p.h"
#include "VDate.h"
#include "VNumber.h"
#include "VNumberCreate.h"
#include "VNumberRound.h"
#include "VParserConvert.h"

bool VFilterNumberEqual(double a, double b)
{
    return VNumberEqual(a, b);
}

int VFilterCompareDate(const QDateTime &a, const QDateTime &b)
{
    return VDateCompareDate(a, b);
}

QDateTime VFilterTimeToDate(qint64 time)
{
    return VDateConvert(time);
}

bool VFilterParseNumber(const QString &text, double &value)
{
    // Either mark is a decimal point, never a thousands separator.
    bool ok = false;
    const double v = VParserPrint(text.trimmed(), QStringLiteral(","), QStringLiteral(".")).toDouble(&ok);
    if (ok)
        value = v;
    return ok;
}

bool VFilterParseLong(const QString &text, qint32 &value)
{
    long v = 0;
    if (!VNumberLong(text.trimmed(), v))
        return false;
    value = qint32(v);
    return true;
}

bool VFilterParseDate(const QString &text, QDateTime &value)
{
    // The short date pattern, day first.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        return false;
    value = QDateTime(d, QTime(0, 0));
    return true;
}

QString VFilterNumberText(double value)
{
    return VNumber(value, VNumberNumber());
}

QString VFilterDateText(const QDateTime &date)
{
    return VDate(date, VDateShort());
}
