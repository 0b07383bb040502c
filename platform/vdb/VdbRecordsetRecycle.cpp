// The recycle store of VdbRecordset: deleted subtrees kept as one row of the
// recycle table, and brought back on request.
//
// Frozen form of the Value column (QDataStream, version Qt 6.0, little-endian):
//   quint32 0x56444252, quint32 1, QStringList column names,
//   quint32 row count, then per row (parents before children) a QVariantList
//   of the values in column-name order.
// Restore column: qint64 parent id, qint64 id of the previous sibling.
#include "VdbRecordset.h"
#include "VdbColumn.h"
#include "VdbSQL.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbRow_p.h"
#include "VdbTransaction.h"

#include <QDataStream>
#include <QIODevice>
#include <QSqlQuery>

namespace {
constexpr quint32 kMagic = 0x56444252;
constexpr quint32 kFormat = 1;

void prepare(QDataStream &s)
{
    s.setVersion(QDataStream::Qt_6_0);
    s.setByteOrder(QDataStream::LittleEndian);
}

} // namespace

QByteArray VdbRecordset::SerializeSubtree(VdbRow *top)
{
    std::vector<VdbRow *> sub;
    CollectSubtree(top, sub);
    QStringList names;
    for (VdbColumn *c : m_columns)
        names << c->GetName();
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    prepare(s);
    s << kMagic << kFormat << names << quint32(sub.size());
    for (VdbRow *r : sub) {
        QVariantList values;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i]->IsLoadedWithRow()) {
                values << r->values.at(int(i));
            } else {
                QSqlQuery lq = m_pDatabase->Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(VdbName(m_columns[i]->GetName()), VdbName(m_table), VdbName(m_idName)),
                                                  {qlonglong(r->id)});
                values << (lq.next() ? lq.value(0) : QVariant());
            }
        }
        s << values;
    }
    return out;
}

void VdbRecordset::StoreRecycled(VdbRow *top)
{
    QStringList path;
    for (VdbRow *p = top->parent; p; p = p->parent)
        path.prepend(QString::number(p->id));
    QByteArray restore;
    {
        QDataStream s(&restore, QIODevice::WriteOnly);
        prepare(s);
        const VdbBookmark prev = GetPrev(VdbBookmark(top));
        s << qint64(top->parent ? top->parent->id : 0) << qint64(prev.IsNull() ? 0 : prev.row()->id);
    }
    long archive = m_archiveDefault;
    if (m_archiveIndex >= 0 && !top->values.at(m_archiveIndex).isNull())
        archive = long(top->values.at(m_archiveIndex).toLongLong());
    m_pDatabase->Execute(QStringLiteral("INSERT INTO %1 ([IdArchive],[Name],[Position],[Deleted],[Value],[Restore]) VALUES (?,?,?,?,?,?)")
                             .arg(VdbName(m_recycledTable)),
                         {archive ? QVariant(qlonglong(archive)) : QVariant(), GetRecycledName(VdbBookmark(top)),
                          path.join(QLatin1Char('\\')), QDateTime::currentDateTime(), SerializeSubtree(top), restore});
}

QList<VdbRecycledRow> VdbRecordset::GetRecycledRows() const
{
    QList<VdbRecycledRow> list;
    if (!IsRecycled() || !m_pDatabase)
        return list;
    QString sql = QStringLiteral("SELECT [Id],[IdArchive],[Name],[Position],[Deleted] FROM %1").arg(VdbName(m_recycledTable));
    QVariantList values;
    if (m_archiveDefault) {
        sql += QStringLiteral(" WHERE [IdArchive]=?");
        values << qlonglong(m_archiveDefault);
    }
    sql += QStringLiteral(" ORDER BY [Deleted] DESC,[Id] DESC");
    QSqlQuery r = m_pDatabase->Query(sql, values);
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

void VdbRecordset::RecycledRemove(long recycledId)
{
    if (IsRecycled())
        m_pDatabase->Execute(QStringLiteral("DELETE FROM %1 WHERE [Id]=?").arg(VdbName(m_recycledTable)), {qlonglong(recycledId)});
}

long VdbRecordset::RecycledRestore(long recycledId, int, long after, long parent)
{
    if (!IsRecycled() || m_idIndex < 0)
        return 0;
    QByteArray value;
    if (!m_pDatabase->Lookup(value, QStringLiteral("[Value]"), VdbName(m_recycledTable), QStringLiteral("[Id]=?"), {qlonglong(recycledId)}))
        return 0;
    VdbRow *p = parent ? m_byId.value(parent, nullptr) : nullptr;
    VdbRow *a = after ? m_byId.value(after, nullptr) : nullptr;
    if ((parent && !p) || (a && a->parent != p))
        VdbThrowException(QStringLiteral("Posizione di ripristino non valida / Invalid restore position"));

    QDataStream s(value);
    prepare(s);
    quint32 magic = 0, format = 0, count = 0;
    QStringList names;
    s >> magic >> format >> names >> count;
    if (magic != kMagic || format != kFormat || s.status() != QDataStream::Ok)
        VdbThrowException(QStringLiteral("Dati del cestino non leggibili / Unreadable recycled data"));
    // Stored column -> bound column.
    std::vector<int> target(size_t(names.size()), -1);
    for (int i = 0; i < names.size(); ++i)
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_columns[c]->GetName().compare(names.at(i), Qt::CaseInsensitive) == 0)
                target[size_t(i)] = int(c);

    VdbTransaction trans(m_pDatabase);
    QHash<long, long> newIds; // old id -> new id
    long topId = 0;
    std::vector<VdbRow *> created;
    try {
    for (quint32 k = 0; k < count; ++k) {
        QVariantList stored;
        s >> stored;
        if (s.status() != QDataStream::Ok)
            VdbThrowException(QStringLiteral("Dati del cestino non leggibili / Unreadable recycled data"));
        QVector<QVariant> values(int(m_columns.size()));
        for (int i = 0; i < stored.size() && i < int(target.size()); ++i)
            if (target[size_t(i)] >= 0)
                values[target[size_t(i)]] = stored.at(i);
        const long oldId = long(values[m_idIndex].toLongLong());
        VdbRow *rowParent = p;
        if (k > 0 && m_parentIndex >= 0) {
            const long newParent = newIds.value(long(values[m_parentIndex].toLongLong()), 0);
            rowParent = m_byId.value(newParent, nullptr);
        }
        if (m_parentIndex >= 0)
            values[m_parentIndex] = rowParent ? QVariant(qlonglong(rowParent->id)) : QVariant();
        // The old id comes back unless another row took it meanwhile.
        long exists = 0;
        const bool keepId = oldId != 0 && !m_pDatabase->Lookup(exists, VdbName(m_idName), VdbName(m_table), VdbName(m_idName) + QStringLiteral("=?"), {qlonglong(oldId)});
        QStringList cols, marks;
        QVariantList binds;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (int(c) == m_idIndex && !keepId)
                continue;
            if (values[int(c)].isNull())
                continue;
            cols << VdbName(m_columns[c]->GetName());
            marks << QStringLiteral("?");
            binds << values[int(c)];
        }
        m_pDatabase->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(VdbName(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), binds);
        const long newId = keepId ? oldId : long(m_pDatabase->GetLastInsertId());
        values[m_idIndex] = qlonglong(newId);
        newIds.insert(oldId, newId);
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (!m_columns[c]->IsLoadedWithRow())
                values[int(c)] = QVariant();
        VdbRow *row = NewRow(values);
        m_byId.insert(row->id, row);
        if (k == 0) {
            InsertRow(row, p, a, a == nullptr);
            topId = newId;
        } else {
            InsertRow(row, rowParent, Siblings(rowParent).empty() ? nullptr : Siblings(rowParent).back(), false);
        }
        created.push_back(row);
    }
    VdbRow *top = m_byId.value(topId, nullptr);
    if (top)
        RenumberSiblings(top->parent);
    m_pDatabase->Execute(QStringLiteral("DELETE FROM %1 WHERE [Id]=?").arg(VdbName(m_recycledTable)), {qlonglong(recycledId)});
    trans.CommitTrans();
    } catch (...) {
        // The file keeps the rows in the store: take them out of memory again.
        for (auto it = created.rbegin(); it != created.rend(); ++it) {
            DetachRow(*it);
            m_byId.remove((*it)->id);
            FreeRow(*it);
        }
        throw;
    }
    for (VdbRow *r : created)
        RefreshNode(r);
    return topId;
}
