/*
 * Lists, restores and purges the deleted rows of one recordset, and packs their ids for a drag.
 * The recordset does the work on the store; the only state kept here is the list of rows that Load
 * fetches. Restore and Remove fetch it again at the end, so references into Rows() should not be
 * held across them.
 */
#include "VdbRecycledBin.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"

#include "VArchive.h"
#include "VException.h"

#include <QDataStream>
#include <QIODevice>

VdbRecycledBin::VdbRecycledBin(VdbRecordset &recordset)
    : m_rs(recordset)
{
}

void VdbRecycledBin::Load()
{
    m_rows = m_rs.GetRecycledRows();
}

QString VdbRecycledBin::PositionText(const VdbRecycledRow &row) const
{
    QStringList names;
    // Position holds ancestor ids separated by backslashes: 12\40 gives the names of rows 12 and
    // 40, in that order.
    for (const QString &part : row.position.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        const VdbBookmark bm = m_rs.GetBookmark(part.toLong());
        names << (bm.IsNull() ? QStringLiteral("?") : m_rs.GetRecycledNameOf(bm));
    }
    return names.join(QStringLiteral(" \\ "));
}

QList<long> VdbRecycledBin::Restore(const QList<long> &entries)
{
    QList<long> restored;
    for (long entry : entries) {
        try {
            // Where the row stood: parent and previous sibling (frozen form
            // of the store's Restore column).
            QByteArray place;
            qint64 parent = 0, previous = 0;
            if (m_rs.GetDatabase()->Lookup(place, QStringLiteral("[Restore]"),
                                           QLatin1Char('[') + m_rs.GetRecycledTable() + QLatin1Char(']'),
                                           QStringLiteral("[Id]=?"), {qlonglong(entry)})) {
                QDataStream s(place);
                s.setVersion(QDataStream::Qt_6_0);
                // QDataStream reads big-endian by default; without this the two 8-byte ids would
                // come out with their bytes reversed.
                s.setByteOrder(QDataStream::LittleEndian);
                s >> parent >> previous;
                // A value cut short may have given a parent but no sibling, so neither is used.
                if (s.status() != QDataStream::Ok)
                    parent = previous = 0;
            }
            const VdbBookmark p = parent ? m_rs.GetBookmark(long(parent)) : VdbBookmark();
            if (p.IsNull())
                parent = 0;
            const VdbBookmark before = previous ? m_rs.GetBookmark(long(previous)) : VdbBookmark();
            long after = 0;
            // The previous sibling counts only while it still stands under the same parent. With
            // parent 7 and previous 9, if 9 is gone or now under 8, the entry goes after the
            // present last child of 7. A previous of 0 leaves after at 0.
            if (!before.IsNull() && m_rs.GetParent(before) == p)
                after = long(previous);
            else if (previous)
                after = m_rs.GetId(parent ? m_rs.GetLastChild(p) : m_rs.GetLast());
            const long id = m_rs.RecycledRestore(entry, 0, after, long(parent));
            if (id)
                restored << id;
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    Load();
    return restored;
}

int VdbRecycledBin::Remove(const QList<long> &entries)
{
    int n = 0;
    for (long entry : entries) {
        m_rs.RecycledRemove(entry);
        ++n;
    }
    Load();
    return n;
}

QByteArray VdbRecycledBin::Stream(const QList<long> &entries) const
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    ar << *m_rs.GetDatabase();
    ar << qint32(m_rs.GetArchiveDefault());
    for (long entry : entries)
        ar << qint32(entry);
    // No count is written ahead of the ids, so this zero is what marks their end.
    ar << qint32(0);
    ar.Flush();
    return bytes;
}

QString VdbRecycledBin::GetMime() const
{
    return QStringLiteral("application/x-varnelcorp-") + m_rs.GetRecycledClipboardName();
}
