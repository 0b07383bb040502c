#pragma once
#include "dedezov_export.h"
#include <QDateTime>
#include <QString>

// The exchange between a value combo of a filter's value dialog and the
// criteria. The combo holds two fixed entries, 0 "no filter"
// (VFilterItem::s_lpszEmpty) and 1 "no value" (s_lpszNull), and accepts a
// typed value. Into the control the state shows the criteria; from the
// control it is read back: entry 0 or an empty text removes the filter,
// entry 1 chooses the rows without a value, a typed text is read (a text
// that cannot be read shows the foundation's message and fails the
// exchange, the criteria as they were).
struct DEDEZOV_EXPORT VFilterComboState {
    int selected = -1; // the chosen entry; -1 when a value is typed
    QString text;      // the typed value
};

struct DEDEZOV_EXPORT VFilterDataExchange {
    bool saveAndValidate = false; // true: from the control into the criteria
    bool failed = false;
};

DEDEZOV_EXPORT void DDX_VFilterNumber(VFilterDataExchange &dx, VFilterComboState &combo, double &value, int &noValue,
                                      int &applied, const QString &format);
DEDEZOV_EXPORT void DDX_VFilterNumberLong(VFilterDataExchange &dx, VFilterComboState &combo, qint32 &value,
                                          int &noValue, int &applied);
// The date as seconds since 1970 (0 for none), in the pattern.
DEDEZOV_EXPORT void DDX_VFilterDate(VFilterDataExchange &dx, VFilterComboState &combo, qint64 &date, int &noValue,
                                    int &applied, const QString &pattern);
// Entry 1 is an applied empty text.
DEDEZOV_EXPORT void DDX_VFilterText(VFilterDataExchange &dx, VFilterComboState &combo, QString &text, int &applied);
