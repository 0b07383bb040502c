#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"
#include <QDateTime>

class VdbDateColumn;

class VdbDatabase;

// Criteria of the date range filter: one day (type 0), a range of days with
// optional ends (type 1) or a whole year (type 2, the year of from). A bound
// is given when its date is valid. With no usable bound the criteria stand for
// the no-value choice and select rows without a date. Bounds count whole
// days: a row later on the last day is inside.
class DEDEZOV_EXPORT VFilterDateRangeData : public VFilterItemData {
public:
    enum Type : quint8 { Day = 0, Range = 1, Year = 2 };

    VFilterDateRangeData();
    ~VFilterDateRangeData() override;

    void Reset() override;
    int IsApplied() const override;

    // An invalid value is a row without a date.
    int Select(int &match, const QDateTime &value) const;
    // Seconds since 1970 UTC; null or 0 is a row without a date.
    int Select(int &match, qint64 value, int null) const;
    // The column of the current row (loaded first); null is no date.
    int Select(int &match, VdbDateColumn &column) const;

    // The same test as an SQL condition on a column of dates, for owners that
    // let the database filter; empty when not applied. Every date goes
    // through the database layer's literals.
    QString SQLQuery(VdbDatabase *db, const QString &column) const;

    QDateTime m_dtFrom;
    QDateTime m_dtTo;
    int m_bApplied = 0;
    quint8 m_nType = Day;

private:
    bool IsNoValue() const;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterDateRangeData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterDateRangeData &data);
