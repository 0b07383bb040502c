#include "VFilterFormats_p.h"
#include <cmath>

bool VFilterNumberEqual(double a, double b)
{
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-9 * scale;
}

int VFilterCompareDate(const QDateTime &a, const QDateTime &b)
{
    const QDate da = a.date();
    const QDate db = b.date();
    return da < db ? -1 : (db < da ? 1 : 0);
}

QDateTime VFilterTimeToDate(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time);
}

bool VFilterParseNumber(const QString &text, double &value)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        value = v;
    return ok;
}

bool VFilterParseLong(const QString &text, qint32 &value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

bool VFilterParseDate(const QString &text, QDateTime &value)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return false;
    value = QDateTime(d, QTime(0, 0));
    return true;
}
