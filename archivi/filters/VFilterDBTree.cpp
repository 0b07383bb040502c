/*
 * Builds a tree of nodes from the records of a tree recordset and keeps the two in step. Load
 * clears the view and fills it through AddTreeItem, which also inserts single records later, and
 * DeleteTreeItem takes a node out with its subtree. They share m_idMap, from record id to node,
 * which must change with every insertion and deletion, or later lookups return nodes that are
 * gone. Changes made elsewhere arrive at OnSinkUpdate, which rereads the recordset where needed
 * before it touches the tree. The criteria in the filter data decide which nodes are inserted
 * checked.
 */
#include "VFilterDBTree.h"
#include "VException.h"
#include "VFilterStrings_p.h"
#include "VFilterDBRecords_p.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include "VdbRecordsetForEach.h"
#include <deque>

VFilterDBTree::VFilterDBTree() = default;

VFilterDBTree::~VFilterDBTree() = default;

void VFilterDBTree::SetFilterData(VFilterTreeData *data, VdbRecordset *recordset, int editable)
{
    SetFilterDataInternal(data);
    BindRecordset(recordset, editable);
}

void VFilterDBTree::SetFilterData(VFilterTreeData *data, VdbDatabase *database, int editable)
{
    SetFilterDataInternal(data);
    BindDatabase(database, editable);
}

void VFilterDBTree::SetDefaultNullItem()
{
    m_strNullItem = VFilterString(15408);
}

unsigned VFilterDBTree::CommandItem(qint32)
{
    return IsEditable() ? MenuId : 0;
}

int VFilterDBTree::IsBreveSupported()
{
    return 0;
}

void VFilterDBTree::OnCreate()
{
    // Cleared before the base class sets up the view, so that no handle from an earlier creation
    // is taken for a node of this one.
    m_hNullItem = 0;
    m_idMap.clear();
    VFilterTree::OnCreate();
    // The root carries the menu of id 0, which lets a first record be added while the tree is
    // still empty.
    if (const unsigned command = CommandItem(0))
        GetView()->SetItemCommand(GetRootItem(), command);
}

void VFilterDBTree::Load()
{
    DeleteAllItems();
    m_idMap.clear();
    m_hNullItem = 0;
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    VFilterDBTreeOpenRecordset guard(this);
    try {
        if (!guard.Open()) {
            CloseRecordset();
            return;
        }
        if (m_pRecordset->IsRecycled())
            m_nRecycledFormat = quint16(m_pRecordset->GetRecycledClipboardFormat());
        VFilterTreeData *data = GetFilterData();
        data->BeginCheck();
        if (!m_strNullItem.isEmpty()) {
            // The no-value choice has id 0 in the criteria, in its item data and in the map. It
            // goes in before the records, which are then appended after it.
            m_hNullItem = InsertItem(m_strNullItem, GetRootItem(), data->IsCheck(0) ? 1 : 0, 0, GetImageLeaf(0),
                                     VFilterItemHost::NodeFirst);
            m_idMap.insert(0, m_hNullItem);
            OnItemSetAttrib(m_hNullItem);
            if (const unsigned command = CommandItem(0))
                view->SetItemCommand(m_hNullItem, command);
        }
        // Id 0 asks for the whole tree. It passes the check for records already shown, although
        // the no-value node may be in the map under 0.
        AddTreeItem(0, false);
        data->EndCheck();
        // Radio mode always has a choice: the first node, when there is one.
        if (IsRadioButton() && data->IsEmpty())
            if (const VFilterNode first = view->GetChildItem(GetRootItem())) {
                data->Set(view->GetItemData(first));
                view->SetRadioButton(first, GetRootItem());
            }
        SetTreeItemColor();
    } catch (const VException &e) {
        e.ReportError();
    }
}

VFilterNode VFilterDBTree::AddTreeItem(qint32 id, bool single)
{
    VFilterNode result = 0;
    // A single record that already has a node is not inserted twice, for instance when its
    // addition is announced again. When children are asked for, the work goes on and the known
    // node is what is returned.
    if (id && m_idMap.contains(id)) {
        result = m_idMap.value(id);
        if (single)
            return result;
    }
    VFilterItemHost *view = GetView();
    if (!view)
        return result;
    VFilterDBTreeOpenRecordset guard(this);
    if (!guard.Open()) {
        CloseRecordset();
        return 0;
    }
    VdbRecordset *rs = m_pRecordset;
    // The records form a tree only when the recordset names both a parent column and an order
    // column. The flag is set again on each call, and the move and add-child commands depend on
    // it.
    const bool tree = !rs->GetIdParentName().isEmpty() && !rs->GetInsOrderName().isEmpty();
    m_nFlags = quint8(tree ? (m_nFlags | FlagDataTree) : (m_nFlags & ~FlagDataTree));
    const bool selectedOnly = OnLoadSelected() != 0;
    const VdbBookmark bookmark = id ? rs->GetBookmark(id) : VdbBookmark();
    const VFilterNode top = GetRootItem();

    struct Entry {
        VdbBookmark row;
        VFilterNode parent;
        VFilterNode after;
    };
    // Each entry holds a row, the node it goes under and the node it follows. With A having
    // children B and C, and D next to A, the nodes are inserted as A, D, B, C, so a parent's node
    // exists before its children need it.
    std::deque<Entry> queue;
    VFilterNode parentNode = 0;
    if (single) {
        if (bookmark.IsNull())
            return result;
        VdbBookmark prev = rs->GetPrev(bookmark);
        // An unselected sibling has no node to insert after, so the search goes back to the
        // nearest selected one.
        if (selectedOnly)
            while (!prev.IsNull() && !rs->IsSelected(prev))
                prev = rs->GetPrev(prev);
        const VdbBookmark parent = rs->GetParent(bookmark);
        // A record whose parent has no node in the tree is placed at the top level.
        parentNode = parent.IsNull() ? top : m_idMap.value(qint32(rs->GetId(parent)), top);
        VFilterNode after = VFilterItemHost::NodeFirst;
        // A record at the top level comes after the no-value node, never before.
        if (parentNode == top && m_hNullItem)
            after = m_hNullItem;
        if (!prev.IsNull() && m_idMap.contains(qint32(rs->GetId(prev))))
            after = m_idMap.value(qint32(rs->GetId(prev)));
        queue.push_front({bookmark, parentNode, after});
    } else {
        VdbBookmark first;
        if (!id) {
            first = rs->GetFirst();
            parentNode = top;
        } else {
            if (bookmark.IsNull())
                return result;
            first = rs->GetFirstChild(bookmark);
            parentNode = m_idMap.value(id, top);
        }
        for (VdbBookmark row = first; !row.IsNull(); row = rs->GetNext(row))
            queue.push_back({row, parentNode, VFilterItemHost::NodeLast});
    }
    // The parent may have been shown as a leaf until now, so it takes the image of a node with
    // children.
    if (parentNode && GetImagePerItem() > 1)
        view->SetItemImage(parentNode, view->IsExpanded(parentNode) ? GetImageExpandedNode(parentNode)
                                                                      : GetImageCollapsedNode(parentNode));
    VFilterTreeData *data = GetFilterData();
    while (!queue.empty()) {
        const Entry entry = queue.front();
        queue.pop_front();
        // An unselected record is left out with its whole subtree.
        if (selectedOnly && !rs->IsSelected(entry.row))
            continue;
        QString caption;
        try {
            caption = TextItem(rs, entry.row);
        } catch (const VException &) {
            // A caption that cannot be built leaves the record without one.
        }
        const qint32 rid = qint32(rs->GetId(entry.row));
        const unsigned command = CommandItem(rid);
        const int image = rs->GetFirstChild(entry.row).IsNull() ? GetImageLeaf(rid) : GetImageCollapsed(rid);
        const VFilterNode node = InsertItem(caption, entry.parent, data->IsCheck(rid) ? 1 : 0, rid, image, entry.after);
        m_idMap.insert(rid, node);
        if (!result)
            result = node;
        OnItemSetAttrib(node);
        SetItemExtraText(node);
        if (command)
            view->SetItemCommand(node, command);
        // Children are queued only once their parent has its node. A skipped record never gets
        // here, which is why its descendants are left out too.
        for (VdbBookmark c = rs->GetFirstChild(entry.row); !c.IsNull(); c = rs->GetNext(c))
            queue.push_back({c, node, VFilterItemHost::NodeLast});
    }
    SetTreeItemColor();
    return result;
}

void VFilterDBTree::DeleteTreeItem(qint32 id)
{
    VFilterItemHost *view = GetView();
    const VFilterNode node = id ? m_idMap.value(id, 0) : 0;
    if (!view || !node)
        return;
    const VFilterNode parent = view->GetParentItem(node);
    m_idMap.remove(id);
    // The descendants are collected from the view, so this must come before the node is deleted
    // there. The list grows while it is walked, level by level.
    QList<VFilterNode> queue{node};
    for (qsizetype i = 0; i < queue.size(); ++i)
        for (VFilterNode c = view->GetChildItem(queue[i]); c; c = view->GetNextSiblingItem(c)) {
            const qint32 cid = view->GetItemData(c);
            // The entry goes only if it points to this very node; an id that has meanwhile been
            // mapped to another node keeps it.
            if (m_idMap.value(cid, 0) == c)
                m_idMap.remove(cid);
            queue.append(c);
        }
    view->DeleteItem(node);
    // A parent that lost its last child goes back to the leaf image.
    if (parent && !view->ItemHasChildren(parent))
        view->SetItemImage(parent, GetImageLeafNode(parent));
    SetTreeItemColor();
}

void VFilterDBTree::ReparentTreeItem(qint32 id)
{
    // The new place is read from the recordset, so the record must have been moved there before
    // this call.
    DeleteTreeItem(id);
    AddTreeItem(id, true);
}

VFilterNode VFilterDBTree::GetItemOf(qint32 id, VFilterNode fallback) const
{
    return m_idMap.value(id, fallback);
}

VFilterNode VFilterDBTree::GetItemOf(VdbRecordset *recordset, VdbBookmark bookmark, VFilterNode fallback) const
{
    if (!recordset || bookmark.IsNull())
        return fallback;
    return m_idMap.value(qint32(recordset->GetId(bookmark)), fallback);
}

void VFilterDBTree::RemoveSubtreeIds(qint32 id)
{
    VFilterTreeData *data = GetFilterData();
    // Without the row its descendants cannot be found, so just the id itself is removed. Callers
    // therefore run this before the record is deleted.
    if (!m_pRecordset || m_pRecordset->GetBookmark(id).IsNull()) {
        data->Remove(id);
        return;
    }
    VdbRecordsetForEach it(*m_pRecordset, id, 1, 0);
    while (it.next())
        data->Remove(qint32(it.id));
}

// --- notifications ---

void VFilterDBTree::OnSinkUpdate(VSinkServer *, const VSinkHint &hint)
{
    if (!GetView())
        return;
    // Of the hints that concern no single item, code 0 reloads the tree and other codes are
    // ignored.
    if (!hint.IsItemEvent()) {
        if (hint.Code == 0)
            Load();
        return;
    }
    // A change made through another recordset of the table: this one reads
    // the rows again first (a removal is read before the rows go, and again
    // once they went).
    const bool elsewhere = m_pRecordset && m_pRecordset->IsOpen() && hint.Data && hint.Data != m_pRecordset;
    const qint32 id = qint32(hint.Id);
    try {
        switch (hint.Event) {
        case VSinkServer::ItemRemove:
            OnSinkItemRemove(id);
            break;
        case VSinkServer::ItemAdd:
            if (elsewhere)
                m_pRecordset->ResyncAll();
            OnSinkItemAdd(id);
            break;
        case VSinkServer::ItemEdit:
            if (elsewhere)
                m_pRecordset->ResyncAll();
            OnSinkItemEdit(id);
            break;
        case VSinkServer::ItemReparent:
            if (elsewhere)
                m_pRecordset->ResyncAll();
            OnSinkItemReparent(id);
            break;
        case VSinkServer::ItemRemoveEnd:
            if (elsewhere)
                m_pRecordset->ResyncAll();
            break;
        case VSinkServer::ItemDeleteAll:
            DeleteAllItems();
            m_idMap.clear();
            m_hNullItem = 0;
            break;
        case VSinkServer::ItemRequery:
            if (m_pRecordset)
                m_pRecordset->ResyncAll();
            break;
        case VSinkServer::ItemReload:
            Load();
            break;
        default:
            break;
        }
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VFilterDBTree::OnSinkItemAdd(qint32 id)
{
    AddTreeItem(id, true);
}

void VFilterDBTree::OnSinkItemRemove(qint32 id)
{
    VFilterDBTreeOpenRecordset guard(this);
    // The criteria are cut down first, while the subtree can still be read from the recordset. The
    // node goes even when the recordset cannot be opened.
    if (guard.Open())
        RemoveSubtreeIds(id);
    DeleteTreeItem(id);
}

void VFilterDBTree::OnSinkItemReparent(qint32 id)
{
    DeleteTreeItem(id);
    AddTreeItem(id, true);
}
