/*
 * Thin wrappers that tie the filters to one number pattern and one short date pattern for both
 * reading and showing, so that shown text and typed text follow the same format.
 */
#include "VFilterFormats_p.h"
#include "VDate.h"
#include "VNumber.h"
#include "VNumberCreate.h"
#include "VNumberRound.h"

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

QString VFilterNumberFormat()
{
    return VNumberNumber();
}

bool VFilterParseNumber(const QString &text, double &value)
{
    // As the number is shown: "," decimals, "." thousands ("1.234,5"); a
    // single "." with no "," is still read as a decimal point.
    return VNumber(text, VFilterNumberFormat(), value) != 0;
}

// Spaces around the text are ignored, and value is written only when the text was read.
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
    QDateTime read;
    if (!VDate(text.trimmed(), VDateShort(), read))
        return false;
    // The time is set to midnight, so a typed date stands for the start of its day. A failed read
    // returns earlier and leaves value as it was.
    value = QDateTime(read.date(), QTime(0, 0));
    return true;
}

QString VFilterNumberText(double value)
{
    return VNumber(value, VFilterNumberFormat());
}

QString VFilterDateText(const QDateTime &date)
{
    return VDate(date, VDateShort());
}
