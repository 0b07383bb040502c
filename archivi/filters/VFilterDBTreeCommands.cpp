// The record commands of the database tree filter: add, delete, move,
// properties, label editing, recoding, the recycle bin and the bulk
// changes of the rich descriptions.
#include "VCmdUI.h"
#include "VException.h"
#include "VFilterDBTree.h"
#include "VFilterDBRecords_p.h"
#include "VFilterDBRichText_p.h"
#include "VFilterDBTreePropertyData.h"
#include "VFilterMenus.h"
#include "VFilterStrings_p.h"
#include "VMenuResource.h"
#include "VPrompt.h"
#include "VRichTextCommands.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"

// Each command of the node menu with the operation behind it.
int VFilterDBTree::RunCommand(VFilterNode node, unsigned command, int run, bool &known)
{
    VFilterDBTree &item = *this;
    known = true;
    switch (command) {
    case VFilterDBTree::CmdAdd:
        return item.AddItem(node, VFilterDBTree::AddAt, run);
    case VFilterDBTree::CmdAddAfter:
        return item.AddItem(node, VFilterDBTree::AddAfter, run);
    case VFilterDBTree::CmdAddChild:
        return item.AddItem(node, VFilterDBTree::AddLast, run);
    case VFilterDBTree::CmdDelete:
        return item.DeleteItem(node, run);
    case VFilterDBTree::CmdMoveOut:
        return item.MoveItem(node, VFilterDBTree::MoveOut, run);
    case VFilterDBTree::CmdMoveIn:
        return item.MoveItem(node, VFilterDBTree::MoveIn, run);
    case VFilterDBTree::CmdMoveUp:
        return item.MoveItem(node, VFilterDBTree::MoveUp, run);
    case VFilterDBTree::CmdMoveDown:
        return item.MoveItem(node, VFilterDBTree::MoveDown, run);
    case VFilterDBTree::CmdRecycled:
        return item.RecycledItem(node, run);
    case VFilterDBTree::CmdRecode:
        return item.Recode(node, run);
    case VFilterDBTree::CmdProperty:
        return item.PropertyItem(node, run);
    case VFilterDBTree::CmdBreve:
        return item.Breve(node, run);
    case VFilterDBTree::CmdRtfFormat:
        return item.RtfFormatAllFont(node, run);
    case VFilterDBTree::CmdCopy:
        return item.CopyItem(node, run);
    case VFilterDBTree::CmdPaste:
        return item.PasteItem(node, run);
    default:
        // A result of 0 is also what a known command gives when it cannot run, so known tells the
        // two cases apart.
        known = false;
        return 0;
    }
}

int VFilterDBTree::OnItemCommandMenu(VFilterNode node, VMenuResource &menu, QPoint &)
{
    // With run 0 a command only reports whether it could be carried out, and those that could not
    // are taken out of the menu.
    if (!RecycledItem(node, 0))
        VFilterMenuRemove(menu, CmdRecycled);
    if (IsLabelProperty())
        VFilterMenuRemove(menu, CmdProperty);
    // Without levels there is nothing to move into or out of; moving up and down still makes sense
    // and stays.
    if (!IsDataTree()) {
        VFilterMenuRemove(menu, CmdAddChild);
        VFilterMenuRemove(menu, CmdMoveOut);
        VFilterMenuRemove(menu, CmdMoveIn);
    }
    if (!RtfFormatAllFont(node, 0))
        VFilterMenuRemove(menu, CmdRtfFormat);
    if (!Recode(node, 0))
        VFilterMenuRemove(menu, CmdRecode);
    if (!Breve(node, 0))
        VFilterMenuRemove(menu, CmdBreve);
    return 1;
}

// --- adding and editing ---

int VFilterDBTree::AddItem(VFilterNode node, CommandType type, int run)
{
    VFilterItemHost *view = GetView();
    if (!IsEditable() || IsReadOnly() || !node || !view)
        return 0;
    const VFilterNode top = GetRootItem();
    // The root can be a target only while it is empty, for the first record. After that, places
    // are given relative to existing nodes.
    const bool topWithChild = node == top && view->ItemHasChildren(top);
    switch (type) {
    case AddAt:
        // Nothing may go in front of the no-value node, though adding after it is allowed.
        if (node == m_hNullItem || topWithChild)
            return 0;
        break;
    case AddAfter:
        if (node == top)
            return 0;
        break;
    case AddLast:
        if (!IsDataTree() || node == m_hNullItem || topWithChild)
            return 0;
        break;
    default:
        return 0;
    }
    // The tests above are the whole answer to a query; from here on the record is really added.
    if (!run)
        return 1;
    VFilterDBTreeOpenRecordset guard(this);
    try {
        if (!guard.Open())
            return 0;
        const qint32 id = OnDataItem(type, node);
        if (!id)
            return 0;
        // The record is already in the recordset, from which AddTreeItem reads its place. The
        // other windows are told only once this tree shows it.
        const VFilterNode added = AddTreeItem(id, true);
        view->SelectItem(added);
        OnDataChange();
        SinkAdviseItemAdd(id);
        // No dialog was shown in this mode, so the new record gets its caption by editing the
        // label.
        if (IsLabelProperty())
            view->EditLabel(added);
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

qint32 VFilterDBTree::OnDataItem(CommandType type, VFilterNode node)
{
    VdbRecordset *rs = m_pRecordset;
    if (!rs)
        return 0;
    // The root and a null node count as id 0, which is no record. For the add types the id is the
    // neighbour or parent to insert by, for Edit the record itself.
    const qint32 id = node && node != GetRootItem() ? GetIdItem(node) : 0;
    std::unique_ptr<VFilterDBTreePropertyData> dialog;
    // The dialog runs before the recordset enters its edit state, so a cancelled dialog leaves
    // nothing to undo.
    if (!IsLabelProperty()) {
        dialog.reset(GetEditDialog(type, id));
        if (!dialog || !dialog->DoModal())
            return 0;
    }
    try {
        switch (type) {
        case AddAt:
            rs->AddNewAt(id);
            break;
        case AddAfter:
            rs->AddNewAfter(id);
            break;
        case AddLast:
            rs->AddNewLast(id);
            break;
        case Edit:
            // GetEditDialog has already moved here, but the dialog has run since then and the
            // recordset is shared, so the row is set again before it is edited.
            rs->Move(id);
            rs->Edit();
            break;
        }
        if (dialog)
            WriteEditDialog(dialog.get());
        rs->Update();
    } catch (...) {
        // The recordset is not left half way into a change.
        if (rs->IsEditing())
            rs->CancelUpdate();
        throw;
    }
    // Read after Update, when the current record is the one just written. For an added record this
    // is its new id, which the caller needs to show it.
    return qint32(rs->GetIdValue());
}

VFilterDBTreePropertyData *VFilterDBTree::GetEditDialog(CommandType type, qint32 id)
{
    // The caller owns the dialog. For the add types its fields start empty, since the id then
    // names a neighbour whose values must not be copied.
    auto *dialog = new VFilterDBTreePropertyData(this, type, id);
    VdbRecordset *rs = m_pRecordset;
    if (type == Edit && rs && rs->Move(id)) {
        if (!m_strCode.isEmpty())
            dialog->m_strCode = rs->GetFieldValue(m_strCode).toString();
        if (!m_strText.isEmpty())
            dialog->m_strText = rs->GetFieldValue(m_strText).toString();
        if (!m_strRtf.isEmpty())
            dialog->m_rtf = rs->GetFieldValue(m_strRtf).toByteArray();
    }
    dialog->m_bRtf = m_strRtf.isEmpty() ? 0 : 1;
    // The limit is -1 unless the text column declares a length above 0: a length of 80 gives 80, a
    // length of 0 gives -1.
    int limit = -1;
    if (!m_strText.isEmpty() && rs)
        if (auto *text = dynamic_cast<VdbTextColumn *>(rs->FindColumn(m_strText)); text && text->GetMaxLength() > 0)
            limit = text->GetMaxLength();
    dialog->SetDescrizioneLimit(limit);
    return dialog;
}

void VFilterDBTree::WriteEditDialog(VFilterDBTreePropertyData *dialog)
{
    VdbRecordset *rs = m_pRecordset;
    if (!rs || !dialog)
        return;
    // Has to run between the start of an edit and Update, as OnDataItem does it. Columns the
    // filter does not name are skipped.
    auto write = [rs](const QString &name, const QVariant &value) {
        if (name.isEmpty())
            return;
        // A text column refuses a text longer than it, naming the limit.
        if (auto *text = dynamic_cast<VdbTextColumn *>(rs->FindColumn(name)))
            text->SetValue(value.toString());
        else
            rs->SetFieldValue(name, value);
    };
    write(m_strCode, dialog->m_strCode);
    write(m_strText, dialog->m_strText);
    if (!m_strRtf.isEmpty())
        rs->SetFieldValue(m_strRtf, dialog->m_rtf);
}

int VFilterDBTree::CheckEditDialog(VFilterDBTreePropertyData *, CommandType, qint32)
{
    return 1;
}

int VFilterDBTree::PropertyItem(VFilterNode node, int run)
{
    VFilterItemHost *view = GetView();
    // Where captions are edited in place there is no property dialog, so the command is refused
    // there.
    if (!IsEditable() || IsReadOnly() || IsTopOrNull(node) || IsLabelProperty() || !view)
        return 0;
    if (!run)
        return 1;
    VFilterDBTreeOpenRecordset guard(this);
    try {
        if (!guard.Open())
            return 0;
        const qint32 id = OnDataItem(Edit, node);
        if (!id)
            return 0;
        // The caption is built again from the stored record rather than from the dialog, so it
        // matches what Load would show. The node keeps its place, since an edit does not move the
        // record.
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

// --- deleting ---

int VFilterDBTree::DeleteItem(VFilterNode node, int run)
{
    VFilterItemHost *view = GetView();
    if (!IsEditable() || IsReadOnly() || IsTopOrNull(node) || !view)
        return 0;
    if (!run)
        return 1;
    if (VPrompt::Current().MessageBox(VFilterString(15407), VPrompt::MB_OKCANCEL | VPrompt::MB_ICONQUESTION) !=
        VPrompt::IDOK) {
        view->SetFocus();
        return 0;
    }
    VFilterDBTreeOpenRecordset guard(this);
    if (!guard.Open())
        return 0;
    const qint32 id = GetIdItem(node);
    // Must come before the row is deleted, because the subtree is found by walking the recordset.
    RemoveSubtreeIds(id);
    try {
        // The other windows hear of the removal while the rows still exist, as they look up the
        // subtree too. SinkAdviseItemRemoveEnd then makes them read the rows again once they have
        // gone.
        SinkAdviseItemRemove(id);
        // A row whose own check refuses the deletion deletes nothing.
        if (!m_pRecordset->Move(id) || !m_pRecordset->Delete())
            V_THROW(VException, VFilterString(15475));
        DeleteTreeItem(id);
        SinkAdviseItemRemoveEnd();
        OnDataChange();
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        // The others show the record again.
        SinkAdviseItemAdd(id);
        return 0;
    }
}

// --- moving ---

int VFilterDBTree::MoveItem(VFilterNode node, MoveType type, int run)
{
    VFilterItemHost *view = GetView();
    if (!IsEditable() || IsReadOnly() || IsTopOrNull(node) || !view || GetIdItem(node) == 0)
        return 0;
    const qint32 id = GetIdItem(node);
    // Each move becomes a pair for ReParent: the sibling to follow, or the parent to go first
    // under when there is none. With 4, 7 and 9 under record 2, moving 9 up gives after 4, moving
    // 7 up gives after 0 and parent 2, and moving 4 down gives after 7.
    qint32 after = 0;
    qint32 parent = 0;
    switch (type) {
    case MoveOut: {
        const VFilterNode up = view->GetParentItem(node);
        // A parent with id 0 is no record, so the node is at the top level already. Otherwise the
        // record goes right behind its former parent.
        if (!IsDataTree() || !up || view->GetItemData(up) == 0)
            return 0;
        after = view->GetItemData(up);
        break;
    }
    case MoveIn: {
        const VFilterNode prev = view->GetPrevSiblingItem(node);
        // The previous sibling becomes the parent, and the no-value node is no record that could
        // take children.
        if (!IsDataTree() || !prev || prev == m_hNullItem)
            return 0;
        parent = view->GetItemData(prev);
        break;
    }
    case MoveUp: {
        const VFilterNode prev = view->GetPrevSiblingItem(node);
        if (!prev || prev == m_hNullItem)
            return 0;
        const VFilterNode before = view->GetPrevSiblingItem(prev);
        if (before && before != m_hNullItem)
            after = view->GetItemData(before);
        else
            parent = view->GetItemData(view->GetParentItem(node));
        break;
    }
    case MoveDown: {
        const VFilterNode next = view->GetNextSiblingItem(node);
        if (!next || view->GetItemData(next) == 0)
            return 0;
        after = view->GetItemData(next);
        break;
    }
    }
    // Tested only here, so that a query also learns whether the neighbour needed for the move
    // exists.
    if (!run)
        return 1;
    VFilterDBTreeOpenRecordset guard(this);
    if (!guard.Open())
        return 0;
    // The place under the new parent needs the open recordset, so it is found only now. The record
    // goes behind the last child there, or first when there is none.
    if (type == MoveIn) {
        const VdbBookmark last = m_pRecordset->GetLastChild(m_pRecordset->GetBookmark(parent));
        after = last.IsNull() ? 0 : qint32(m_pRecordset->GetId(last));
    }
    try {
        // A refused re-parenting is a failure: the tree stays as it was.
        if (!m_pRecordset->ReParent(id, after, parent))
            V_THROW(VException, VFilterString(15468));
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    // The nodes are rebuilt from the record's new place, its subtree included. The old handle in
    // node is no longer valid after this, so the steps below use moved.
    DeleteTreeItem(id);
    const VFilterNode moved = AddTreeItem(id, true);
    if (moved) {
        if (type == MoveIn) {
            const VFilterNode up = view->GetParentItem(moved);
            // The new parent may have been a leaf until now.
            view->SetItemImage(up, GetImageCollapsedNode(up));
        } else if (type == MoveOut) {
            // The former parent now stands just before the moved record. It may have lost its last
            // child, which calls for the leaf image.
            const VFilterNode old = view->GetPrevSiblingItem(moved);
            if (old)
                view->SetItemImage(old, view->ItemHasChildren(old) ? GetImageCollapsedNode(old) : GetImageLeafNode(old));
        }
        view->EnsureVisible(moved);
        view->SelectItem(moved);
    }
    OnDataChange();
    SinkAdviseItemReparent(id);
    return 1;
}

// --- recoding, the recycle bin, rich texts ---

int VFilterDBTree::Recode(VFilterNode node, int run)
{
    // Recoding writes codes, so it needs a code column.
    if (!IsEditable() || IsReadOnly() || m_strCode.isEmpty())
        return 0;
    return OnRecode(node ? GetIdItem(node) : 0, run);
}

int VFilterDBTree::OnRecode(qint32, int)
{
    // The base class has no recoding, and this 0 takes the command out of the node menu. A
    // subclass offers it by overriding this method and answering run 0 with a nonzero value.
    return 0;
}

// --- rich-text commands ---

int VFilterDBTree::Breve(VFilterNode, int run)
{
    // IsBreveSupported returns 0 in this class, so the command appears only in a subclass that
    // overrides it.
    const bool available = !m_strRtf.isEmpty() && IsEditable() && !IsReadOnly() && IsBreveSupported();
    return VFilterDBRunOnRecordset(available, run, [this] { return m_pRecordset || OpenRecordset(); }, [this] {
        VFilterDBRichTextRecords records(*m_pRecordset, m_strRtf, m_strText);
        // Set before the dialog runs, because the callback is called after each record written and
        // not once at the end.
        records.m_written = [this](qint32 written) { OnRichTextWritten(written); };
        VRichTextBreve breve(records, VFilterDBWindowOf(GetView()));
        // The wizard offers the chosen records only while the filter has some.
        breve.m_isApplied = [this] { return IsApplied() != 0; };
        breve.m_isChosen = [this](qint32 id) { return Get(id); };
        return breve.DoModal() == 1 ? 1 : 0;
    });
}
