#pragma once
#include "VArchive.h"
#include <QDateTime>
#include <QList>

// Stream helpers the criteria share beyond what VArchive reads and writes.

// One value read from the archive, as an expression.
template <typename T> T VFilterGet(VArchive &ar)
{
    T v{};
    ar >> v;
    return v;
}

// An absent date is written with the null status (2) and 0 days; both the
// null and the invalid status (1) read back as absent.
void VFilterWriteOleDate(VArchive &ar, const QDateTime &date);
QDateTime VFilterReadOleDate(VArchive &ar);

// A set of ids: int32 count, then each id as int32, ascending.
void VFilterWriteIdSet(VArchive &ar, const QList<qint32> &ids);
QList<qint32> VFilterReadIdSet(VArchive &ar);
