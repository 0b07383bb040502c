#pragma once
#include "dedezov_export.h"
#include "VFilterItemHost.h"
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;
class QPoint;
class VCmdUI;
class VDataObject;
class VFilterItemData;
class VFilterSinkChange;
class VMenuResource;

// A filter of the filter pane: its top node with the nodes it builds below,
// and the criteria object that holds what the user chose. Every kind derives
// from it and from VFilterItemData for its criteria.
//
// The pane (VFilterItemHost) sets view, id and top node when it shows the
// item and then calls OnCreate; it clears them when it hides the item. A
// filter that is not shown never counts as applied.
class DEDEZOV_EXPORT VFilterItem {
public:
    VFilterItem();
    VFilterItem(const VFilterItem &) = delete;
    VFilterItem &operator=(const VFilterItem &) = delete;
    virtual ~VFilterItem();

    // Texts of choice lists: the no-value entry and the empty entry.
    static QString s_lpszNull();
    static QString s_lpszEmpty();

    // The value dialog of the kind wrapped for a command bar; null when the
    // kind cannot be placed in one. The widget library provides the dialogs.
    virtual QObject *CreateControl();
    virtual int IsApplied();
    // Appends the item's part of the pane's tooltip: a line "title: " that
    // kinds complete with their value text.
    virtual void GetTooltip(QString &buffer);
    virtual QString GetTitle() const;
    // Resets the criteria alone (created if needed): no reload, no sink.
    void ResetCriteria();
    // Resets the criteria (created if needed), reloads the nodes, tells the sink.
    virtual void OnFilterReset();
    // Called by the pane right after it inserted the top node.
    virtual void OnCreate();
    // Kinds call it after the user changed the value: the pane reloads its
    // owner's rows, then the sink is told.
    virtual void OnFilterChange();
    // A press on a node's button before the pane toggles it: non-zero when
    // the item handled the press itself.
    virtual int OnButtonPress(VFilterNode node);
    // Drags and drops over a node; the base routes them to the pane's site.
    // The answer is the drop effect (VClipboard::DROPEFFECT_*).
    virtual int OnDragOver(VDataObject &data, VFilterNode node);
    virtual int OnDropEx(VDataObject &data, VFilterNode node);
    virtual int OnDropEx(VDataObject &data, int effect, int dropList, VFilterNode node);
    virtual void OnBeginDrag(VFilterNode node);
    // A value committed in an edit-field or combo node, a changed button:
    // 0 refuses it and the pane puts the former value back.
    virtual int OnEditChanged(VFilterNode node);
    virtual int OnButtonChanged(VFilterNode node);
    virtual int OnBeginLabelEdit(VFilterNode node);
    virtual int OnEndLabelEdit(VFilterNode node, const QString &text);
    // Node commands: run (non-zero when handled), the menu about to be shown
    // (0 shows none), the state of a command (non-zero when handled), and
    // the node menu of a command (false when the command has none).
    virtual int OnItemCommand(VFilterNode node, unsigned command);
    virtual int OnItemCommandMenu(VFilterNode node, VMenuResource &menu, QPoint &point);
    virtual int OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update);
    virtual bool OnItemCommandLoadMenu(VMenuResource &menu, unsigned command);
    virtual QString ItemExtraText(VFilterNode node);
    // The top node's text turns red while its check box is on.
    virtual void SetTreeItemColor();
    // Copies the criteria into the nodes.
    virtual void LoadData();

    virtual int GetImageCollapsed(qint32 itemData);
    virtual int GetImageExpanded(qint32 itemData);
    virtual int GetImageLeaf(qint32 itemData);
    int GetImageCollapsedNode(VFilterNode node);
    int GetImageExpandedNode(VFilterNode node);
    int GetImageLeafNode(VFilterNode node);

    // Called by the pane when it shows (host and node set) or hides (null, 0)
    // the item.
    void SetView(VFilterItemHost *view, VFilterNode topNode);
    VFilterItemHost *GetView() const { return m_pView; }
    // The pane that lists the item, shown or hidden. The pane never owns
    // its items and never writes into them when it goes: the item watches
    // the pane, and leaves it when it goes first.
    void SetPane(VFilterItemHost *pane) { m_pPane = pane; }
    VFilterNode GetRootItem() const { return m_hTopNode; }
    unsigned int GetId() const { return m_nId; }
    void SetId(unsigned int id) { m_nId = id; }
    qint32 GetIdItem(VFilterNode node) const;
    // First node below the top node, breadth-first, whose item data is the id.
    VFilterNode GetItem(qint32 id) const;

    void SetFilterSinkChange(VFilterSinkChange *sink) { m_pSink = sink; }
    VFilterSinkChange *GetFilterSinkChange() const { return m_pSink; }
    void AdviseFilterSinkChange();

    // Images of the nodes (resource paths); null: the pane's are used.
    // SetImageList borrows a list, LoadImageList keeps one of its own.
    void SetImageList(const QStringList *images);
    void LoadImageList(const QStringList &images);
    const QStringList *GetImageList() const { return m_pImageList; }

    // The value dialog made for a command bar; it clears itself when it goes.
    void SetValueDialog(QObject *dialog) { m_pDialog = dialog; }
    QObject *GetValueDialog() const { return m_pDialog; }

    void SetImageInfo(int perItem, int base);
    void SetImagePerItem(int perItem) { m_nImagePerItem = perItem; }
    int GetImagePerItem() const { return m_nImagePerItem; }
    void SetImageBegin(int base) { m_nImageBegin = base; }
    int GetImage(int n) const { return m_nImageBegin + n; }

    void SetItemExtraText(VFilterNode node);
    void ReloadItemExtraText();
    void ReloadItemExtraText(qint32 id);
    void DeleteAllItems();

protected:
    // A new criteria object of the kind; the base's is never applied.
    virtual VFilterItemData *NewFilterData();
    VFilterItemData *GetFilterDataInternal();
    // Binds borrowed criteria (never deleted by the item); null gives the
    // item criteria of its own again.
    void SetFilterDataInternal(VFilterItemData *data);
    void DestroyFilterDataInternal();
    bool OwnsFilterData() const { return m_bFilterDataOwned; }

    // Calls fn on every node below the top node, breadth-first; stops when
    // fn returns true and gives that node.
    template <typename Fn> VFilterNode WalkNodes(Fn fn) const;

private:
    VFilterNode m_hTopNode = 0;
    QPointer<VFilterItemHost> m_pView;
    QPointer<VFilterItemHost> m_pPane;
    QPointer<QObject> m_pDialog;
    const QStringList *m_pImageList = nullptr;
    std::unique_ptr<QStringList> m_ownImages;
    int m_nImagePerItem = 1;
    int m_nImageBegin = 0;
    VFilterSinkChange *m_pSink = nullptr;
    unsigned int m_nId = 0;
    VFilterItemData *m_pFilterData = nullptr;
    bool m_bFilterDataOwned = false;
};

template <typename Fn> VFilterNode VFilterItem::WalkNodes(Fn fn) const
{
    if (!m_pView || !m_hTopNode)
        return 0;
    // A queue of pending parents instead of recursion: filter trees can be deep.
    QList<VFilterNode> queue{m_hTopNode};
    for (qsizetype i = 0; i < queue.size(); ++i) {
        for (VFilterNode child = m_pView->GetChildItem(queue[i]); child; child = m_pView->GetNextSiblingItem(child)) {
            if (fn(child))
                return child;
            if (m_pView->GetChildItem(child))
                queue.append(child);
        }
    }
    return 0;
}
