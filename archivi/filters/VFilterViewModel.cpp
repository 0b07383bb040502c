/*
 * Runs a pane of filters in which a top node stands for one VFilterItem, and events on that node
 * or below it are routed to the item through GetFilterItem. m_status records shown and hidden
 * filters alike, while m_items maps only the top nodes now in the tree. At most one editing
 * control is open, kept in m_inPlace with its node in m_inPlaceNode; UpdateControlValue carries
 * its value into the node and lets the item refuse it. Changes leave through SendCommand, with
 * guard flags against commands that come back. Window work goes through m_window.
 */
#include "VFilterViewModel.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VException.h"
#include "VFilterGrid.h"
#include "VFilterInPlace.h"
#include "VFilterItem.h"
#include "VMenuResource.h"
#include <QSet>

// m_window starts on the headless window and returns to it when SetWindow gets null, so the
// methods here call it without a null check.
VFilterViewModel::VFilterViewModel(QObject *parent)
    : VFilterItemHost(parent)
    , m_headless(std::make_unique<VFilterViewWindow>())
    , m_window(m_headless.get())
{
}

VFilterViewModel::~VFilterViewModel()
{
    // Items watch the pane through guarded pointers: nothing is written into
    // them here, as they may be gone already.
    CloseControl();
}

void VFilterViewModel::SetWindow(VFilterViewWindow *window)
{
    // The control must be destroyed through the window that created it, so it is closed before
    // m_window changes.
    CloseControl();
    m_window = window ? window : m_headless.get();
}

void VFilterViewModel::SetImageList(const QStringList &images)
{
    m_images = images;
    if (const int n = rowCount())
        emit dataChanged(index(0, 0), index(n - 1, 0));
}

// --- filters ---

VFilterNode VFilterViewModel::InsertTop(const VFilterStatusInfo &record)
{
    // The item must not be null; both callers test it first.
    VFilterItem *item = record.item;
    item->SetView(this, 0);
    item->SetId(record.id);
    const VFilterNode top = InsertItem(record.title, 0, 0, record.image, ButtonCheck, EditPlain, NodeLast);
    item->SetView(this, top);
    m_items.insert(top, item);
    // Runs only after the item knows its top node and m_items holds it, so GetFilterItem already
    // resolves nodes the item inserts or touches here.
    item->OnCreate();
    // The hint that filters narrow the list, once per pane, for the first
    // filter that arrives applied.
    if (m_hintPending && item->IsApplied()) {
        m_window->ShowPopupInfo(AppliedHintId);
        m_hintPending = false;
    }
    return top;
}

void VFilterViewModel::Add(unsigned id, VFilterItem *item, const QString &title, int image, bool listed, bool visible,
                           const QString &tooltipTitle)
{
    VFilterStatusInfo record;
    record.id = id;
    record.item = item;
    record.title = title;
    // Only a null tooltip title falls back to the title; an empty but non-null one is kept as
    // empty.
    record.tooltipTitle = tooltipTitle.isNull() ? title : tooltipTitle;
    record.image = image;
    record.listed = listed;
    record.visible = visible;
    // Hidden filters are recorded too: the show/hide dialog works on this list, and a filter
    // missing from it could not be brought back there.
    m_status.append(record);
    if (item)
        item->SetPane(this);
    if (visible && item)
        InsertTop(record);
}

void VFilterViewModel::ForgetItem(VFilterItem *item)
{
    m_status.removeIf([item](const VFilterStatusInfo &record) { return record.item == item; });
    const QList<VFilterNode> tops = m_items.keys(item);
    for (VFilterNode top : tops) {
        // The mapping goes before the node, so OnNodeDeleting finds no item for it and makes no
        // SetView call on the item being forgotten.
        m_items.remove(top);
        DeleteItem(top);
    }
}

void VFilterViewModel::Add(VFilterItem *item, const QString &title, int image, bool listed, bool visible,
                           const QString &tooltipTitle)
{
    Add(0, item, title, image, listed, visible, tooltipTitle);
}

VFilterItem *VFilterViewModel::GetFilterItem(VFilterNode node) const
{
    if (!node)
        return nullptr;
    // Climbs to the top node, since only top nodes are keys of m_items; a choice three levels down
    // thus yields the same item as its filter's title.
    while (VFilterNode parent = GetParentItem(node))
        node = parent;
    return m_items.value(node, nullptr);
}

int VFilterViewModel::IsFilterItem(VFilterNode node) const
{
    return node && m_items.contains(node) ? 1 : 0;
}

QList<VFilterItem *> VFilterViewModel::GetFilterItems() const
{
    // The display order, so that tooltips and resets follow what the user sees.
    QList<VFilterItem *> items;
    for (VFilterNode n = GetRootItem(); n; n = GetNextSiblingItem(n))
        if (VFilterItem *item = m_items.value(n, nullptr))
            items.append(item);
    return items;
}

int VFilterViewModel::IsApplied() const
{
    for (VFilterItem *item : GetFilterItems())
        if (item->IsApplied())
            return 1;
    return 0;
}

void VFilterViewModel::GetTooltip(QString &buffer) const
{
    for (VFilterItem *item : GetFilterItems())
        item->GetTooltip(buffer);
}

int VFilterViewModel::SetGridProperty(VFilterGrid *grid) const
{
    QSet<unsigned> filtered;
    QString tooltip;
    bool applied = false;
    for (VFilterItem *item : GetFilterItems()) {
        if (item->IsApplied()) {
            applied = true;
            // Id 0 names no column: such a filter still counts as applied but marks nothing. With
            // applied filters of ids 5 and 0 and an idle one of id 7, only column 5 is marked and
            // the result is 1.
            if (item->GetId())
                filtered.insert(item->GetId());
        }
        item->GetTooltip(tooltip);
    }
    if (grid) {
        // Every column is written, true or false, so marks left from an earlier state are cleared
        // as well.
        for (unsigned column : grid->GetColumnIds())
            grid->SetColumnFiltered(column, filtered.contains(column));
        grid->RowSetFilter(applied, tooltip);
    }
    return applied ? 1 : 0;
}

void VFilterViewModel::SendCommand(int command)
{
    if (m_site)
        m_site->OnCmdMsg(command, nullptr);
    else
        m_window->SendToParentFrame(command);
}

void VFilterViewModel::OnFilterChange()
{
    // While the update command is under way, a further change is dropped here instead of sending a
    // nested command.
    if (m_changeGuard)
        return;
    const bool editing = m_inPlace != nullptr;
    if (editing)
        m_window->EndEditMode();
    m_changeGuard = true;
    try {
        SendCommand(CmdFilterUpdate);
    } catch (...) {
        // The flag must be cleared on an exception too, or each later change would stop at the
        // test above.
        m_changeGuard = false;
        throw;
    }
    m_changeGuard = false;
    // The command may have closed the control, so m_inPlace is looked at again before edit mode
    // resumes.
    if (editing && m_inPlace)
        m_window->BeginEditMode();
}

void VFilterViewModel::OnFilterReset()
{
    if (m_resetGuard)
        return;
    // Blocks a second run while the items reset themselves. No update is sent from this method;
    // the reset branch of OnCmdMsg follows it with OnFilterChange.
    m_resetGuard = true;
    for (VFilterItem *item : GetFilterItems())
        item->OnFilterReset();
    m_resetGuard = false;
}

int VFilterViewModel::OnEditChanged(VFilterNode node)
{
    VFilterItem *item = GetFilterItem(node);
    // 0 means the item refuses the new value and the caller must put the old one back; a node
    // without an item accepts the edit.
    return item ? item->OnEditChanged(node) : 1;
}

int VFilterViewModel::OnButtonChanged(VFilterNode node)
{
    VFilterItem *item = GetFilterItem(node);
    return item ? item->OnButtonChanged(node) : 1;
}

// --- filter visibility ---

void VFilterViewModel::OnCmdShowHideFilters()
{
    try {
        // The dialog edits a copy, so m_status stays as it is when the dialog returns false.
        QList<VFilterStatusInfo> records = m_status;
        if (m_window->RunShowHideDialog(records))
            OnAskedChangeShowHideFiltersStatus(records);
    } catch (const VException &) {
        // The command ends without a message.
    }
}

void VFilterViewModel::OnAskedChangeShowHideFiltersStatus(const QList<VFilterStatusInfo> &records)
{
    // A list of its own keeps the records steady through the rebuild, even if the caller's list
    // changes meanwhile.
    const QList<VFilterStatusInfo> copy = records;
    // Hiding a filter drops its criteria: a hidden filter never narrows the
    // list, and one shown again starts empty.
    for (VFilterItem *item : GetFilterItems()) {
        item->ResetCriteria();
        item->SetView(nullptr, 0);
    }
    // Closes without committing: the criteria have just been reset, and a late commit would write
    // into them again.
    CloseControl();
    // Emptied before the nodes go, so that OnNodeDeleting has no items left to detach; the loop
    // above has done that already.
    m_items.clear();
    SetRedraw(false);
    DeleteAllItems();
    for (const VFilterStatusInfo &record : copy)
        if (record.visible && record.item)
            InsertTop(record);
    m_status = copy;
    SetRedraw(true);
    // Sent last, when the tree and m_status both show the new state, so a receiver that queries
    // the pane sees the finished result.
    SendCommand(CmdFiltersShown);
}

int VFilterViewModel::IsFilterItemVisible(const VFilterItem *item) const
{
    if (!item)
        return 0;
    // The record alone is not enough: the item must also be attached to a view, which the rebuild
    // takes away from hidden filters.
    for (const VFilterStatusInfo &record : m_status)
        if (record.item == item && record.visible && item->GetView())
            return 1;
    return 0;
}

void VFilterViewModel::AddStatusInfoToArray(VFilterItem *item, const QString &title, QList<VFilterStatusInfo> &records,
                                            int image, bool listed, bool visible, const QString &tooltipTitle)
{
    VFilterStatusInfo record;
    record.item = item;
    record.title = title.isEmpty() ? tooltipTitle : title;
    // Uses the title already settled above. An empty title with the tooltip title "Status" gives
    // "Status" for both; the title "Status" with a null tooltip title does too.
    record.tooltipTitle = tooltipTitle.isNull() ? record.title : tooltipTitle;
    record.image = image;
    record.listed = listed;
    record.visible = visible;
    records.append(record);
}

// --- commands ---

void VFilterViewModel::ExpandCommand(int id)
{
    VFilterNode node = GetCommandItem();
    if (!node)
        return;
    // The two "all" commands start from the top node, so they concern the filter that holds the
    // command node, not the other filters of the pane.
    if (id == CmdExpandAll || id == CmdCollapseAll)
        while (VFilterNode parent = GetParentItem(node))
            node = parent;
    Expand(node, id == CmdExpandAll || id == CmdExpandItem, true);
}

bool VFilterViewModel::OnCmdMsg(int id, VCmdUI *update)
{
    // A change or reset command that comes back while the pane sends it goes
    // on to the owner.
    if ((id == CmdFilterUpdate && m_changeGuard) || (id == CmdFilterReset && m_resetGuard))
        return false;
    // With a non-null update the caller asks only for the state of the command and nothing is run;
    // with null the command is carried out.
    switch (id) {
    case CmdFilterUpdate:
        if (update)
            update->Enable(true);
        else
            OnFilterChange();
        return true;
    case CmdFilterReset:
        if (update) {
            update->Enable(true);
        } else {
            OnFilterReset();
            // The reset comes first so that the update command finds the criteria already cleared.
            OnFilterChange();
        }
        return true;
    case CmdShowHideFilters:
        if (update)
            update->Enable(m_bShowHideFilters != 0);
        else if (m_bShowHideFilters)
            OnCmdShowHideFilters();
        return true;
    case CmdExpandAll:
    case CmdExpandItem:
    case CmdCollapseAll:
    case CmdCollapseItem:
        if (update) {
            const VFilterNode node = GetCommandItem();
            // The item commands need a node with children to act on, while the "all" commands are
            // enabled for any node because they climb to the top.
            const bool needsChild = id == CmdExpandItem || id == CmdCollapseItem;
            update->Enable(node && (!needsChild || ItemHasChildren(node)));
        } else {
            ExpandCommand(id);
        }
        return true;
    default:
        break;
    }
    // While a control is open it receives the remaining commands, and its answer is final: the
    // filter item is not asked even when the control declines.
    if (m_inPlace)
        return m_window->InPlaceCmdMsg(id, update);
    const VFilterNode node = GetCommandItem();
    VFilterItem *item = GetFilterItem(node);
    if (!item)
        return false;
    if (update)
        return item->OnItemCommandUpdate(node, unsigned(id), update) != 0;
    return item->OnItemCommand(node, unsigned(id)) != 0;
}

bool VFilterViewModel::MenuCmdMsg(VFilterNode node, int id, VCmdUI *update)
{
    VFilterItem *item = GetFilterItem(node);
    if (!item)
        return false;
    if (update) {
        // Unlike OnCmdMsg, an entry the item does not answer for is disabled here and still
        // reported as handled.
        if (!item->OnItemCommandUpdate(node, unsigned(id), update))
            update->Enable(false);
        return true;
    }
    return item->OnItemCommand(node, unsigned(id)) != 0;
}

void VFilterViewModel::DoCommandAction(VFilterNode node, QPoint screenPoint)
{
    const unsigned command = GetItemCommand(node);
    // Set for the whole action, since SetHotNode refuses to move the hot node while it is
    // non-zero.
    m_commandNode = node;
    if (VFilterItem *item = GetFilterItem(node)) {
        VMenuResource menu;
        // An item that loads a menu has it shown, unless OnItemCommandMenu returns 0, and gets the
        // chosen entry; a choice of 0 runs nothing. Without a menu the item gets the command
        // itself, and only if it declines does the command go to the owner.
        if (item->OnItemCommandLoadMenu(menu, command)) {
            if (item->OnItemCommandMenu(node, menu, screenPoint))
                if (const unsigned chosen = m_window->TrackMenu(menu, screenPoint, node))
                    item->OnItemCommand(node, chosen);
        } else if (!item->OnItemCommand(node, command)) {
            SendCommand(int(command));
        }
    }
    m_hot = 0;
    m_commandNode = 0;
    InvalidateItem(node);
}

// --- editing in place ---

void VFilterViewModel::CloseControl()
{
    if (!m_inPlace)
        return;
    // The text in the control is not read here; a caller that wants it kept must run
    // UpdateControlValue beforehand.
    m_window->EndEditMode();
    VFilterInPlace *control = m_inPlace;
    // Both members are cleared before the control is destroyed, so a call that comes back during
    // destruction finds no open control and does not close it twice.
    m_inPlace = nullptr;
    const VFilterNode node = m_inPlaceNode;
    m_inPlaceNode = 0;
    m_window->DestroyInPlace(control);
    InvalidateItem(node);
}

void VFilterViewModel::CreateControl(VFilterNode node, int force)
{
    // Commits and then closes whatever is open, even if the value was refused. With node 0 that is
    // the whole job, which OnKillFocus relies on.
    UpdateControlValue(0);
    CloseControl();
    if (!node)
        return;
    if (!m_window->HasFocus()) {
        // The focus handler opens the control for the selected node.
        m_window->SetFocus();
        return;
    }
    const VFilterNodeData *d = GetNodeData(node);
    // A plain node is opened only with force, the way label editing asks for it; fields and combos
    // open on selection alone.
    if (!d || !d->enable || (d->editType == EditPlain && !force))
        return;
    const int type = d->editType;
    const bool combo = type == EditCombo || type == EditComboList;
    const QStringList choices = combo ? GetComboBoxStrings(node) : QStringList();
    VFilterInPlace *control = m_window->CreateInPlace(node, type, choices);
    if (!control)
        return;
    if (combo) {
        // An EditCombo with no list entry selected (-1) holds free text, so its text is restored
        // instead. An EditComboList has no free text and takes the selection even when it is -1.
        if (d->comboSelection >= 0 || type == EditComboList)
            control->SetCurSel(d->comboSelection);
        else
            control->SetText(d->valueText);
    } else {
        control->SetText(type == EditField ? d->valueText : GetItemText(node));
    }
    // Recorded only after the control is filled: until then UpdateControlValue sees no control, so
    // notices raised by the filling cannot commit anything.
    m_inPlace = control;
    m_inPlaceNode = node;
    InvalidateItem(node);
    m_window->MoveInPlace(true, false);
    m_window->BeginEditMode();
}

int VFilterViewModel::UpdateControlValue(int force)
{
    const VFilterNode node = m_inPlaceNode;
    // Having nothing to commit counts as success. m_committing stops a second commit when an
    // item's handler moves the focus or the selection; Guard clears it on each way out, exceptions
    // included.
    if (m_committing || !m_inPlace || !node || !HasItemData(node) || !GetItemEnable(node))
        return 1;
    struct Guard {
        bool &flag;
        explicit Guard(bool &f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_committing);
    const int type = GetItemEditType(node);
    VFilterNodeData &d = Data(node);
    if (type == EditPlain) {
        const QString text = m_inPlace->GetText();
        VFilterItem *item = GetFilterItem(node);
        // A label is offered to the item before it is stored, so a refusal leaves nothing to undo.
        if (item && !item->OnEndLabelEdit(node, text))
            return 0;
        SetItemText(node, text);
    } else if (type == EditField) {
        const QString old = d.valueText;
        // The new value is stored before the item is asked, so the handler can read it from the
        // node. If "10" becomes "1x" and the item refuses, "10" is put back and 0 is returned.
        d.valueText = m_inPlace->GetText();
        d.comboSelection = -1;
        if (d.valueText == old && !force)
            return 1;
        if (!OnEditChanged(node)) {
            // The handler may have deleted the node, so it is looked up afresh instead of going
            // through d.
            if (HasItemData(node))
                Data(node).valueText = old;
            return 0;
        }
    } else {
        const QString oldText = d.valueText;
        const int oldSelection = d.comboSelection;
        d.valueText = m_inPlace->GetText();
        d.comboSelection = m_inPlace->GetCurSel();
        // Text and selection are both compared, because two list entries may share a text: moving
        // from entry 0 to entry 2 with equal labels is still a change. force reports even an
        // unchanged value.
        if (d.valueText == oldText && d.comboSelection == oldSelection && !force)
            return 1;
        if (!OnEditChanged(node)) {
            if (HasItemData(node)) {
                Data(node).valueText = oldText;
                Data(node).comboSelection = oldSelection;
            }
            return 0;
        }
    }
    InvalidateItem(node);
    return 1;
}

int VFilterViewModel::EditLabel(VFilterNode node)
{
    if (!node)
        return 0;
    // Selecting commits any edit in progress, and a refusal there ends the attempt.
    if (m_selected != node && !SelectItem(node))
        return 0;
    VFilterItem *item = GetFilterItem(node);
    if (!HasItemData(node) || (GetItemEditType(node) == EditPlain && item && item->OnBeginLabelEdit(node))) {
        CreateControl(node, 1);
        // CreateControl may return without a control, for instance when the window lacks focus and
        // is only asked to take it, so the outcome is checked.
        return m_inPlace != nullptr && m_inPlaceNode == node ? 1 : 0;
    }
    return 0;
}

bool VFilterViewModel::SelectItem(VFilterNode node)
{
    if (node == m_selected) {
        // Announced even without a change, so a view that has drifted can line up again.
        emit selectionSet(node);
        return true;
    }
    // The value being edited is committed before the selection moves; a
    // refusal keeps the selection where it is.
    if (!UpdateControlValue(0)) {
        // Announces the old node, so a view that has already moved its own selection goes back.
        emit selectionSet(m_selected);
        return false;
    }
    VFilterItemHost::SelectItem(node);
    // Follows the move of m_selected because, without focus, CreateControl only requests it and
    // OnSetFocus then opens the control for m_selected.
    CreateControl(node, 0);
    return true;
}

void VFilterViewModel::OnSetFocus()
{
    CreateControl(m_selected, 0);
}

void VFilterViewModel::OnKillFocus(bool inside)
{
    // Focus that stays inside the pane, or is lost while a commit runs, must not close the control
    // in use.
    if (!inside && !m_committing)
        CreateControl(0, 0);
}

bool VFilterViewModel::Validate(bool inside)
{
    if (inside || !m_inPlace)
        return true;
    m_window->EndEditMode();
    const int ok = UpdateControlValue(0);
    // The commit can close the control through an item's handler, so edit mode resumes only if one
    // is still open.
    if (m_inPlace)
        m_window->BeginEditMode();
    if (!ok)
        m_window->EditError();
    return ok != 0;
}

bool VFilterViewModel::CloseInPlaceFor(VFilterNode node)
{
    // True is returned only when a control on this very node was closed; its text is dropped, not
    // committed.
    if (!m_inPlace || m_inPlaceNode != node)
        return false;
    CloseControl();
    return true;
}

void VFilterViewModel::ReopenInPlace(VFilterNode node)
{
    CreateControl(node, 0);
}

void VFilterViewModel::SetItemEditType(VFilterNode node, int type)
{
    VFilterItemHost::SetItemEditType(node, type);
    // An open control suits the former type, so it is replaced at once. Without focus nothing is
    // opened here, and OnSetFocus does it later.
    if (node && node == m_selected && m_window->HasFocus())
        CreateControl(node, 0);
}

// --- input ---

void VFilterViewModel::ToggleButton(VFilterNode node)
{
    VFilterItem *item = GetFilterItem(node);
    // The item has first say: a non-zero answer means it has dealt with the press and the default
    // toggling is skipped.
    if (item && item->OnButtonPress(node))
        return;
    if (IsItemButtonType(node, ButtonCheck)) {
        const int old = GetCheck(node);
        // Any non-zero state turns to 0. A node in state 2 goes to 0, and back to 2, not 1, if the
        // item refuses.
        SetCheck(node, old ? 0 : 1);
        if (!OnButtonChanged(node))
            SetCheck(node, old);
    } else if (IsItemButtonType(node, ButtonRadio) && !GetRadioButton(node)) {
        // Keeps the node that was chosen before, so a refusal can restore it. If none was, no
        // other button can take the mark over, and the node's own check is cleared directly.
        const VFilterNode before = SetRadioButton(node, 0);
        if (!OnButtonChanged(node)) {
            if (before)
                SetRadioButton(before, 0);
            else
                Data(node).check = 0;
            InvalidateItem(node);
        }
    }
}

void VFilterViewModel::ClickButton(VFilterNode node)
{
    if (!node || !GetItemEnable(node))
        return;
    // A refused edit also cancels the click, so the button does not change while an invalid value
    // is pending.
    if (UpdateControlValue(0))
        ToggleButton(node);
    // Focus returns to the open control if it accepts it, otherwise to the pane.
    if (!(m_inPlace && m_window->FocusInPlace()))
        m_window->SetFocus();
}

bool VFilterViewModel::PressSpace()
{
    const VFilterNode node = m_selected;
    if (!node || !HasItemData(node) || !GetItemEnable(node))
        return false;
    ToggleButton(node);
    return true;
}

void VFilterViewModel::ClickNode(VFilterNode node, bool left, QPoint screenPoint)
{
    if (!node)
        return;
    // A non-left click on an enabled node that has a command runs the command and leaves the
    // selection alone.
    if (!left && HasItemData(node) && GetItemEnable(node) && GetItemCommand(node)) {
        DoCommandAction(node, screenPoint);
        return;
    }
    emit nodeClicked(node, left);
    if (node == m_selected) {
        VFilterItem *item = GetFilterItem(node);
        const bool label = !HasItemData(node) || GetItemEditType(node) == EditPlain;
        // A click on the node already selected starts label editing, provided the node is plain
        // and the item allows it; otherwise the control is opened without force.
        CreateControl(node, label && item && item->OnBeginLabelEdit(node) ? 1 : 0);
    } else {
        SelectItem(node);
    }
}

void VFilterViewModel::BeginDrag(VFilterNode node, bool left)
{
    emit nodeDragged(node, left);
    VFilterItem *item = GetFilterItem(node);
    // A filter's top node is not handed to the item for dragging; only the nodes beneath it are.
    if (item && node != item->GetRootItem())
        item->OnBeginDrag(node);
}

void VFilterViewModel::OnItemExpanded(VFilterNode node, bool expanded)
{
    if (!node)
        return;
    // Expands only on a real difference, so a notice that results from the host's own Expand does
    // not start another.
    if (IsExpanded(node) != expanded)
        Expand(node, expanded);
    VFilterItem *item = GetFilterItem(node);
    // With fewer than two images per item there is no separate expanded picture to switch to.
    if (!item || item->GetImagePerItem() < 2 || !ItemHasChildren(node))
        return;
    const int image = expanded ? item->GetImageExpandedNode(node) : item->GetImageCollapsedNode(node);
    if (image != GetItemImage(node))
        SetItemImage(node, image);
}

bool VFilterViewModel::SetHotNode(VFilterNode node)
{
    if (m_commandNode || node == m_hot)
        return false;
    const VFilterNode old = m_hot;
    m_hot = node;
    // Both nodes are redrawn: the old one to lose its highlight, the new one to gain it.
    InvalidateItem(old);
    InvalidateItem(node);
    return true;
}

int VFilterViewModel::DragOver(VFilterNode node, VDataObject &data)
{
    // Set before the null test, so that moving off the nodes passes 0 and takes the highlight
    // away.
    m_window->SetDropHighlight(node);
    if (!node)
        return 0;
    VFilterItem *item = GetFilterItem(node);
    return item ? item->OnDragOver(data, node) : 0;
}

int VFilterViewModel::Drop(VFilterNode node, VDataObject &data, int effect, int dropList)
{
    // The highlight goes before the item handles the drop, so it does not linger while the item
    // works or asks the user.
    m_window->SetDropHighlight(0);
    if (!node)
        return 0;
    VFilterItem *item = GetFilterItem(node);
    return item ? item->OnDropEx(data, effect, dropList, node) : 0;
}

void VFilterViewModel::DragLeave()
{
    m_window->SetDropHighlight(0);
}

int VFilterViewModel::AskDropEffect(int effects)
{
    return m_window->AskDropEffect(effects);
}

void VFilterViewModel::SetDropHighlight(VFilterNode node)
{
    m_window->SetDropHighlight(node);
}

void VFilterViewModel::SetFocus()
{
    m_window->SetFocus();
}

void VFilterViewModel::OnNodeDeleting(VFilterNode node)
{
    VFilterItemHost::OnNodeDeleting(node);
    // References to the node are dropped one by one, because a node number left behind would point
    // to nothing. An edit open on it is discarded without a commit.
    if (node == m_inPlaceNode)
        CloseControl();
    if (node == m_hot)
        m_hot = 0;
    if (node == m_commandNode)
        m_commandNode = 0;
    // take finds an entry only for a top node, so deleting a choice leaves its filter attached.
    if (VFilterItem *item = m_items.take(node))
        item->SetView(nullptr, 0);
}
