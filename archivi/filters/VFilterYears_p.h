#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

class VdbDatabase;

// Runs the statements of the text (separated by ";", a ";" in the first
// position or inside quotes does not split) and hands the from and to
// columns of each first row to found when both are valid dates.
void VFilterQueryDates(VdbDatabase *database, const QString &queries, const QString &fromColumn,
                       const QString &toColumn, const std::function<void(const QDateTime &, const QDateTime &)> &found);
