/*
 * Keeps the tree in heap nodes linked by raw pointers under a hidden root, and serves the same
 * nodes as handles to items and as indexes to Qt views. Handle 0 stands for the root in lookups
 * and for no node elsewhere. Structural changes go through InsertItem and DeleteItem, which wrap
 * them in the model's begin and end calls and mark sibling rows stale for RowOf to renumber on
 * demand. Setters write the node data, then InvalidateItem turns the node into an index and
 * reports it changed. While an in-place control is open on a node, value getters read the control
 * instead of the stored value.
 */
#include "VFilterItemHost.h"
#include "VFilterInPlace.h"
#include "VFilterItemHost_p.h"
#include <QStringList>

VFilterInPlace::~VFilterInPlace() = default;

VFilterItemHost::VFilterItemHost(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<VFilterHostNode>())
{
}

VFilterItemHost::~VFilterItemHost()
{
    // Frees the nodes directly instead of through DeleteItem, so no row signals or OnNodeDeleting
    // calls go out during destruction.
    for (VFilterHostNode *c : m_root->children)
        DeleteSubtree(c);
    m_root->children.clear();
}

// A plain cast with no check: the handle must be a live node of this host, not 0, NodeFirst or
// NodeLast. Callers test for 0 first or use ParentOrRoot.
VFilterHostNode *VFilterItemHost::Node(VFilterNode node) const
{
    return reinterpret_cast<VFilterHostNode *>(node);
}

VFilterHostNode *VFilterItemHost::ParentOrRoot(VFilterNode node) const
{
    return node ? Node(node) : m_root.get();
}

// Relies on the internal pointer that IndexOf and index store, so the index must come from this
// model. An invalid index gives 0, which ParentOrRoot turns into the root.
VFilterNode VFilterItemHost::NodeOf(const QModelIndex &index)
{
    return index.isValid() ? VFilterNode(index.internalPointer()) : 0;
}

// Rows are cached and renumbered lazily, one pass over the siblings after a change, which keeps
// sibling walks linear. With rows 0, 1, 2, an insertion at the front leaves the old numbers stale
// until the next call makes them 0 to 3. Read the row through here, not from the field, and not
// for the root, since the parent is dereferenced.
int VFilterItemHost::RowOf(const VFilterHostNode *node) const
{
    VFilterHostNode *parent = node->parent;
    if (parent->rowsDirty) {
        int row = 0;
        for (VFilterHostNode *c : parent->children)
            c->row = row++;
        parent->rowsDirty = false;
    }
    return node->row;
}

int VFilterItemHost::RouteToSite(int, VFilterItem *, qint32, VDataObject &)
{
    return 0;
}

void VFilterItemHost::BeginWait() {}

void VFilterItemHost::EndWait() {}

// Both the old and the new row are repainted, but the signal goes out even when the selection
// stays the same, so the window can follow a repeated request.
bool VFilterItemHost::SelectItem(VFilterNode node)
{
    if (m_selected != node) {
        const VFilterNode old = m_selected;
        m_selected = node;
        InvalidateItem(old);
        InvalidateItem(node);
    }
    emit selectionSet(node);
    return true;
}

VFilterNode VFilterItemHost::InsertItem(const QString &text, VFilterNode parent, qint32 data, int image, int button,
                                        int edit, VFilterNode after)
{
    VFilterHostNode *p = ParentOrRoot(parent);
    auto &siblings = p->children;
    size_t pos = siblings.size();
    // The two markers are ruled out before Node is used, because they are not pointers.
    if (after == NodeFirst) {
        pos = 0;
    } else if (after != NodeLast) {
        // The sibling's own row, not a search: a list loads each record
        // after the one before.
        const VFilterHostNode *a = after ? Node(after) : nullptr;
        // A sibling handle of 0, or one under another parent, leaves pos at the end. A sibling at
        // row 2 of 5 gives pos 3.
        if (a && a->parent == p)
            pos = size_t(RowOf(a)) + 1;
    }
    // Must come before the list changes, as Qt requires; the parent's index is built from its own
    // row at this point.
    beginInsertRows(IndexOf(parent), int(pos), int(pos));
    auto *n = new VFilterHostNode;
    n->text = text;
    n->data = data;
    n->parent = p;
    n->hasData = true;
    n->d.image = image;
    n->d.buttonType = button;
    n->d.editType = edit;
    // An appended node knows its row at once and leaves its siblings' numbers alone, so loading in
    // order triggers no renumbering. An insertion further up shifts the later ones.
    if (pos == siblings.size()) {
        n->row = int(pos);
    } else {
        p->rowsDirty = true;
    }
    siblings.insert(siblings.begin() + qsizetype(pos), n);
    ++m_count;
    endInsertRows();
    return VFilterNode(n);
}

VFilterNode VFilterItemHost::InsertItemCheckBox(const QString &text, VFilterNode parent, int check, qint32 data,
                                                int image, VFilterNode after)
{
    const VFilterNode node = InsertItem(text, parent, data, image, ButtonCheck, EditPlain, after);
    // Goes through the virtual setter, after views have already been told of the row.
    if (check)
        SetCheck(node, check);
    return node;
}

VFilterNode VFilterItemHost::InsertItemRadioButton(const QString &text, VFilterNode parent, int selected, qint32 data,
                                                   int image, VFilterNode after)
{
    const VFilterNode node = InsertItem(text, parent, data, image, ButtonRadio, EditPlain, after);
    // Scope 0 takes the siblings as the group, so inserting a second selected radio node clears
    // the first.
    if (selected)
        SetRadioButton(node, 0);
    return node;
}

VFilterNode VFilterItemHost::InsertItemEdit(const QString &text, VFilterNode parent, const QString &value, qint32 data,
                                            int image, VFilterNode after)
{
    const VFilterNode node = InsertItem(text, parent, data, image, ButtonNone, EditField, after);
    if (!value.isEmpty())
        SetEditText(node, value);
    return node;
}

VFilterNode VFilterItemHost::InsertItemComboBox(const QString &text, VFilterNode parent, qint32 data, int image,
                                                VFilterNode after)
{
    return InsertItem(text, parent, data, image, ButtonNone, EditCombo, after);
}

VFilterNode VFilterItemHost::InsertItemComboBoxList(const QString &text, VFilterNode parent, qint32 data, int image,
                                                    VFilterNode after)
{
    return InsertItem(text, parent, data, image, ButtonNone, EditComboList, after);
}

// Frees the nodes and lowers the count by one for each, without touching the parent's list or the
// model signals. The caller must unlink the top node itself.
void VFilterItemHost::DeleteSubtree(VFilterHostNode *node)
{
    // A queue instead of recursion: filter trees can be deep.
    std::vector<VFilterHostNode *> pending{node};
    while (!pending.empty()) {
        VFilterHostNode *n = pending.back();
        pending.pop_back();
        // The children are copied out before the delete, since the node's own list goes with it.
        pending.insert(pending.end(), n->children.begin(), n->children.end());
        delete n;
        --m_count;
    }
}

// Clears the selection without emitting selectionSet. Without this, the next SelectItem would
// repaint the old node through a dangling handle.
void VFilterItemHost::OnNodeDeleting(VFilterNode node)
{
    if (m_selected == node)
        m_selected = 0;
}

void VFilterItemHost::ForgetItem(VFilterItem *) {}

void VFilterItemHost::DeleteItem(VFilterNode node)
{
    if (!node) {
        // Takes the last node each time, so no sibling moves up and no renumbering is needed.
        while (!m_root->children.empty())
            DeleteItem(VFilterNode(m_root->children.back()));
        return;
    }
    VFilterHostNode *n = Node(node);
    VFilterHostNode *p = n->parent;
    const int row = RowOf(n);
    // The notifications run while the subtree is still linked, because the walk and any override
    // need working parent and sibling lookups.
    OnNodeDeleting(node);
    WalkBelow(node, [this](VFilterNode c) { OnNodeDeleting(c); });
    beginRemoveRows(IndexOf(p == m_root.get() ? 0 : VFilterNode(p)), row, row);
    p->children.erase(p->children.begin() + row);
    // Removing the last sibling leaves the other rows correct; any other removal shifts those
    // after it.
    if (row < int(p->children.size()))
        p->rowsDirty = true;
    DeleteSubtree(n);
    endRemoveRows();
}

QString VFilterItemHost::GetItemText(VFilterNode node) const
{
    return node ? Node(node)->text : QString();
}

void VFilterItemHost::SetItemText(VFilterNode node, const QString &text)
{
    if (!node || Node(node)->text == text)
        return;
    Node(node)->text = text;
    InvalidateItem(node);
}

qint32 VFilterItemHost::GetItemData(VFilterNode node) const
{
    return node ? Node(node)->data : 0;
}

void VFilterItemHost::SetItemData(VFilterNode node, qint32 data)
{
    if (node)
        Node(node)->data = data;
}

VFilterNode VFilterItemHost::GetRootItem() const
{
    return GetChildItem(0);
}

VFilterNode VFilterItemHost::GetChildItem(VFilterNode node) const
{
    const VFilterHostNode *n = ParentOrRoot(node);
    return n->children.empty() ? 0 : VFilterNode(n->children.front());
}

// For row 2 of 3 siblings, 2 + 1 is not below 3, so the result is 0.
VFilterNode VFilterItemHost::GetNextSiblingItem(VFilterNode node) const
{
    if (!node)
        return 0;
    const VFilterHostNode *n = Node(node);
    const int row = RowOf(n);
    const auto &siblings = n->parent->children;
    return row + 1 < int(siblings.size()) ? VFilterNode(siblings[size_t(row) + 1]) : 0;
}

VFilterNode VFilterItemHost::GetPrevSiblingItem(VFilterNode node) const
{
    if (!node)
        return 0;
    const VFilterHostNode *n = Node(node);
    const int row = RowOf(n);
    return row > 0 ? VFilterNode(n->parent->children[size_t(row) - 1]) : 0;
}

VFilterNode VFilterItemHost::GetParentItem(VFilterNode node) const
{
    if (!node)
        return 0;
    const VFilterHostNode *p = Node(node)->parent;
    // The hidden root is reported as 0 and so stays out of the items' hands.
    return p == m_root.get() ? 0 : VFilterNode(p);
}

bool VFilterItemHost::ItemHasChildren(VFilterNode node) const
{
    return !ParentOrRoot(node)->children.empty();
}

int VFilterItemHost::GetCount() const
{
    return m_count;
}

bool VFilterItemHost::IsExpanded(VFilterNode node) const
{
    return node && Node(node)->expanded;
}

void VFilterItemHost::Expand(VFilterNode node, bool expand, bool recursive)
{
    // Nodes without children, or already in the wanted state, are skipped, so expansionSet reports
    // real changes.
    auto one = [this, expand](VFilterNode n) {
        if (!ItemHasChildren(n) || Node(n)->expanded == expand)
            return;
        Node(n)->expanded = expand;
        emit expansionSet(n, expand);
    };
    // Node 0 has no state of its own; with recursive set, it still reaches the whole tree through
    // the walk.
    if (node)
        one(node);
    if (recursive)
        WalkBelow(node, one);
}

void VFilterItemHost::EnsureVisible(VFilterNode node)
{
    // Ancestors are opened from the nearest outwards before the scroll request, as a node under a
    // collapsed parent has no row to show. The node's own expansion is unchanged.
    for (VFilterNode p = GetParentItem(node); p; p = GetParentItem(p))
        Expand(p, true);
    if (node)
        emit ensureVisibleRequested(node);
}

// Matches one text per level and takes the first of equal siblings. A miss at any level gives 0
// rather than the part found, and so does an empty path.
VFilterNode VFilterItemHost::FindItem(const QStringList &path) const
{
    VFilterNode node = 0;
    for (const QString &text : path) {
        VFilterNode c = GetChildItem(node);
        while (c && GetItemText(c) != text)
            c = GetNextSiblingItem(c);
        if (!c)
            return 0;
        node = c;
    }
    return node;
}

bool VFilterItemHost::HasItemData(VFilterNode node) const
{
    return node && Node(node)->hasData;
}

// The pointer refers into the node and is valid until that node is deleted. Null for node 0 or a
// node without data, which is what the getters turn into their defaults.
const VFilterNodeData *VFilterItemHost::GetNodeData(VFilterNode node) const
{
    return HasItemData(node) ? &Node(node)->d : nullptr;
}

// Marks the data as present even if the caller then stores a default value. The node must not be
// 0.
VFilterNodeData &VFilterItemHost::Data(VFilterNode node)
{
    VFilterHostNode *n = Node(node);
    n->hasData = true;
    return n->d;
}

void VFilterItemHost::InvalidateItem(VFilterNode node)
{
    if (!node)
        return;
    const QModelIndex index = IndexOf(node);
    emit dataChanged(index, index);
}

// Keeps no count of nested calls, so each false needs its own true from the same caller.
void VFilterItemHost::SetRedraw(bool on)
{
    emit redrawSet(on);
}

int VFilterItemHost::SetItemImage(VFilterNode node, int image)
{
    if (!node)
        return 0;
    Data(node).image = image;
    InvalidateItem(node);
    return 1;
}

int VFilterItemHost::GetItemImage(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->image : -1;
}

int VFilterItemHost::SetItemExtraText(VFilterNode node, const QString &text)
{
    if (!node)
        return 0;
    // Loading sets every record's text, mostly none: a repaint only for a change.
    if (HasItemData(node) && Node(node)->d.extraText == text)
        return 1;
    Data(node).extraText = text;
    InvalidateItem(node);
    return 1;
}

QString VFilterItemHost::GetItemExtraText(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->extraText : QString();
}

void VFilterItemHost::SetItemCommand(VFilterNode node, unsigned command)
{
    if (!node)
        return;
    Data(node).command = command;
    InvalidateItem(node);
}

unsigned VFilterItemHost::GetItemCommand(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->command : 0;
}

int VFilterItemHost::SetItemEnable(VFilterNode node, int enable, int recursive)
{
    if (!node)
        return 0;
    SetRedraw(false);
    // WalkBelow leaves out its starting node, so this one is set separately. The redraw pair
    // groups the repaints of a large subtree.
    Data(node).enable = enable;
    InvalidateItem(node);
    if (recursive)
        WalkBelow(node, [this, enable](VFilterNode c) {
            Data(c).enable = enable;
            InvalidateItem(c);
        });
    SetRedraw(true);
    return 1;
}

int VFilterItemHost::GetItemEnable(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->enable : 0;
}

void VFilterItemHost::SetItemFont(VFilterNode node, const VFilterNodeFont &font)
{
    // The comparison counts only when the node has data; otherwise the font is stored even if it
    // equals the default, and the node gains data.
    if (!node || (HasItemData(node) && Node(node)->d.font == font))
        return;
    Data(node).font = font;
    InvalidateItem(node);
}

// An empty face means the node has no font of its own: the result is 0 and the output is left
// untouched. A null output pointer just asks whether there is one.
int VFilterItemHost::GetItemFont(VFilterNode node, VFilterNodeFont *font) const
{
    const VFilterNodeData *d = GetNodeData(node);
    if (!d || d->font.face.isEmpty())
        return 0;
    if (font)
        *font = d->font;
    return 1;
}

void VFilterItemHost::SetItemBold(VFilterNode node, int bold)
{
    if (!node)
        return;
    // Bold sits on the node itself, so setting it does not give the node data.
    Node(node)->bold = bold != 0;
    InvalidateItem(node);
}

int VFilterItemHost::GetItemBold(VFilterNode node) const
{
    return node && Node(node)->bold ? 1 : 0;
}

void VFilterItemHost::SetItemColor(VFilterNode node, qint32 color)
{
    if (!node || (HasItemData(node) && Node(node)->d.textColor == color))
        return;
    Data(node).textColor = color;
    InvalidateItem(node);
}

qint32 VFilterItemHost::GetItemColor(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->textColor : -1;
}

void VFilterItemHost::SetItemBackColor(VFilterNode node, qint32 color)
{
    if (!node || (HasItemData(node) && Node(node)->d.backColor == color))
        return;
    Data(node).backColor = color;
    InvalidateItem(node);
}

qint32 VFilterItemHost::GetItemBackColor(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->backColor : -1;
}

// The state replaces the check value too, so changing the type with the default argument unchecks
// the node. A radio node set this way does not clear its siblings; SetRadioButton does.
void VFilterItemHost::SetItemButtonType(VFilterNode node, int type, int state)
{
    if (!node)
        return;
    VFilterNodeData &d = Data(node);
    d.buttonType = type;
    d.check = state;
    InvalidateItem(node);
}

int VFilterItemHost::GetItemButtonType(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->buttonType : ButtonNone;
}

void VFilterItemHost::SetItemEditType(VFilterNode node, int type)
{
    if (!node)
        return;
    Data(node).editType = type;
    InvalidateItem(node);
}

int VFilterItemHost::GetItemEditType(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d ? d->editType : EditPlain;
}

// Returns 1 for a check box even when the state was already set, and 0 for other nodes.
// OnButtonChanged is not called from here.
int VFilterItemHost::SetCheck(VFilterNode node, int state)
{
    if (!IsItemButtonType(node, ButtonCheck))
        return 0;
    VFilterNodeData &d = Data(node);
    if (d.check != state) {
        d.check = state;
        InvalidateItem(node);
    }
    return 1;
}

int VFilterItemHost::GetCheck(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    // Check boxes and radio nodes share one check field, so the kind is tested to keep one from
    // being read as the other.
    return d && d->buttonType == ButtonCheck ? d->check : 0;
}

// With A, B and C in a group and B selected, choosing C clears B, sets C and returns B. If the
// node is not a radio node of the group, the others are still cleared and none is set.
VFilterNode VFilterItemHost::SetRadioButton(VFilterNode node, VFilterNode scope)
{
    QList<VFilterNode> group;
    if (scope) {
        WalkBelow(scope, [&group](VFilterNode c) { group.append(c); });
    } else {
        for (VFilterNode c = GetChildItem(GetParentItem(node)); c; c = GetNextSiblingItem(c))
            group.append(c);
    }
    SetRedraw(false);
    VFilterNode before = 0;
    for (VFilterNode c : group) {
        if (!IsItemButtonType(c, ButtonRadio))
            continue;
        VFilterNodeData &d = Data(c);
        if (c == node) {
            if (!d.check) {
                d.check = 1;
                InvalidateItem(c);
            }
        } else if (d.check) {
            d.check = 0;
            InvalidateItem(c);
            before = c;
        }
    }
    SetRedraw(true);
    return before;
}

// The position counts children of every kind: with a check box followed by two radio nodes, index
// 2 selects the second radio node. An index that matches no radio child, such as -1, clears them
// all.
VFilterNode VFilterItemHost::SetRadioButtonIndex(VFilterNode parent, int index)
{
    SetRedraw(false);
    VFilterNode before = 0;
    int position = 0;
    for (VFilterNode c = GetChildItem(parent); c; c = GetNextSiblingItem(c), ++position) {
        if (!IsItemButtonType(c, ButtonRadio))
            continue;
        VFilterNodeData &d = Data(c);
        const int want = position == index ? 1 : 0;
        if (!want && d.check)
            before = c;
        if (d.check != want) {
            d.check = want;
            InvalidateItem(c);
        }
    }
    SetRedraw(true);
    return before;
}

int VFilterItemHost::GetRadioButton(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    return d && d->buttonType == ButtonRadio ? d->check : 0;
}

// Counts radio children alone, unlike SetRadioButtonIndex: the second radio node after a check box
// is 1 here and 2 there. On false, index holds the number of radio children and selected is 0.
bool VFilterItemHost::GetRadioButtonIndex(VFilterNode parent, int &index, VFilterNode &selected) const
{
    index = 0;
    selected = 0;
    for (VFilterNode c = GetChildItem(parent); c; c = GetNextSiblingItem(c)) {
        if (!IsItemButtonType(c, ButtonRadio))
            continue;
        if (GetRadioButton(c)) {
            selected = c;
            return true;
        }
        ++index;
    }
    return false;
}

// For "Red\rGreen", index 1 gives "Green" and index 2 an empty text. Negative indexes, used for no
// selection, are also empty.
QString VFilterItemHost::ComboEntry(const QString &strings, int index)
{
    if (index < 0)
        return {};
    const QStringList entries = strings.split(QLatin1Char('\r'));
    return index < entries.size() ? entries[index] : QString();
}

void VFilterItemHost::SetEditText(VFilterNode node, const QString &text)
{
    if (!IsItemEditType(node, EditField))
        return;
    // The open control is updated along with the stored value, because GetEditText reads the
    // control while it is open.
    if (m_inPlace && m_inPlaceNode == node)
        m_inPlace->SetText(text);
    Data(node).valueText = text;
    InvalidateItem(node);
}

QString VFilterItemHost::GetEditText(VFilterNode node) const
{
    if (!IsItemEditType(node, EditField))
        return {};
    if (m_inPlace && m_inPlaceNode == node)
        return m_inPlace->GetText();
    // No test for 0 or missing data is needed: such nodes answer EditPlain and have already
    // returned.
    return Node(node)->d.valueText;
}

static bool isCombo(int type)
{
    return type == VFilterItemHost::EditCombo || type == VFilterItemHost::EditComboList;
}

void VFilterItemHost::SetComboBoxStrings(VFilterNode node, const QString &strings)
{
    if (!isCombo(GetItemEditType(node)))
        return;
    // The control is closed before the choices change and reopened once they are stored, so it
    // starts from the new list.
    const bool reopen = m_inPlace && m_inPlaceNode == node && CloseInPlaceFor(node);
    VFilterNodeData &d = Data(node);
    d.comboStrings = strings;
    // The selected index is kept and its text looked up again: index 2 with a new list "X\rY"
    // leaves an empty text. Without a selection, typed text survives.
    if (d.comboSelection >= 0)
        d.valueText = ComboEntry(strings, d.comboSelection);
    InvalidateItem(node);
    if (reopen)
        ReopenInPlace(node);
}

QStringList VFilterItemHost::GetComboBoxStrings(VFilterNode node) const
{
    const VFilterNodeData *d = GetNodeData(node);
    // Splitting an empty string would give one empty entry, so no choices are answered as an empty
    // list.
    if (!d || d->comboStrings.isEmpty())
        return {};
    return d->comboStrings.split(QLatin1Char('\r'));
}

void VFilterItemHost::SetComboBoxText(VFilterNode node, const QString &text)
{
    if (!IsItemEditType(node, EditCombo))
        return;
    if (m_inPlace && m_inPlaceNode == node)
        m_inPlace->SetText(text);
    VFilterNodeData &d = Data(node);
    d.valueText = text;
    // Typed text drops the selection, even if it equals an entry; otherwise GetComboBoxText would
    // return the selected entry instead.
    d.comboSelection = -1;
    InvalidateItem(node);
}

QString VFilterItemHost::GetComboBoxText(VFilterNode node) const
{
    if (!IsItemEditType(node, EditCombo))
        return {};
    if (m_inPlace && m_inPlaceNode == node)
        return m_inPlace->GetText();
    const VFilterNodeData &d = Node(node)->d;
    return d.comboSelection >= 0 ? ComboEntry(d.comboStrings, d.comboSelection) : d.valueText;
}

// A negative index clears both selection and text. An index beyond the last entry is stored as
// given, with an empty text.
void VFilterItemHost::SetComboBoxSelect(VFilterNode node, int index)
{
    if (!isCombo(GetItemEditType(node)))
        return;
    if (m_inPlace && m_inPlaceNode == node)
        m_inPlace->SetCurSel(index);
    VFilterNodeData &d = Data(node);
    d.comboSelection = index;
    d.valueText = index < 0 ? QString() : ComboEntry(d.comboStrings, index);
    InvalidateItem(node);
}

int VFilterItemHost::GetComboBoxSelected(VFilterNode node) const
{
    if (!isCombo(GetItemEditType(node)))
        return -1;
    if (m_inPlace && m_inPlaceNode == node)
        return m_inPlace->GetCurSel();
    return Node(node)->d.comboSelection;
}

// Changes no content, so it reports nothing; a dataChanged here would ask for another paint from
// within painting.
void VFilterItemHost::SetItemLabelWidth(VFilterNode node, int width)
{
    if (HasItemData(node))
        Node(node)->d.labelWidth = width;
}

// With no control to close, false makes SetComboBoxStrings skip the reopening.
bool VFilterItemHost::CloseInPlaceFor(VFilterNode)
{
    return false;
}

void VFilterItemHost::ReopenInPlace(VFilterNode) {}

QModelIndex VFilterItemHost::IndexOf(VFilterNode node) const
{
    if (!node)
        return {};
    return createIndex(RowOf(Node(node)), 0, Node(node));
}

QModelIndex VFilterItemHost::index(int row, int column, const QModelIndex &parent) const
{
    const VFilterHostNode *p = ParentOrRoot(NodeOf(parent));
    if (column != 0 || row < 0 || row >= int(p->children.size()))
        return {};
    return createIndex(row, 0, p->children[size_t(row)]);
}

QModelIndex VFilterItemHost::parent(const QModelIndex &child) const
{
    // A root-level child yields handle 0 and so an invalid index, which is how Qt expects a
    // top-level parent.
    return IndexOf(GetParentItem(NodeOf(child)));
}

int VFilterItemHost::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention, children hang below column 0.
    if (parent.column() > 0)
        return 0;
    return int(ParentOrRoot(NodeOf(parent))->children.size());
}

int VFilterItemHost::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant VFilterItemHost::data(const QModelIndex &index, int role) const
{
    // Both roles give the node's label; values of edit and combo nodes are read through their own
    // getters.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return GetItemText(NodeOf(index));
}

// Does not look at SetItemEnable's state: a node disabled there stays enabled and selectable for
// Qt.
Qt::ItemFlags VFilterItemHost::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
