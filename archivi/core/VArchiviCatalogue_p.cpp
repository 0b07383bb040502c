/*
 * Looks up, adds and deletes catalogue rows for callers that need no table of their own. Each
 * public function works on a VArchiviTable that lives only for that call, so results leave as Row
 * values copied by toRow and never as pointers to the table's items. The View picks which rows a
 * lookup can see, and a lookup that fails leaves the caller's Row untouched. Both adding functions
 * go through addRow.
 */
#include "VArchiviCatalogue_p.h"
#include "VArchiviTable.h"

#include "VdbDatabase.h"
#include "VException.h"

#include <QDateTime>

namespace VArchiviCatalogue_p {

namespace {

void open(VArchiviTable &table, View view)
{
    switch (view) {
    case View::Live:
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        break;
    case View::All:
        table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
        break;
    case View::Unique:
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciOnly);
        break;
    }
}

Row toRow(const VArchiviTable &table, VArchiviTable::Item_t *item)
{
    Row row;
    row.id = item->GetId();
    row.type = int(item->m_nType);
    row.lavoro = item->IsLavoro();
    row.unico = item->IsUnico();
    row.name = item->m_strName;
    // GetPath throws for a row that has no ordinary path; the lookup must still succeed, so the
    // exception stops here.
    try {
        row.path = table.GetPath(item, 1, 0);
    } catch (const VException &) {
        // the unique price list has a fixed display name instead of a path
        row.path = table.VArchiviPathName(row.id, 1);
    }
    return row;
}

} // namespace

bool FindById(VdbDatabase *database, long id, View view, Row &row)
{
    VArchiviTable table(database);
    open(table, view);
    VArchiviTable::Item_t *item = table.Get(id);
    if (!item)
        return false;
    row = toRow(table, item);
    return true;
}

bool FindByPath(VdbDatabase *database, const QString &folders, const QString &name, int type, Row &row)
{
    VArchiviTable table(database);
    open(table, View::Live);
    VArchiviTable::Item_t *parent = nullptr;
    // Each part must be a folder inside the one before: "A\B" finds A among the roots, then B in
    // A. Empty parts are skipped, and an empty text leaves the parent null, so the name is looked
    // for among the roots.
    for (const QString &part : folders.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        parent = table.Find(part, parent, VArchiviTable::typeFolder);
        if (!parent)
            return false;
    }
    VArchiviTable::Item_t *item = table.Find(name, parent, type);
    if (!item)
        return false;
    row = toRow(table, item);
    return true;
}

bool FindUniqueRoot(VdbDatabase *database, const QString &name, int type, Row &row)
{
    VArchiviTable table(database);
    open(table, View::Unique);
    VArchiviTable::Item_t *item = table.Find(name, nullptr, type);
    if (!item)
        return false;
    row = toRow(table, item);
    return true;
}

namespace {

// A unique row ignores `lavoro`, and an ordinary row leaves the unique flag as AddNewLast set it.
long addRow(VdbDatabase *database, long parent, const QString &name, int type, bool lavoro, bool unico)
{
    VArchiviTable table(database);
    table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
    // The new row must be started before its columns are filled; Update then writes it and gives
    // the id.
    table.AddNewLast(parent);
    table.m_IdParent = parent;
    table.m_Type = long(type);
    table.m_Name = name;
    table.m_Creation = QDateTime::currentDateTime();
    if (unico)
        table.m_IsUnico = static_cast<unsigned char>(1);
    else
        table.m_Lavoro = lavoro;
    return table.Update();
}

} // namespace

long AddUnique(VdbDatabase *database, const QString &name, int type)
{
    return addRow(database, 0, name, type, false, true);
}

long AddChild(VdbDatabase *database, long parent, const QString &name, int type, bool lavoro)
{
    return addRow(database, parent, name, type, lavoro, false);
}

void DeleteRow(VdbDatabase *database, long id)
{
    VArchiviTable table(database);
    // The view with every row is needed so that a row in the recycle bin can be deleted too.
    table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
    table.Delete(id, 0);
}

QList<Row> Children(VdbDatabase *database, long parent)
{
    QList<Row> rows;
    VArchiviTable table(database);
    open(table, View::Live);
    // An unknown parent must give an empty list. Without the check below, its null item would be
    // taken for the request for the roots.
    VArchiviTable::Item_t *item = parent ? table.Get(parent) : nullptr;
    if (parent && !item)
        return rows;
    for (VArchiviTable::Item_t *child = item ? item->GetFirstChildren() : table.GetFirst(); child;
         child = child->GetNext())
        rows.append(toRow(table, child));
    return rows;
}

QList<Row> Rows(VdbDatabase *database)
{
    QList<Row> rows;
    VArchiviTable table(database);
    open(table, View::Live);
    QList<VArchiviTable::Item_t *> pending;
    for (VArchiviTable::Item_t *root = table.GetFirst(); root; root = root->GetNext())
        pending.append(root);
    // Depth first: each row, then its children in order.
    while (!pending.isEmpty()) {
        VArchiviTable::Item_t *item = pending.takeFirst();
        rows.append(toRow(table, item));
        QList<VArchiviTable::Item_t *> children;
        for (VArchiviTable::Item_t *child = item->GetFirstChildren(); child; child = child->GetNext())
            children.append(child);
        // Putting the children in front keeps the catalogue order: with roots A and B, and C and D
        // under A, the list becomes C, D, B after A is taken, giving A, C, D, B.
        pending = children + pending;
    }
    return rows;
}

} // namespace VArchiviCatalogue_p
