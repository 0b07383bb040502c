// Copy of rows between recordsets (same or other database).
#include "VdbRecordset.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VdbException.h"
#include "VdbRow_p.h"
#include "VdbTableMaps.h"
#include "VdbTransaction.h"

// Appends the source rows here one by one and returns how many were added. The map from old to new
// ids lets a child find the copy of its parent; a caller that passes its own maps can use them
// afterwards.
int VdbRecordset::Copy(VdbRecordset &source, VdbTableMaps *maps, int onlySelected, VProgress *)
{
    if (m_idIndex < 0)
        VdbThrowException(QStringLiteral("Il recordset non è modificabile / The recordset cannot be changed"));
    VdbTableMaps local;
    VdbTableMaps &map = maps ? *maps : local;
    const QString key = source.GetOpenTable().isEmpty() ? m_table : source.GetOpenTable();
    int copied = 0;
    VdbTransaction trans(m_pDatabase);
    // Parents come before their children, so every parent is mapped first.
    for (VdbRecordsetForEach it(source, onlySelected); it.next();) {
        // OnCopy reads the source's current row, so the source has to be moved first.
        it.MoveRecordset();
        long parent = 0;
        const VdbBookmark sourceParent = source.GetParent(it.bookmark);
        if (!sourceParent.IsNull())
            map.Get(key, source.GetId(sourceParent), parent);
        // A mapped parent that this tree does not hold cannot take children, so the row goes to
        // the top level.
        if (parent && !m_tree.Contains(parent))
            parent = 0;
        AddNewLast(parent);
        const long newId = OnCopy(source, maps);
        // A row for which OnCopy answers 0 is neither mapped nor counted.
        if (newId == 0)
            continue;
        map.Set(key, it.id, newId);
        ++copied;
    }
    trans.CommitTrans();
    return copied;
}

long VdbRecordset::OnCopy(VdbRecordset &source, VdbTableMaps *)
{
    for (VdbColumn *from : source.m_columns) {
        const QString name = from->GetName();
        // Id, parent, order and archive belong to the new row's own place. They are skipped by the
        // source's names here and by this table's indexes below, since the two tables may name
        // them differently.
        if (name.compare(source.m_idName, Qt::CaseInsensitive) == 0 || name.compare(source.m_parentName, Qt::CaseInsensitive) == 0
            || name.compare(source.m_orderName, Qt::CaseInsensitive) == 0 || name.compare(source.m_archiveName, Qt::CaseInsensitive) == 0)
            continue;
        const int to = ColumnIndex(name);
        if (to < 0 || to == m_idIndex || to == m_parentIndex || to == m_orderIndex || to == m_archiveIndex)
            continue;
        if (!from->IsLoaded())
            from->Load(1);
        m_columns[size_t(to)]->SetVariant(from->GetVariant());
    }
    return Update();
}

void VdbRecordset::SetIdParentValue(long parent)
{
    // A top-level row holds NULL as its parent, not 0.
    if (m_parentIndex >= 0)
        m_columns[size_t(m_parentIndex)]->SetVariant(parent ? QVariant(qlonglong(parent)) : QVariant());
}
