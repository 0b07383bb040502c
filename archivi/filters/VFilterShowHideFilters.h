#pragma once
#include "dedezov_export.h"
#include "VFilterStatusInfo.h"
#include <QList>

// What the show/hide dialog decides: which of the owner's filters are
// listed to the user, ticking or clearing them all at once, and the
// visibility that OK writes back. Filters not listed keep theirs.
class DEDEZOV_EXPORT VFilterShowHideFilters {
public:
    void SetRecords(const QList<VFilterStatusInfo> &records) { m_records = records; }
    const QList<VFilterStatusInfo> &GetRecords() const { return m_records; }
    // The indexes of the listed records, in order.
    QList<int> GetListed() const;
    // The ticks of the listed records after the tick-all button: every one
    // the opposite of the first; unchanged when there is none.
    static QList<bool> TickAll(const QList<bool> &ticks);
    // OK: the record at each index takes its tick as visibility; indexes
    // outside the records are passed over.
    void Accept(const QList<int> &indexes, const QList<bool> &ticks);

private:
    QList<VFilterStatusInfo> m_records;
};
