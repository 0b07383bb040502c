/*
 * Writes and reads a byte stream of row references. Begin, Add and End run in that order on one
 * object and share m_stream; the checks in Begin decide whether the later calls write anything. A
 * reader calls ReadHead, then reads whatever the grid added to the head, then calls ReadIds.
 */
#include "VGridDataRowRefs.h"
#include "VGridDataObject.h"

#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"
#include "VArchive.h"
#include "VException.h"

void VGridDataRowRefs::Begin(VGridDataObject &data, const QString &mime, const VdbDatabase *database, qint32 archive,
                             const std::function<void(VArchive &)> &head)
{
    m_stream.clear();
    m_active = false;
    if (mime.isEmpty() || !database || !data.IsRequested(mime))
        return;
    VArchive ar(&m_stream, VArchive::store);
    ar << *database;
    ar << archive;
    if (head)
        head(ar);
    ar.Flush();
    // Set last, so that when head throws, Add and End do nothing.
    m_active = true;
}

void VGridDataRowRefs::Add(long id)
{
    if (!m_active)
        return;
    VArchive ar(&m_stream, VArchive::store);
    ar << qint32(id);
    ar.Flush();
}

void VGridDataRowRefs::End(VGridDataObject &data, const QString &mime)
{
    if (m_active && data.IsRequested(mime) && !data.IsMarkedOff(mime)) {
        {
            VArchive ar(&m_stream, VArchive::store);
            // Ids 7 and 9 leave the stream ending in 7, 9, 0.
            ar << qint32(0);
            ar.Flush();
        }
        data.SetData(mime, m_stream);
    }
    m_active = false;
    m_stream.clear();
}

VdbDatabase *VGridDataRowRefs::ReadHead(VArchive &ar, VdbDatabase &sourceDb, VdbDatabase *target, qint32 &archive)
{
    ar >> sourceDb;
    ar >> archive;
    if (target && sourceDb.IsSame(*target))
        return target;
    // A reference from outside: opened for reading only.
    VdbDatabaseReference::OpenForReading(sourceDb);
    return &sourceDb;
}

QList<long> VGridDataRowRefs::ReadIds(VArchive &ar, int max, const QString &message)
{
    QList<long> ids;
    for (;;) {
        qint32 id = 0;
        ar >> id;
        if (id == 0)
            break;
        // Tested before the id is stored: with max 2 a third id is refused, while a 0 after two
        // ids ends the list normally.
        if (id < 0 || ids.size() >= max)
            V_THROW(VException, message);
        ids << long(id);
    }
    return ids;
}
