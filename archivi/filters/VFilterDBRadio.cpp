/*
 * Shows the records of a table as radio buttons under one top node and keeps the id of the chosen
 * record in the criteria. Load opens the recordset, AddTreeItem inserts the nodes and fills
 * m_idMap, and LoadData then selects the node of the stored id or falls back to the first. Adding,
 * moving and deleting change the table before the nodes and call LoadData afterwards, because the
 * chosen node may have gone or been rebuilt. Changes from other windows arrive in OnSinkUpdate and
 * use the same node methods.
 */
#include "VFilterDBRadio.h"
#include "VArchive.h"
#include "VClipboard.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VFilterDBRecords_p.h"
#include "VFilterDBRichText_p.h"
#include "VFilterMenus.h"
#include "VFilterNodes_p.h"
#include "VFilterStrings_p.h"
#include "VMenuResource.h"
#include "VPrompt.h"
#include "VRegisteredNames.h"
#include "VRichTextCommands.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include <QPair>

VFilterDBRadio::VFilterDBRadio() = default;
VFilterDBRadio::~VFilterDBRadio() = default;

VFilterItemData *VFilterDBRadio::NewFilterData()
{
    return new VFilterDBRadioData;
}

void VFilterDBRadio::SetFilterData(VFilterDBRadioData *data, VdbRecordset *recordset, int editable)
{
    SetFilterDataInternal(data);
    BindRecordset(recordset, editable);
}

void VFilterDBRadio::SetFilterData(VFilterDBRadioData *data, VdbDatabase *database, int editable)
{
    SetFilterDataInternal(data);
    BindDatabase(database, editable);
}

// While the format is 0, OnBeginDrag starts no drag and CopyData accepts nothing.
void VFilterDBRadio::SetClipFormat(const QString &name)
{
    m_nClipFormat = quint16(VRegisterClipboardFormat(name));
}

unsigned VFilterDBRadio::CommandItem(qint32)
{
    // A 0 keeps OnCreate and AddTreeItem from setting a menu command on the nodes.
    return IsEditable() ? MenuId : 0;
}

void VFilterDBRadio::OnCreate()
{
    m_idMap.clear();
    if (const unsigned command = CommandItem(0))
        GetView()->SetItemCommand(GetRootItem(), command);
}

void VFilterDBRadio::Load()
{
    DeleteAllItems();
    // Cleared together with the nodes: an entry left behind would make OnSinkItemAdd take a record
    // for shown and skip it.
    m_idMap.clear();
    if (!GetView())
        return;
    VFilterDBRadioOpenRecordset guard(this);
    try {
        if (!guard.Open()) {
            CloseRecordset();
            return;
        }
        // An item bound to a database has had no recordset to ask until now, so the format is
        // taken here.
        if (m_pRecordset->IsRecycled())
            m_nRecycledFormat = quint16(m_pRecordset->GetRecycledClipboardFormat());
        // Id 0 adds the whole list. LoadData has to follow, since it looks for the stored id in
        // the map filled here.
        AddTreeItem(0);
        LoadData();
    } catch (const VException &e) {
        e.ReportError();
    }
}

// With id 0, inserts the rows in the recordset's order; with an id, inserts that row alone behind
// its predecessor. Returns the first node inserted, or 0 when there was none.
VFilterNode VFilterDBRadio::AddTreeItem(qint32 id)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return 0;
    VFilterDBRadioOpenRecordset guard(this);
    if (!guard.Open()) {
        CloseRecordset();
        return 0;
    }
    VdbRecordset *rs = m_pRecordset;
    const bool selectedOnly = OnLoadSelected() != 0;
    const VFilterNode top = GetRootItem();
    VdbBookmark row;
    VFilterNode after = VFilterItemHost::NodeFirst;
    if (id) {
        row = rs->GetBookmark(id);
        if (row.IsNull())
            return 0;
        const VdbBookmark prev = rs->GetPrev(row);
        // With rows 4, 7, 9 and id 7, the node goes behind that of 4. When no row comes before it,
        // or that row has no node here, it goes to the front.
        if (!prev.IsNull())
            after = m_idMap.value(qint32(rs->GetId(prev)), VFilterItemHost::NodeFirst);
    } else {
        row = rs->GetFirst();
    }
    // Takes back the leaf image that DeleteTreeItem gives to an emptied top node.
    if (GetImagePerItem() > 1)
        view->SetItemImage(top, view->IsExpanded(top) ? GetImageExpandedNode(top) : GetImageCollapsedNode(top));
    VFilterNode first = 0;
    // With an id, the step yields a null bookmark, so the body runs once.
    for (; !row.IsNull(); row = id ? VdbBookmark() : rs->GetNext(row)) {
        if (selectedOnly && !rs->IsSelected(row))
            continue;
        QString caption;
        try {
            caption = TextItem(rs, row);
        } catch (const VException &) {
            // An empty caption; the record is still offered.
        }
        const qint32 rid = qint32(rs->GetId(row));
        const unsigned command = CommandItem(rid);
        const VFilterNode node = view->InsertItemRadioButton(caption, top, 0, rid, GetImageLeaf(rid), after);
        // Mapped before OnItemSetAttrib is called, so an override can already find the node by its
        // record id.
        m_idMap.insert(rid, node);
        OnItemSetAttrib(node);
        if (command)
            view->SetItemCommand(node, command);
        if (!first)
            first = node;
        // The next row goes behind this one; if this stayed at the front position, the list would
        // come out in reverse.
        after = node;
    }
    return first;
}

void VFilterDBRadio::DeleteTreeItem(qint32 id)
{
    VFilterItemHost *view = GetView();
    const VFilterNode node = m_idMap.value(id, 0);
    if (!view || !node)
        return;
    // Asked for while the node still exists; its handle is of no use after the deletion.
    const VFilterNode parent = view->GetParentItem(node);
    m_idMap.remove(id);
    view->DeleteItem(node);
    if (parent && !view->ItemHasChildren(parent))
        view->SetItemImage(parent, GetImageLeafNode(parent));
}

void VFilterDBRadio::LoadData()
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return;
    VFilterDBRadioData *data = GetFilterData();
    // An id whose record has no node, because it was deleted or is not shown, counts as no choice,
    // and the first child takes over.
    VFilterNode node = data->m_nId ? m_idMap.value(data->m_nId, 0) : 0;
    if (!node)
        node = view->GetChildItem(GetRootItem());
    // The stored id is left alone, so it can match again after a later Load.
    if (!node)
        return; // an empty list has no choice to make
    view->SetRadioButton(node, 0);
    // Only a fallback gets here: with stored id 12 gone and 5 first in the list, the criteria
    // change to 5 and the filter change is reported. Reloading a list that still holds the choice
    // reports nothing.
    if (view->GetItemData(node) != data->m_nId) {
        data->m_nId = view->GetItemData(node);
        OnFilterChange();
    }
}

int VFilterDBRadio::OnButtonChanged(VFilterNode node)
{
    // The top node is not a choice, so a press on it leaves the criteria alone.
    if (!GetView() || node == GetRootItem())
        return 0;
    GetFilterData()->m_nId = GetView()->GetItemData(node);
    OnFilterChange();
    return 1;
}

void VFilterDBRadio::GetTooltip(QString &buffer)
{
    VFilterItemHost *view = GetView();
    if (!GetRootItem() || !GetFilterData()->m_nId || !view)
        return;
    VFilterItem::GetTooltip(buffer);
    int index = 0;
    VFilterNode chosen = 0;
    // The caption is read from the view, so a tooltip does not need an open recordset.
    if (view->GetRadioButtonIndex(GetRootItem(), index, chosen))
        buffer += view->GetItemText(chosen);
}

// --- record commands ---

// Each command of the radio filter's node menu with the operation behind it.
int VFilterDBRadio::RunCommand(VFilterNode node, unsigned command, int run, bool &known)
{
    VFilterDBRadio &item = *this;
    // Assumed until the default case, so a case that returns 0 means unavailable here and is not
    // offered to the base class.
    known = true;
    switch (command) {
    case 49101:
        return item.AddItem(node, VFilterDBRadio::AddAt, run);
    case 49103:
        return item.AddItem(node, VFilterDBRadio::AddAfter, run);
    case 49104:
        return item.DeleteItem(node, run);
    case 49107:
        return item.MoveItem(node, VFilterDBRadio::MoveUp, run);
    case 49106:
        return item.MoveItem(node, VFilterDBRadio::MoveDown, run);
    case 49131:
        return item.RecycledItem(node, run);
    case 49137:
        return item.PropertyItem(node, run);
    case 49245:
        return item.RtfFormatAllFont(node, run);
    case 57634:
        return item.CopyItem(node, run);
    case 57637:
        return item.PasteItem(node, run);
    default:
        known = false;
        return 0;
    }
}

int VFilterDBRadio::OnItemCommandMenu(VFilterNode node, VMenuResource &menu, QPoint &)
{
    // Run 0 only tests, so preparing the menu opens no dialog and changes no record.
    if (!RecycledItem(node, 0))
        VFilterMenuRemove(menu, 49131);
    // PropertyItem refuses while labels are edited in place, so its entry would be dead.
    if (IsLabelProperty())
        VFilterMenuRemove(menu, 49137);
    if (!RtfFormatAllFont(node, 0))
        VFilterMenuRemove(menu, 49245);
    return 1;
}

// Adds or updates one row and returns its id, or 0 when nothing was done. An exception goes on to
// the caller once a started edit has been cancelled.
qint32 VFilterDBRadio::OnDataItem(CommandType type, VFilterNode node)
{
    if (IsReadOnly() || !IsEditable() || !m_pRecordset)
        return 0;
    // The top node and a null node name no record and give id 0.
    const qint32 id = node && node != GetRootItem() ? GetIdItem(node) : 0;
    VdbRecordset *rs = m_pRecordset;
    try {
        if (type == AddAt) {
            rs->AddNewAt(id);
        } else if (type == AddAfter) {
            rs->AddNewAfter(id);
        } else {
            // Properties: the record as it is (derived filters edit it).
            if (!rs->Move(id))
                return 0;
            rs->Edit();
        }
        rs->Update();
    } catch (...) {
        // The failure may have come before the edit began or after it ended, so it is cancelled
        // only while still open.
        if (rs->IsEditing())
            rs->CancelUpdate();
        throw;
    }
    return qint32(rs->GetIdValue());
}

int VFilterDBRadio::AddItem(VFilterNode node, CommandType type, int run)
{
    VFilterItemHost *view = GetView();
    if (!IsEditable() || IsReadOnly() || !node || !view)
        return 0;
    const VFilterNode top = GetRootItem();
    // The top node has no place among the records: adding at it works only for an empty list, and
    // adding after it is refused.
    if ((type == AddAt && node == top && view->ItemHasChildren(top)) || (type == AddAfter && node == top))
        return 0;
    if (!run)
        return 1;
    VFilterDBRadioOpenRecordset guard(this);
    try {
        if (!guard.Open())
            return 0;
        const qint32 id = OnDataItem(type, node);
        // Gives up before a node is made or the other windows are told.
        if (!id)
            return 0;
        const VFilterNode added = AddTreeItem(id);
        view->SelectItem(added);
        OnDataChange();
        SinkAdviseItemAdd(id);
        // The first record of an empty list becomes the choice here.
        LoadData();
        // Comes last, so the record is stored, shown and announced before the user starts typing
        // its label.
        if (IsLabelProperty())
            view->EditLabel(added);
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VFilterDBRadio::DeleteItem(VFilterNode node, int run)
{
    VFilterItemHost *view = GetView();
    if (!IsEditable() || IsReadOnly() || !node || node == GetRootItem() || !view)
        return 0;
    if (!run)
        return 1;
    if (VPrompt::Current().MessageBox(VFilterString(15407), VPrompt::MB_OKCANCEL | VPrompt::MB_ICONQUESTION) !=
        VPrompt::IDOK) {
        view->SetFocus();
        return 0;
    }
    VFilterDBRadioOpenRecordset guard(this);
    if (!guard.Open())
        return 0;
    // Read while the node exists; DeleteTreeItem takes it away below.
    const qint32 id = GetIdItem(node);
    try {
        // The other windows are told before the row goes. If the deletion fails, the add advice in
        // the handler below takes this back.
        SinkAdviseItemRemove(id);
        if (!m_pRecordset->Move(id) || !m_pRecordset->Delete())
            V_THROW(VException, VFilterString(15475));
        DeleteTreeItem(id);
        SinkAdviseItemRemoveEnd();
        OnDataChange();
        // The choice moves to the first record when the deleted one was chosen.
        LoadData();
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        SinkAdviseItemAdd(id);
        return 0;
    }
}

// The new place is given as the record to stand after. In 4, 7, 9, moving 9 up means after 4, two
// places back, while moving 4 down means after 7, the next one.
int VFilterDBRadio::MoveItem(VFilterNode node, MoveType type, int run)
{
    VFilterItemHost *view = GetView();
    if (!IsEditable() || IsReadOnly() || !node || node == GetRootItem() || !view || GetIdItem(node) == 0)
        return 0;
    qint32 after = 0;
    if (type == MoveUp) {
        const VFilterNode prev = view->GetPrevSiblingItem(node);
        if (!prev)
            return 0;
        after = view->GetItemData(view->GetPrevSiblingItem(prev));
    } else {
        const VFilterNode next = view->GetNextSiblingItem(node);
        // A following node with data 0 stands for no record and cannot be passed.
        if (!next || view->GetItemData(next) == 0)
            return 0;
        after = view->GetItemData(next);
    }
    if (!run)
        return 1;
    VFilterDBRadioOpenRecordset guard(this);
    if (!guard.Open())
        return 0;
    const qint32 id = GetIdItem(node);
    try {
        // The parent is 0 because the list has a single level.
        if (!m_pRecordset->ReParent(id, after, 0))
            V_THROW(VException, VFilterString(15468));
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    // The node is removed and inserted again, so that AddTreeItem finds its place from the new
    // order of the rows.
    DeleteTreeItem(id);
    const VFilterNode moved = AddTreeItem(id);
    if (moved) {
        view->EnsureVisible(moved);
        view->SelectItem(moved);
    }
    OnDataChange();
    SinkAdviseItemReparent(id);
    // The rebuilt node needs its radio button set again when this record is the choice.
    LoadData();
    return 1;
}

int VFilterDBRadio::PropertyItem(VFilterNode node, int run)
{
    VFilterItemHost *view = GetView();
    if (!IsEditable() || IsReadOnly() || !node || node == GetRootItem() || IsLabelProperty() || !view)
        return 0;
    if (!run)
        return 1;
    VFilterDBRadioOpenRecordset guard(this);
    try {
        if (!guard.Open())
            return 0;
        const qint32 id = OnDataItem(Properties, node);
        if (!id)
            return 0;
        // The edit may have changed the caption's columns, so the text is built again from the
        // row. The choice is kept by id and is not affected, so LoadData is not called.
        view->SetItemText(node, TextItem(m_pRecordset, m_pRecordset->GetBookmark(id)));
        OnDataChange();
        OnItemSetAttrib(node);
        SinkAdviseItemEdit(id);
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

// --- clipboard, drag and drop ---

void VFilterDBRadio::OnBeginDrag(VFilterNode node)
{
    // The record id is looked up when the function passed here runs; until then it holds only the
    // node.
    if (m_nClipFormat && node)
        VFilterDragRecord(m_nClipFormat, [this, node](VDataSource &source) { SerializeItem(source, GetIdItem(node)); });
}

// Finds the id after which a record goes to take the target's place, or the end of the list
// without a target row. With rows 4, 7, 9, target 7 gives 4, target 4 gives 0 and the top node
// gives 9; an empty table gives 0.
bool VFilterDBRadio::PlaceAt(VFilterNode target, qint32 &after)
{
    VdbRecordset *rs = m_pRecordset;
    const VdbBookmark row = target && target != GetRootItem() ? rs->GetBookmark(GetIdItem(target)) : VdbBookmark();
    if (row.IsNull()) {
        const VdbBookmark last = rs->GetLast();
        after = last.IsNull() ? 0 : qint32(rs->GetId(last));
        return true;
    }
    // Run 0 only asks whether a record could be added there, so drops follow the same rule as the
    // menu.
    if (AddItem(target, AddAt, 0)) {
        const VdbBookmark prev = rs->GetPrev(row);
        after = prev.IsNull() ? 0 : qint32(rs->GetId(prev));
        return true;
    }
    VFilterDBMessage(15405);
    return false;
}

qint32 VFilterDBRadio::CopyData(VDataObject &data, VFilterNode node, int move, int &handled)
{
    handled = 0;
    VFilterItemHost *view = GetView();
    if (!view || !m_nClipFormat || !IsEditable() || IsReadOnly() || !data.IsDataAvailable(m_nClipFormat))
        return 0;
    // There is no return between here and EndWait: a VException is reported and falls through to
    // the clean-up, which both outcomes need.
    view->BeginWait();
    VFilterDBRadioOpenRecordset guard(this);
    VdbDatabase *sourceDatabase = nullptr;
    VdbRecordset *sourceRecordset = nullptr;
    int newDatabase = 0;
    int newRecordset = 0;
    qint32 result = 0;
    try {
        qint32 sourceId = 0;
        qint32 after = 0;
        // The own recordset is opened first, because GetSourceRecordset passes it on when it
        // resolves the reference.
        if (guard.Open() && GetSourceRecordset(data, sourceDatabase, newDatabase, sourceRecordset, newRecordset, sourceId)) {
            VdbRecordset *rs = m_pRecordset;
            const VdbBookmark sourceRow = sourceRecordset->GetBookmark(sourceId);
            const bool targetRow = node && node != GetRootItem() && !rs->GetBookmark(GetIdItem(node)).IsNull();
            if (!sourceRow.IsNull() && PlaceAt(node, after)) {
                // Only a move inside this recordset changes the row's place. A move from another
                // one becomes a copy, and handled stays 0 because the source row is still there.
                if (move && sourceRecordset == rs) {
                    bool go = true;
                    // Without a target row, the place is after the last record. If that is the
                    // moved record itself, its predecessor is used: moving 9 in 4, 7, 9 gives
                    // after 7.
                    if (!targetRow && after == sourceId) {
                        const VdbBookmark prev = rs->GetPrev(sourceRow);
                        after = prev.IsNull() ? 0 : qint32(rs->GetId(prev));
                    } else if (targetRow && after == sourceId) {
                        // In 4, 7, 9, dropping 7 on 9 gives after 7, its own id, so nothing moves
                        // and the result stays 0.
                        go = false; // already there
                    }
                    if (go && rs->ReParent(sourceId, after, 0)) {
                        DeleteTreeItem(sourceId);
                        AddTreeItem(sourceId);
                        SinkAdviseItemReparent(sourceId);
                        result = sourceId;
                        handled = 1;
                    } else if (go) {
                        VFilterDBMessage(15468);
                    }
                } else {
                    result = OnCopy(sourceRecordset, sourceRow, rs, after);
                    if (result) {
                        AddTreeItem(result);
                        SinkAdviseItemAdd(result);
                    }
                }
            }
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    // Without this flag the recordset was not made for the call and may be the item's own, so it
    // must not be closed or deleted here.
    if (newRecordset) {
        sourceRecordset->Close();
        delete sourceRecordset;
    }
    // Closed by hand, so that closing still falls within the wait state.
    guard.Close();
    view->EndWait();
    return result;
}

qint32 VFilterDBRadio::OnCopy(VdbRecordset *source, VdbBookmark row, VdbRecordset *target, qint32 after)
{
    // Read before the new row is begun, because source and target are the same recordset when a
    // record is copied within the list.
    const auto values = VFilterDBReadFields(*source, row);
    // Stands before the try, so a failure to begin the new row is not answered with a cancel.
    target->AddNewAfter(after);
    try {
        target->SetIdParentValue(0);
        VFilterDBWriteFields(*target, values);
        return qint32(target->Update());
    } catch (...) {
        target->CancelUpdate();
        throw;
    }
}

// The list has one level, so the parent is 0 whatever the target.
bool VFilterDBRadio::PlaceRecords(VFilterNode target, qint32 &after, qint32 &parent)
{
    parent = 0;
    return PlaceAt(target, after);
}

// --- notifications ---

void VFilterDBRadio::OnSinkUpdate(VSinkServer *, const VSinkHint &hint)
{
    if (!GetView())
        return;
    // Of the hints that concern no single record, code 0 rebuilds the whole list and the others
    // are ignored.
    if (!hint.IsItemEvent()) {
        if (hint.Code == 0)
            Load();
        return;
    }
    // True when the hint carries a recordset other than the own one, whose rows may then lag
    // behind the change.
    const bool elsewhere = m_pRecordset && m_pRecordset->IsOpen() && hint.Data && hint.Data != m_pRecordset;
    const qint32 id = qint32(hint.Id);
    try {
        // The own rows are brought up to date before nodes are built from them. The range test
        // relies on the order of the event values: an event placed between these two would cause a
        // resync as well.
        if (elsewhere && hint.Event >= VSinkServer::ItemAdd && hint.Event <= VSinkServer::ItemRemoveEnd)
            m_pRecordset->ResyncAll();
        switch (hint.Event) {
        case VSinkServer::ItemRemove:
            OnSinkItemRemove(id);
            break;
        case VSinkServer::ItemAdd:
            OnSinkItemAdd(id);
            break;
        case VSinkServer::ItemEdit:
            OnSinkItemEdit(id);
            break;
        case VSinkServer::ItemReparent:
            OnSinkItemReparent(id);
            break;
        // ItemRemoveEnd ends up here. ItemRemove is announced before the row is deleted, so for a
        // change made elsewhere it is the resync at this later event that drops the row.
        default:
            break;
        }
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VFilterDBRadio::OnSinkItemAdd(qint32 id)
{
    // AddItem shows its record before announcing it; without this test, an advice for a record
    // already shown would insert a second node.
    if (!m_idMap.contains(id))
        AddTreeItem(id);
}

void VFilterDBRadio::OnSinkItemRemove(qint32 id)
{
    DeleteTreeItem(id);
    // If the removed record was the choice, the first one left takes over and the filter change is
    // reported.
    LoadData();
}

void VFilterDBRadio::OnSinkItemReparent(qint32 id)
{
    // The node is rebuilt at the row's new place, which loses its button state; LoadData sets the
    // choice again.
    DeleteTreeItem(id);
    AddTreeItem(id);
    LoadData();
}
