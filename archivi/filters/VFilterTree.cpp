/*
 * Runs a tree of choices in which each node carries an id and the criteria hold the chosen ids.
 * One flag selects between check boxes, where several ids may be set, and radio buttons, where a
 * new choice replaces the last. User input reaches OnButtonChanged, which updates the criteria,
 * recolours the tree and then reports the change; LoadData goes from the criteria back to the
 * nodes. SetTreeItemColor also keeps m_hChosen, which the tooltip reads, and refreshes the search
 * field.
 */
#include "VFilterTree.h"
#include "VArchive.h"
#include "VClipboard.h"
#include "VCmdUI.h"
#include "VDataSource.h"
#include "VFilterControlFactory.h"
#include "VFilterNodes_p.h"
#include "VFilterStrings_p.h"
#include "VPrompt.h"
#include "VRegisteredNames.h"
#include <QSet>

VFilterTree::VFilterTree() = default;
VFilterTree::~VFilterTree() = default;

VFilterItemData *VFilterTree::NewFilterData()
{
    return new VFilterTreeData;
}

void VFilterTree::SetClipFormat(const QString &name)
{
    m_nClipFormat = quint16(VRegisterClipboardFormat(name));
}

QObject *VFilterTree::CreateControl()
{
    return VFilterCreateControl(*this, VFilterControlKind::Tree);
}

VFilterNode VFilterTree::InsertItem(const QString &text, VFilterNode parent, int check, qint32 data, int image,
                                    VFilterNode after)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return 0;
    if (m_bRadioButton)
        return view->InsertItemRadioButton(text, parent, check, data, image, after);
    return view->InsertItemCheckBox(text, parent, check, data, image, after);
}

// Accepts every node. OnButtonChanged asks here before it stores an id: a 0 would stop a radio
// choice before the criteria change, while with check boxes it would refuse just that one node.
int VFilterTree::OnCheckSelect(VFilterNode, qint32)
{
    return 1;
}

void VFilterTree::OnCreate()
{
    m_hChosen = 0;
    m_hSearch = 0;
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    if (m_bRadioButton)
        view->SetItemButtonType(GetRootItem(), VFilterItemHost::ButtonNone);
    // The top node doubles as the search field. Only in this case does OnCreate load the data
    // itself.
    if (m_bEditText) {
        m_hSearch = GetRootItem();
        view->SetItemEditType(m_hSearch, VFilterItemHost::EditField);
        LoadData();
    }
}

void VFilterTree::LoadData()
{
    VFilterItemHost *view = GetView();
    const VFilterNode top = GetRootItem();
    if (!view || !top)
        return;
    VFilterTreeData *data = GetFilterData();
    // Depth-first from the top node, children taken last first.
    QList<VFilterNode> stack{top};
    while (!stack.isEmpty()) {
        const VFilterNode node = stack.takeLast();
        const bool chosen = data->Get(view->GetItemData(node));
        if (m_bRadioButton) {
            if (chosen) {
                view->SetRadioButton(node, top);
                // One radio choice is enough, so the walk ends here. If siblings A and B both
                // carry the chosen id, B gets the button, because the stack gives back the last
                // one first.
                break;
            }
        } else {
            view->SetCheck(node, chosen ? 1 : 0);
        }
        for (VFilterNode c = view->GetChildItem(node); c; c = view->GetNextSiblingItem(c))
            stack.append(c);
    }
    SetTreeItemColor();
}

int VFilterTree::OnButtonChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return 0;
    VFilterTreeData *data = GetFilterData();
    if (m_bRadioButton) {
        const qint32 id = view->GetItemData(node);
        if (!OnCheckSelect(node, id))
            return 0;
        // Reset comes first so that the criteria hold just the new id.
        data->Reset();
        data->Set(id);
    } else {
        // The clicked node's state spreads over its whole branch: ticking a node with id 3 whose
        // children are 7 and 9 stores 3, 7 and 9 if none is refused.
        const int state = view->GetCheck(node);
        QList<VFilterNode> stack{node};
        while (!stack.isEmpty()) {
            const VFilterNode n = stack.takeLast();
            const qint32 id = view->GetItemData(n);
            if (OnCheckSelect(n, id)) {
                if (state)
                    data->Set(id);
                else
                    data->Remove(id);
                view->SetCheck(n, state);
            } else {
                // A refused node is shown unticked, but its children are still visited and asked
                // in turn.
                view->SetCheck(n, 0);
            }
            for (VFilterNode c = view->GetChildItem(n); c; c = view->GetNextSiblingItem(c))
                stack.append(c);
        }
    }
    // Colouring runs before the notification, so m_hChosen is already up to date when
    // OnFilterChange is called.
    SetTreeItemColor();
    OnFilterChange();
    return 1;
}

// Handles radio mode only. Pressing the button that is already set returns 1 without reporting a
// change.
int VFilterTree::OnButtonPress(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!m_bRadioButton || !view || !node)
        return 0;
    if (view->GetRadioButton(node))
        return 1;
    const VFilterNode top = GetRootItem();
    // The button moves first and the former node is remembered, so that a refusal from
    // OnButtonChanged can put it back.
    const VFilterNode before = view->SetRadioButton(node, top);
    if (!view->OnButtonChanged(node) && before)
        view->SetRadioButton(before, top);
    return 1;
}

void VFilterTree::SetTreeItemColor()
{
    m_hChosen = 0;
    VFilterItemHost *view = GetView();
    const VFilterNode top = GetRootItem();
    if (!view || !top)
        return;
    QList<VFilterNode> marked;
    if (!m_bRadioButton && view->GetCheck(top))
        marked.append(top);
    else
        view->SetItemColor(top, VFilterItemHost::ColorDefault);
    QList<VFilterNode> queue{top};
    // Walks by index because the queue grows inside the loop as nodes with children are found.
    for (qsizetype i = 0; i < queue.size(); ++i)
        for (VFilterNode c = view->GetChildItem(queue[i]); c; c = view->GetNextSiblingItem(c)) {
            const bool on = m_bRadioButton ? view->GetRadioButton(c) != 0 : view->GetCheck(c) != 0;
            if (on)
                marked.append(c);
            else
                view->SetItemColor(c, VFilterItemHost::ColorDefault);
            if (view->ItemHasChildren(c))
                queue.append(c);
        }
    // Exactly one marked node becomes the chosen one. With none, or with two or more, m_hChosen
    // stays 0 and the tooltip uses a general text.
    if (marked.size() == 1)
        m_hChosen = marked.first();
    if (marked.isEmpty() && m_bRadioButton) {
        // Radio mode always has a choice; an empty tree has none to take.
        if (const VFilterNode first = view->GetChildItem(top))
            OnButtonPress(first);
        // The press above goes through the usual choice path, so this pass stops without colouring
        // or filling the search field.
        return;
    }
    QSet<VFilterNode> red;
    for (VFilterNode n : std::as_const(marked))
        for (VFilterNode a = n; a && !red.contains(a); a = view->GetParentItem(a)) {
            if (m_bRadioButton && a == top)
                break;
            view->SetItemColor(a, VFilterItemHost::ColorApplied);
            red.insert(a);
        }
    LoadEditText();
}

// Works from the criteria, not from the ticks: one matching node gives its own text, two or more
// give string 15421, and none leaves the field empty.
void VFilterTree::LoadEditText()
{
    VFilterItemHost *view = GetView();
    if (!view || !m_hSearch)
        return;
    VFilterTreeData *data = GetFilterData();
    QString text;
    if (!data->IsEmpty()) {
        int found = 0;
        WalkNodes([&](VFilterNode n) {
            if (data->Get(view->GetItemData(n))) {
                if (++found == 1)
                    text = view->GetItemText(n);
            }
            return false;
        });
        if (found >= 2)
            text = VFilterString(15421);
    }
    view->SetEditText(m_hSearch, text);
}

int VFilterTree::OnEditChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    if (!view || !node || node != m_hSearch)
        return 1;
    const QString text = view->GetEditText(node);
    VFilterTreeData *data = GetFilterData();
    if (text.isEmpty()) {
        // An empty text clears check box criteria; in radio mode it changes nothing, as a choice
        // must remain.
        if (!m_bRadioButton) {
            data->Reset();
            LoadData();
            OnFilterChange();
        }
        return 1;
    }
    const VFilterNode found = FindEditText(text);
    // Without a match the criteria stay as they are, and 0 tells the caller that the text was
    // refused.
    if (!found) {
        VPrompt::Current().MessageBox(VFilterString(15422), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    if (m_bRadioButton) {
        view->SetRadioButton(found, GetRootItem());
    } else {
        // The found node replaces the earlier choice. LoadData after Reset unticks the old nodes,
        // and the tick must be set before OnButtonChanged, which reads the node's state to decide
        // between adding and removing ids.
        data->Reset();
        LoadData();
        view->SetCheck(found, 1);
    }
    OnButtonChanged(found);
    return 1;
}

// Returns the first match in display order, or 0. The top node itself is not searched, as it may
// be the search field.
VFilterNode VFilterTree::FindEditText(const QString &text)
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return 0;
    VTextSearch search;
    search.SetText(text);
    // Pre-order walk with a stack of pending nodes instead of recursion.
    QList<VFilterNode> pending;
    for (VFilterNode c = view->GetChildItem(GetRootItem()); c; c = view->GetNextSiblingItem(c))
        pending.prepend(c);
    while (!pending.isEmpty()) {
        const VFilterNode node = pending.takeLast();
        if (search.Find(view->GetItemText(node)))
            return node;
        QList<VFilterNode> children;
        // Prepending makes takeLast return the first child next. With A, B and C pending as C, B,
        // A, node A is taken, and its children a1 and a2 make the list C, B, a2, a1, so a1
        // follows.
        for (VFilterNode c = view->GetChildItem(node); c; c = view->GetNextSiblingItem(c))
            children.prepend(c);
        pending += children;
    }
    return 0;
}

// Radio mode ignores a reset because it always keeps one choice.
void VFilterTree::OnFilterReset()
{
    if (!m_bRadioButton)
        VFilterItem::OnFilterReset();
}

void VFilterTree::GetTooltip(QString &buffer)
{
    if (!GetRootItem() || GetFilterData()->IsEmpty())
        return;
    VFilterItem::GetTooltip(buffer);
    // Without a view there are no node texts to show, so a fixed string stands for the choice.
    if (!GetView())
        buffer += VFilterString(15419);
    else if (m_hChosen)
        buffer += GetView()->GetItemText(m_hChosen);
    else
        buffer += VFilterString(15420);
}

void VFilterTree::SerializeItem(VDataSource &source, qint32 id)
{
    source.GetArchive() << qint32(1) << id;
}

void VFilterTree::OnBeginDrag(VFilterNode node)
{
    // Dragging needs a format set through SetClipFormat. The id is looked up when the record is
    // written, from the captured node.
    if (m_nClipFormat && node)
        VFilterDragRecord(m_nClipFormat, [this, node](VDataSource &source) { SerializeItem(source, GetIdItem(node)); });
}

int VFilterTree::OnItemCommand(VFilterNode node, unsigned command)
{
    VFilterItemHost *view = GetView();
    // The first two commands act on the whole tree and the other two on the given node; in each
    // pair the lower number expands and the higher one collapses.
    switch (command) {
    case 49113:
    case 49115:
        if (view)
            view->Expand(GetRootItem(), command == 49113, true);
        return 1;
    case 49114:
    case 49116:
        if (view && node)
            view->Expand(node, command == 49114, true);
        return 1;
    default:
        return VFilterItem::OnItemCommand(node, command);
    }
}

int VFilterTree::OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update)
{
    switch (command) {
    case 49113:
    case 49115:
        update->Enable(true);
        return 1;
    case 49114:
    case 49116:
        // The node commands are enabled only for a node that has children; those for the whole
        // tree are always enabled.
        update->Enable(GetView() && node && GetView()->ItemHasChildren(node));
        return 1;
    default:
        return VFilterItem::OnItemCommandUpdate(node, command, update);
    }
}
