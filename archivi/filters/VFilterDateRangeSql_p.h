#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

class VFilterDateRangeData;

// The SQL condition of date range criteria on a column, with literal() giving
// the SQL text of a date.
QString VFilterDateRangeSql(const VFilterDateRangeData &data, const QString &column,
                            const std::function<QString(const QDateTime &)> &literal);
