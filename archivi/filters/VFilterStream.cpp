/*
 * Writes and reads the dates and id sets that the criteria streams contain, each reader taking the
 * fields in its writer's order.
 */
#include "VFilterStream_p.h"
#include "VException.h"
#include "VFilterStrings_p.h"

void VFilterWriteOleDate(VArchive &ar, const QDateTime &date)
{
    VArchive::OleDate d;
    d.status = date.isValid() ? VArchive::OleDate::Valid : VArchive::OleDate::Null;
    d.value = date;
    ar.WriteOleDate(d);
}

QDateTime VFilterReadOleDate(VArchive &ar)
{
    const VArchive::OleDate d = ar.ReadOleDate();
    return d.status == VArchive::OleDate::Valid ? d.value : QDateTime();
}

// The ids go out in the order given, without sorting, so the caller supplies them ascending.
void VFilterWriteIdSet(VArchive &ar, const QList<qint32> &ids)
{
    ar << qint32(ids.size());
    for (qint32 id : ids)
        ar << id;
}

QList<qint32> VFilterReadIdSet(VArchive &ar)
{
    // A count of 0 gives an empty list; a negative one throws.
    const qint32 count = VFilterGet<qint32>(ar);
    if (count < 0)
        V_THROW(VException, QStringLiteral("Insieme di identificativi non valido / Invalid id set"));
    QList<qint32> ids;
    // The count comes from outside: grow as ids arrive, never trust it for memory.
    for (qint32 i = 0; i < count; ++i)
        ids.append(VFilterGet<qint32>(ar));
    return ids;
}
