#pragma once
#include "dedezov_export.h"
#include "VFilterNodeData.h"
#include <QAbstractItemModel>
#include <QString>
#include <QtGlobal>
#include <memory>

// A node of the filter pane as the items see it: an opaque handle that only
// the pane interprets; 0 is no node.
using VFilterNode = quintptr;

struct VFilterHostNode;
class VDataObject;
class VFilterInPlace;
class VFilterItem;

// The tree of the filter pane as its items use it: root-level nodes are the
// items' top nodes, the others the choices and value fields the items build
// below them. Every node has a text, an item data value (the id of the record
// or choice it stands for) and, once a setter or an insertion gave it some,
// node data (VFilterNodeData): edit kind, button, check state, colours,
// command, value texts. Getters of a node without data answer the defaults;
// operations limited to one edit or button kind do nothing on other nodes.
//
// The tree is a Qt item model (one column), so that a view shows it; it
// holds no widget. The pane's protocol (filters, editing, commands) is
// VFilterViewModel's, which derives from it.
class DEDEZOV_EXPORT VFilterItemHost : public QAbstractItemModel {
    Q_OBJECT
public:
    // Text colours of nodes: 255 is red as the pane's colour value, -1 the
    // pane's own colour.
    static constexpr qint32 ColorApplied = 255;
    static constexpr qint32 ColorDefault = -1;
    // Insertion places: before every sibling, or after every sibling.
    static constexpr VFilterNode NodeFirst = VFilterNode(-2);
    static constexpr VFilterNode NodeLast = VFilterNode(-1);

    enum EditType { EditPlain = 0, EditField = 1, EditCombo = 2, EditComboList = 3 };
    enum ButtonType { ButtonNone = 0, ButtonCheck = 1, ButtonRadio = 2 };

    explicit VFilterItemHost(QObject *parent = nullptr);
    ~VFilterItemHost() override;

    // --- the protocol items call ---
    // The pane tells its site to reload its rows.
    virtual void OnFilterChange() = 0;
    // Whether the pane has a site window (the owner that reloads its rows).
    virtual bool HasSite() const = 0;
    // The pane's handling of a changed button: the node's item decides.
    virtual int OnButtonChanged(VFilterNode node) = 0;
    // Services of the window: the effect a drop takes out of those offered,
    // the drop highlight, the focus back to the pane.
    virtual int AskDropEffect(int effects) = 0;
    virtual void SetDropHighlight(VFilterNode node) = 0;
    virtual void SetFocus() = 0;
    // Hands a drag over (drop 0) or a drop (drop 1) on an item's node to the
    // pane's site; non-zero when the site takes it.
    virtual int RouteToSite(int drop, VFilterItem *item, qint32 itemData, VDataObject &data);
    // The wait cursor around long work on the records.
    virtual void BeginWait();
    virtual void EndWait();
    // Opens label editing on a node (commits the open control first).
    virtual int EditLabel(VFilterNode node) = 0;
    // Selects a node (null clears the selection); false when the open
    // in-place control refused to let the selection move.
    virtual bool SelectItem(VFilterNode node);
    // An item going away: the pane drops every reference to it.
    virtual void ForgetItem(VFilterItem *item);

    // --- nodes ---
    // parent 0 is the root level; after a sibling, NodeFirst or NodeLast.
    VFilterNode InsertItem(const QString &text, VFilterNode parent, qint32 data, int image, int button, int edit,
                           VFilterNode after = NodeLast);
    VFilterNode InsertItemCheckBox(const QString &text, VFilterNode parent, int check, qint32 data, int image,
                                   VFilterNode after = NodeLast);
    VFilterNode InsertItemRadioButton(const QString &text, VFilterNode parent, int selected, qint32 data, int image,
                                      VFilterNode after = NodeLast);
    VFilterNode InsertItemEdit(const QString &text, VFilterNode parent, const QString &value, qint32 data, int image,
                               VFilterNode after = NodeLast);
    VFilterNode InsertItemComboBox(const QString &text, VFilterNode parent, qint32 data, int image,
                                   VFilterNode after = NodeLast);
    VFilterNode InsertItemComboBoxList(const QString &text, VFilterNode parent, qint32 data, int image,
                                       VFilterNode after = NodeLast);
    // Deletes the node with its subtree (0 deletes every node).
    void DeleteItem(VFilterNode node);
    void DeleteAllItems() { DeleteItem(0); }

    QString GetItemText(VFilterNode node) const;
    void SetItemText(VFilterNode node, const QString &text);
    qint32 GetItemData(VFilterNode node) const;
    void SetItemData(VFilterNode node, qint32 data);
    VFilterNode GetRootItem() const; // first node of the root level
    VFilterNode GetChildItem(VFilterNode node) const; // node 0: the first root-level node
    VFilterNode GetNextSiblingItem(VFilterNode node) const;
    VFilterNode GetPrevSiblingItem(VFilterNode node) const;
    VFilterNode GetParentItem(VFilterNode node) const; // 0 for a root-level node
    bool ItemHasChildren(VFilterNode node) const;
    int GetCount() const;
    VFilterNode GetSelectedItem() const { return m_selected; }
    bool IsExpanded(VFilterNode node) const;
    // Expands or collapses a node, with every descendant when recursive.
    void Expand(VFilterNode node, bool expand, bool recursive = false);
    // Asks the window to scroll the node into view.
    void EnsureVisible(VFilterNode node);
    // The node on the path of texts from the root level, 0 when none.
    VFilterNode FindItem(const QStringList &path) const;

    // --- node data ---
    bool HasItemData(VFilterNode node) const;
    const VFilterNodeData *GetNodeData(VFilterNode node) const;
    int SetItemImage(VFilterNode node, int image);
    int GetItemImage(VFilterNode node) const;
    int SetItemExtraText(VFilterNode node, const QString &text);
    QString GetItemExtraText(VFilterNode node) const;
    void SetItemCommand(VFilterNode node, unsigned command);
    unsigned GetItemCommand(VFilterNode node) const;
    virtual int SetItemEnable(VFilterNode node, int enable, int recursive = 0);
    virtual int GetItemEnable(VFilterNode node) const;
    virtual void SetItemFont(VFilterNode node, const VFilterNodeFont &font);
    virtual int GetItemFont(VFilterNode node, VFilterNodeFont *font) const;
    virtual void SetItemBold(VFilterNode node, int bold);
    virtual int GetItemBold(VFilterNode node) const;
    virtual void SetItemColor(VFilterNode node, qint32 color);
    virtual qint32 GetItemColor(VFilterNode node) const;
    virtual void SetItemBackColor(VFilterNode node, qint32 color);
    virtual qint32 GetItemBackColor(VFilterNode node) const;
    void SetItemButtonType(VFilterNode node, int type, int state = 0);
    int GetItemButtonType(VFilterNode node) const;
    bool IsItemButtonType(VFilterNode node, int type) const { return GetItemButtonType(node) == type; }
    // Reopens the in-place control when the node is being edited.
    virtual void SetItemEditType(VFilterNode node, int type);
    int GetItemEditType(VFilterNode node) const;
    bool IsItemEditType(VFilterNode node, int type) const { return GetItemEditType(node) == type; }
    // Check boxes only.
    virtual int SetCheck(VFilterNode node, int state);
    virtual int GetCheck(VFilterNode node) const;
    // Selects the radio node in its group: the siblings of the node, or with
    // a scope every node below the scope. Returns the radio node that was
    // selected before (the last one cleared), 0 when none.
    virtual VFilterNode SetRadioButton(VFilterNode node, VFilterNode scope = 0);
    // Selects the child at that position among the children of parent
    // (0: the root level), counting every child.
    virtual VFilterNode SetRadioButtonIndex(VFilterNode parent, int index);
    virtual int GetRadioButton(VFilterNode node) const;
    // The selected radio child of parent and its index among the radio
    // children passed before it; false when there is none.
    virtual bool GetRadioButtonIndex(VFilterNode parent, int &index, VFilterNode &selected) const;
    // Edit fields only.
    void SetEditText(VFilterNode node, const QString &text);
    QString GetEditText(VFilterNode node) const;
    // Combo nodes (editable and drop-down lists).
    void SetComboBoxStrings(VFilterNode node, const QString &strings);
    QStringList GetComboBoxStrings(VFilterNode node) const;
    void SetComboBoxText(VFilterNode node, const QString &text); // editable combos only
    QString GetComboBoxText(VFilterNode node) const;              // editable combos only
    void SetComboBoxSelect(VFilterNode node, int index);
    int GetComboBoxSelected(VFilterNode node) const;
    // The entry at that index of choices separated by "\r"; empty beyond the last.
    static QString ComboEntry(const QString &strings, int index);
    // Stores the painted label width (the view does, for hit tests).
    void SetItemLabelWidth(VFilterNode node, int width);

    // --- model ---
    QModelIndex IndexOf(VFilterNode node) const;
    static VFilterNode NodeOf(const QModelIndex &index);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The node the in-place control edits, and the control; null when none.
    VFilterNode GetInPlaceNode() const { return m_inPlaceNode; }
    VFilterInPlace *GetInPlace() const { return m_inPlace; }

signals:
    // The window follows these: the selected node, a node expanded or
    // collapsed, a node to scroll into view, drawing suspended or resumed.
    void selectionSet(VFilterNode node);
    void expansionSet(VFilterNode node, bool expanded);
    void ensureVisibleRequested(VFilterNode node);
    void redrawSet(bool on);

protected:
    // Called for every node of a subtree about to be deleted.
    virtual void OnNodeDeleting(VFilterNode node);
    // The in-place control over a node whose choices change closes and
    // opens again: true when it was closed.
    virtual bool CloseInPlaceFor(VFilterNode node);
    virtual void ReopenInPlace(VFilterNode node);
    // Repaints the node's row.
    void InvalidateItem(VFilterNode node);
    // Node data of a node, created when missing.
    VFilterNodeData &Data(VFilterNode node);
    void SetRedraw(bool on);
    // Calls fn on every node below node (0: every node), breadth-first.
    template <typename Fn> void WalkBelow(VFilterNode node, Fn fn) const;

    VFilterNode m_selected = 0;
    VFilterNode m_inPlaceNode = 0;
    VFilterInPlace *m_inPlace = nullptr;

private:
    VFilterHostNode *Node(VFilterNode node) const;
    VFilterHostNode *ParentOrRoot(VFilterNode node) const;
    int RowOf(const VFilterHostNode *node) const;
    void DeleteSubtree(VFilterHostNode *node);

    std::unique_ptr<VFilterHostNode> m_root;
    int m_count = 0;
};

template <typename Fn> void VFilterItemHost::WalkBelow(VFilterNode node, Fn fn) const
{
    QList<VFilterNode> queue{node};
    for (qsizetype i = 0; i < queue.size(); ++i) {
        for (VFilterNode c = GetChildItem(queue[i]); c; c = GetNextSiblingItem(c)) {
            fn(c);
            if (ItemHasChildren(c))
                queue.append(c);
        }
    }
}
