// The recycle store of VdbRecordset: the rows of a deleted subtree go to the
// store (VdbRecycleStore keeps them) and come back into the table and the
// loaded tree on request.
#include "VdbRecordset.h"
#include "VdbColumn.h"
#include "VdbSQL.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbRow_p.h"
#include "VdbTransaction.h"
#include "VRegisteredNames.h"


#include <QSqlQuery>

namespace {
// Shared by all recordsets of the process and set together by SetRecycledDialog. While they are
// null, ShowRecycledDialog and IsRecycledDialogShow answer 0.
VdbRecordset::RecycledDialog g_recycledDialog = nullptr;
int (*g_recycledShown)(const VdbRecordset *) = nullptr;
} // namespace

QString VdbRecordset::GetRecycledClipboardName() const
{
    // The name comes from the store's table, so recordsets that use the same store share one
    // clipboard format.
    return IsRecycled() ? QStringLiteral("VdbRecycled") + m_recycle.Table() : QString();
}

unsigned VdbRecordset::GetRecycledClipboardFormat() const
{
    return IsRecycled() ? VRegisterClipboardFormat(GetRecycledClipboardName()) : 0;
}

void VdbRecordset::SetRecycledDialog(RecycledDialog dialog, int (*isShown)(const VdbRecordset *))
{
    g_recycledDialog = dialog;
    g_recycledShown = isShown;
}

int VdbRecordset::ShowRecycledDialog(QObject *parent)
{
    if (!IsRecycled() || !g_recycledDialog)
        return 0;
    return g_recycledDialog(this, parent);
}

int VdbRecordset::IsRecycledDialogShow() const
{
    return g_recycledShown ? g_recycledShown(this) : 0;
}

// Packs a subtree as one list of column names and one list of values per row, in the same column
// order. RecycledRestore relies on the top row being first and on parents coming before their
// children.
VdbRecycleStore::Entry VdbRecordset::RecycledEntry(VdbRow *top)
{
    VdbRecycleStore::Entry entry;
    for (VdbColumn *c : m_columns)
        entry.names << c->GetName();
    std::vector<VdbRow *> sub;
    m_tree.CollectSubtree(top, sub);
    for (VdbRow *r : sub) {
        QVariantList values;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i]->IsLoadedWithRow()) {
                values << r->values.at(int(i));
            } else {
                // A column not loaded with the row is missing from memory and is read from the
                // table, so this has to run while the rows are still there.
                QSqlQuery lq = m_pDatabase->Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(VdbName(m_columns[i]->GetName()), VdbName(m_table), VdbName(m_idName)),
                                                  {qlonglong(r->id)});
                values << (lq.next() && !lq.isNull(0) ? lq.value(0) : QVariant());
            }
        }
        entry.rows.append(values);
    }
    return entry;
}

void VdbRecordset::StoreRecycled(VdbRow *top)
{
    // Ancestor ids from the outermost down: a row under 7, itself under 3, gets "3\7". A top-level
    // row gets an empty path.
    QStringList path;
    for (VdbRow *p = top->parent; p; p = p->parent)
        path.prepend(QString::number(p->id));
    const VdbBookmark prev = GetPrev(VdbBookmark(top));
    long archive = m_archiveDefault;
    // The row's own archive goes before the recordset's default one.
    if (m_archiveIndex >= 0 && !top->values.at(m_archiveIndex).isNull())
        archive = long(top->values.at(m_archiveIndex).toLongLong());
    m_recycle.Store(m_pDatabase, archive, GetRecycledName(VdbBookmark(top)), path.join(QLatin1Char('\\')),
                    top->parent ? top->parent->id : 0, prev.IsNull() ? 0 : prev.row()->id, RecycledEntry(top));
}

QList<VdbRecycledRow> VdbRecordset::GetRecycledRows() const
{
    return m_recycle.Rows(m_pDatabase, m_archiveDefault);
}

void VdbRecordset::RecycledRemove(long recycledId)
{
    m_recycle.Remove(m_pDatabase, recycledId);
}

// Puts a stored subtree back into the table and the tree, and returns the id of its top row, or 0
// when the entry cannot be read. A parent of 0 means the top level.
long VdbRecordset::RecycledRestore(long recycledId, int, long after, long parent)
{
    if (!IsRecycled() || m_idIndex < 0)
        return 0;
    VdbRecycleStore::Entry entry;
    if (!m_recycle.Read(m_pDatabase, recycledId, entry))
        return 0;
    VdbRow *p = parent ? m_tree.Find(parent) : nullptr;
    VdbRow *a = after ? m_tree.Find(after) : nullptr;
    // Tested before anything is written: the parent must be in the tree, and the row to follow
    // must be one of its children. An unknown "after" is not an error and counts as none given.
    if ((parent && !p) || (a && a->parent != p))
        VdbThrowException(QStringLiteral("Posizione di ripristino non valida / Invalid restore position"));

    const QStringList &names = entry.names;
    const auto count = quint32(entry.rows.size());
    // Stored column -> bound column.
    std::vector<int> target(size_t(names.size()), -1);
    // Columns are matched by name because the table may have changed since the deletion. Stored
    // Id, Name, Old against bound Id, Note, Name gives 0, 2, -1: Old is dropped and Note stays
    // null.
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
        const QVariantList &stored = entry.rows.at(qsizetype(k));
        QVector<QVariant> values(int(m_columns.size()));
        for (int i = 0; i < stored.size() && i < int(target.size()); ++i)
            if (target[size_t(i)] >= 0)
                values[target[size_t(i)]] = stored.at(i);
        const long oldId = long(values[m_idIndex].toLongLong());
        VdbRow *rowParent = p;
        // The top row goes under the requested parent, the others under the new id of their old
        // parent. If 9 came back as 30, its child 12 is placed under 30; this works because 9 was
        // inserted earlier.
        if (k > 0 && m_parentIndex >= 0) {
            const long newParent = newIds.value(long(values[m_parentIndex].toLongLong()), 0);
            rowParent = m_tree.Find(newParent);
        }
        if (m_parentIndex >= 0)
            values[m_parentIndex] = rowParent ? QVariant(qlonglong(rowParent->id)) : QVariant();
        // The old id comes back unless another row took it meanwhile.
        long exists = 0;
        // The table itself is asked, since that is where the INSERT must find the id free.
        const bool keepId = oldId != 0 && !m_pDatabase->Lookup(exists, VdbName(m_idName), VdbName(m_table), VdbName(m_idName) + QStringLiteral("=?"), {qlonglong(oldId)});
        QStringList cols, marks;
        QVariantList binds;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            // Without the old id the column is left out, the database assigns a value, and
            // GetLastInsertId reads it back below.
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
        // These values were needed for the INSERT only; the row in memory holds just the columns
        // loaded with it, so they are cleared after the statement and not before.
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (!m_columns[c]->IsLoadedWithRow())
                values[int(c)] = QVariant();
        VdbRow *row = NewRow(values);
        m_tree.Add(row);
        if (k == 0) {
            m_tree.Insert(row, p, a, a == nullptr);
            topId = newId;
        } else {
            // Each lower row is added after the last sibling present, which keeps the stored
            // order.
            m_tree.Insert(row, rowParent, m_tree.Siblings(rowParent).empty() ? nullptr : m_tree.Siblings(rowParent).back(), false);
        }
        created.push_back(row);
    }
    VdbRow *top = m_tree.Find(topId);
    // The top row may now stand between existing rows, so the order of its siblings is renewed
    // before the commit.
    if (top)
        RenumberSiblings(top->parent);
    // Inside the same transaction as the inserts, so that the rows do not end up both in the table
    // and in the store.
    m_recycle.Remove(m_pDatabase, recycledId);
    trans.CommitTrans();
    } catch (...) {
        // The file keeps the rows in the store: take them out of memory again.
        for (auto it = created.rbegin(); it != created.rend(); ++it) {
            // Newest first: children were created after their parents, so each row is taken out
            // before the one it hangs from.
            m_tree.Detach(*it);
            m_tree.Remove(*it);
            FreeRow(*it);
        }
        throw;
    }
    // Waits for the commit, so a failed restore refreshes no node.
    for (VdbRow *r : created)
        RefreshNode(r);
    return topId;
}

VdbColumn *VdbRecordset::FindColumn(const QString &name) const
{
    for (VdbColumn *column : m_columns)
        if (column->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return nullptr;
}

QVariant VdbRecordset::GetFieldValue(const QString &name)
{
    // An unknown name gives an invalid QVariant, which a caller cannot tell from NULL by isNull;
    // FindColumn can tell them apart.
    VdbColumn *column = FindColumn(name);
    if (!column)
        return {};
    // The column may not be loaded with the row, so its value is requested before it is read.
    column->Load(1);
    return column->GetVariant();
}

bool VdbRecordset::SetFieldValue(const QString &name, const QVariant &value)
{
    VdbColumn *column = FindColumn(name);
    if (!column)
        return false;
    // Changes the bound column only; as in OnCopy, Update is the step that writes the row.
    column->SetVariant(value);
    return true;
}
