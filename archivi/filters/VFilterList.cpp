/*
 * Fills a flat list of check boxes: BeginAdd, then the Add calls, then EndAdd, which Load does
 * over the rows of a query. The criteria outlive the nodes, so each new box takes its state from
 * them.
 */
#include "VFilterList.h"
#include "VdbRecordsetBase.h"

VFilterList::VFilterList() = default;
VFilterList::~VFilterList() = default;

void VFilterList::BeginAdd()
{
    DeleteAllItems();
    GetFilterData()->BeginCheck();
}

VFilterNode VFilterList::Add(qint32 id, const QString &text, int image)
{
    VFilterItemHost *view = GetView();
    // Without a view nothing is inserted and the caller gets 0 for the node.
    if (!view)
        return 0;
    return view->InsertItemCheckBox(text, GetRootItem(), GetFilterData()->IsCheck(id) ? 1 : 0, id, image);
}

void VFilterList::EndAdd()
{
    GetFilterData()->EndCheck();
    SetTreeItemColor();
}

void VFilterList::Load(VdbDatabase *database, const QString &sql, const QString &idColumn, const QString &textColumn)
{
    VdbRecordsetBase rs(database);
    rs.Open(sql, VdbRecordsetBase::openReadOnly);
    // Both column positions are looked up once and serve all rows.
    const int idIndex = rs.GetFieldIndex(idColumn);
    const int textIndex = rs.GetFieldIndex(textColumn);
    BeginAdd();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long id = 0;
        QString text;
        rs.GetFieldValue(idIndex, id);
        rs.GetFieldValue(textIndex, text);
        Add(qint32(id), text, -1);
    }
    EndAdd();
    rs.Close();
}
