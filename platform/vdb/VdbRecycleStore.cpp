/*
 * Keeps deleted rows in a recycle table, packed as one binary value per entry, and lists, reads
 * back or removes them. Store and Read must agree on the layout: two header values, the column
 * names, the row count, then the rows.
 */
#include "VdbRecycleStore.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbSQL.h"

#include <QDataStream>
#include <QIODevice>
#include <QSqlQuery>

namespace {

constexpr quint32 kMagic = 0x56444252;
// Read rejects data whose header differs from these two values, so changing either makes entries
// already stored unreadable.
constexpr quint32 kFormat = 1;

void prepare(QDataStream &s)
{
    // Fixes version and byte order, because the bytes stay in the database and must read the same
    // under a later Qt or on another machine. Both directions call this before any other stream
    // use.
    s.setVersion(QDataStream::Qt_6_0);
    s.setByteOrder(QDataStream::LittleEndian);
}

[[noreturn]] void unreadable()
{
    VdbThrowException(QStringLiteral("Dati del cestino non leggibili / Unreadable recycled data"));
}

} // namespace

void VdbRecycleStore::Store(VdbDatabase *database, long archive, const QString &name, const QString &position, long parent,
                            long previous, const Entry &entry) const
{
    QByteArray value;
    {
        QDataStream s(&value, QIODevice::WriteOnly);
        prepare(s);
        s << kMagic << kFormat << entry.names << quint32(entry.rows.size());
        for (const QVariantList &row : entry.rows)
            s << row;
    }
    QByteArray restore;
    {
        QDataStream s(&restore, QIODevice::WriteOnly);
        prepare(s);
        // Widened to 64 bits because the size of long depends on the platform.
        s << qint64(parent) << qint64(previous);
    }
    database->Execute(QStringLiteral("INSERT INTO %1 ([IdArchive],[Name],[Position],[Deleted],[Value],[Restore]) VALUES (?,?,?,?,?,?)")
                          .arg(VdbName(m_table)),
                      {archive ? QVariant(qlonglong(archive)) : QVariant(), name, position, QDateTime::currentDateTime(), value,
                       restore});
}

bool VdbRecycleStore::Read(VdbDatabase *database, long recycledId, Entry &entry) const
{
    QByteArray value;
    if (!database->Lookup(value, QStringLiteral("[Value]"), VdbName(m_table), QStringLiteral("[Id]=?"), {qlonglong(recycledId)}))
        return false;
    QDataStream s(value);
    prepare(s);
    quint32 magic = 0, format = 0, count = 0;
    // Filled apart from the caller's entry, which stays unchanged if the data proves unreadable
    // halfway.
    Entry read;
    s >> magic >> format >> read.names >> count;
    if (magic != kMagic || format != kFormat || s.status() != QDataStream::Ok)
        unreadable();
    for (quint32 k = 0; k < count; ++k) {
        QVariantList row;
        s >> row;
        // Checked after each row, so a truncated value or a wrong count ends at the first failed
        // read instead of appending empty rows up to count.
        if (s.status() != QDataStream::Ok)
            unreadable();
        read.rows.append(row);
    }
    entry = read;
    return true;
}

QList<VdbRecycledRow> VdbRecycleStore::Rows(VdbDatabase *database, long archive) const
{
    QList<VdbRecycledRow> list;
    if (!IsDefined() || !database)
        return list;
    QString sql = QStringLiteral("SELECT [Id],[IdArchive],[Name],[Position],[Deleted] FROM %1").arg(VdbName(m_table));
    QVariantList values;
    // Archive 0 means no filter: entries of all archives are listed, those with NULL included.
    if (archive) {
        sql += QStringLiteral(" WHERE [IdArchive]=?");
        values << qlonglong(archive);
    }
    // The id settles the order of entries deleted at the same time, higher ids first.
    sql += QStringLiteral(" ORDER BY [Deleted] DESC,[Id] DESC");
    QSqlQuery r = database->Query(sql, values);
    while (r.next()) {
        VdbRecycledRow row;
        row.id = long(r.value(0).toLongLong());
        row.archive = long(r.value(1).toLongLong());
        row.name = r.value(2).toString();
        row.position = r.value(3).toString();
        row.deleted = QDateTime::fromString(r.value(4).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        list << row;
    }
    return list;
}

void VdbRecycleStore::Remove(VdbDatabase *database, long recycledId) const
{
    if (IsDefined())
        database->Execute(QStringLiteral("DELETE FROM %1 WHERE [Id]=?").arg(VdbName(m_table)), {qlonglong(recycledId)});
}
