#pragma once
#include "dedezov_export.h"
#include "VCmdTarget.h"
#include "VFilterItemHost.h"
#include "VFilterStatusInfo.h"
#include "VFilterViewWindow.h"
#include <QHash>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <memory>

class VCmdUI;
class VDataObject;
class VFilterGrid;
class VFilterItem;

// The filter pane of every list: a column of filter items, each the top node
// of the tree with the choices and value fields it builds below it. This is
// the pane's logic; the widget (VFilterView) shows the tree, paints it and
// forwards the user's input here.
//
// The owner (the site) adds its filters and is told of every change by the
// command 49132 (reload the rows), after a change of the filters shown by
// 1027; 49133 resets every filter and is followed by one 49132.
class DEDEZOV_EXPORT VFilterViewModel : public VFilterItemHost, public VCmdTarget {
    Q_OBJECT
public:
    // Commands of the pane and of its owner.
    enum Command : int {
        CmdFilterUpdate = 49132,
        CmdFilterReset = 49133,
        CmdShowHideFilters = 31898,
        CmdFiltersShown = 1027,
        CmdExpandAll = 49113,
        CmdExpandItem = 49114,
        CmdCollapseAll = 49115,
        CmdCollapseItem = 49116,
    };
    // The library's menu of the pane's context menu, and the hint shown
    // once when a filter arrives applied.
    static constexpr int ContextMenuId = 9020;
    static constexpr int AppliedHintId = 8024;

    explicit VFilterViewModel(QObject *parent = nullptr);
    ~VFilterViewModel() override;

    // --- creation and owner ---
    void SetWindow(VFilterViewWindow *window);
    VFilterViewWindow *GetWindow() const { return m_window; }
    void SetSite(VCmdTarget *site) { m_site = site; }
    VCmdTarget *GetSite() const { return m_site; }
    void SetInDialog() { m_inDialog = true; }
    bool IsInDialog() const { return m_inDialog; }
    void SetMsgFilterApplied(bool pending) { m_hintPending = pending; }
    // The images of nodes whose item has none (resource paths).
    void SetImageList(const QStringList &images);
    const QStringList &GetImageList() const { return m_images; }
    // Show/hide allowed: enables the show/hide-filters command.
    int m_bShowHideFilters = 1;

    // --- filters ---
    void Add(unsigned id, VFilterItem *item, const QString &title, int image = 0, bool listed = true,
             bool visible = true, const QString &tooltipTitle = QString());
    void Add(VFilterItem *item, const QString &title, int image = 0, bool listed = true, bool visible = true,
             const QString &tooltipTitle = QString());
    // The item whose top node is the root ancestor of the node.
    VFilterItem *GetFilterItem(VFilterNode node) const;
    int IsFilterItem(VFilterNode node) const;
    // The shown items in the order of their top nodes.
    QList<VFilterItem *> GetFilterItems() const;
    int IsApplied() const;
    void GetTooltip(QString &buffer) const;
    // Marks the filtered columns of a grid and sets its row filter; whether
    // any filter is applied.
    int SetGridProperty(VFilterGrid *grid) const;
    void OnFilterChange() override;
    virtual void OnFilterReset();
    virtual int OnEditChanged(VFilterNode node);
    int OnButtonChanged(VFilterNode node) override;
    bool HasSite() const override { return m_site != nullptr; }
    // An item destroyed before the pane leaves it: its record and its nodes go.
    void ForgetItem(VFilterItem *item) override;

    // --- filter visibility ---
    const QList<VFilterStatusInfo> &GetStatusInfo() const { return m_status; }
    void OnCmdShowHideFilters();
    // Rebuilds the shown filters from the records: every shown filter loses
    // its criteria, the visible ones are added again; the owner gets 1027.
    virtual void OnAskedChangeShowHideFiltersStatus(const QList<VFilterStatusInfo> &records);
    int IsFilterItemVisible(const VFilterItem *item) const;
    static void AddStatusInfoToArray(VFilterItem *item, const QString &title, QList<VFilterStatusInfo> &records,
                                     int image, bool listed, bool visible, const QString &tooltipTitle);

    // --- commands ---
    bool OnCmdMsg(int id, VCmdUI *update) override;
    // The node whose command is being carried out, else the selected node.
    VFilterNode GetCommandItem() const { return m_commandNode ? m_commandNode : m_selected; }
    VFilterNode GetRunningCommandNode() const { return m_commandNode; }
    // Carries out the node's command: its menu, or the plain command.
    void DoCommandAction(VFilterNode node, QPoint screenPoint);
    // The states and commands of a node menu while it shows.
    bool MenuCmdMsg(VFilterNode node, int id, VCmdUI *update);

    // --- editing in place ---
    // Commits and closes the open control, then opens one over the node
    // (none for null); force opens one over a label node too.
    void CreateControl(VFilterNode node, int force = 0);
    // Commits the open control's value; 0 when the item refused it.
    int UpdateControlValue(int force);
    int EditLabel(VFilterNode node) override;
    // Tab or Enter in the control: commits, telling the item even when
    // nothing changed.
    void OnEventApply() { UpdateControlValue(1); }
    // A combo box's choice changed: committed at once.
    void OnChildEditChange() { UpdateControlValue(0); }
    bool SelectItem(VFilterNode node) override;
    void OnSetFocus();
    // The focus left the pane; inside is true when it went to the control,
    // the pane or one of the pane's windows.
    void OnKillFocus(bool inside);
    // A validation request before the focus leaves for another window:
    // false when the value was refused.
    bool Validate(bool inside);

    // --- input ---
    // A press on a node's check box or radio button (the left button).
    void ClickButton(VFilterNode node);
    // Space on the selected node; false when the key goes the default way.
    bool PressSpace();
    // A click on a node (left or right button) once the mouse was released.
    void ClickNode(VFilterNode node, bool left, QPoint screenPoint);
    void BeginDrag(VFilterNode node, bool left);
    // The window expanded or collapsed a node.
    void OnItemExpanded(VFilterNode node, bool expanded);
    // The node under the mouse; false when it cannot change now.
    bool SetHotNode(VFilterNode node);
    VFilterNode GetHotNode() const { return m_hot; }
    // Drags over the pane.
    int DragOver(VFilterNode node, VDataObject &data);
    int Drop(VFilterNode node, VDataObject &data, int effect, int dropList);
    void DragLeave();

    // --- services for items ---
    int AskDropEffect(int effects) override;
    void SetDropHighlight(VFilterNode node) override;
    void SetFocus() override;
    void BeginWait() override { m_window->BeginWait(); }
    void EndWait() override { m_window->EndWait(); }
    void SetItemEditType(VFilterNode node, int type) override;
    // Sends a command to the site, else to the parent frame.
    void SendCommand(int command);

signals:
    // The owner's notifications of clicks and drags on nodes (NM_CLICK,
    // NM_RCLICK, TVN_BEGINDRAG, TVN_BEGINRDRAG).
    void nodeClicked(VFilterNode node, bool left);
    void nodeDragged(VFilterNode node, bool left);

protected:
    void OnNodeDeleting(VFilterNode node) override;
    bool CloseInPlaceFor(VFilterNode node) override;
    void ReopenInPlace(VFilterNode node) override;

private:
    VFilterNode InsertTop(const VFilterStatusInfo &record);
    void CloseControl();
    void ToggleButton(VFilterNode node);
    void ExpandCommand(int id);

    std::unique_ptr<VFilterViewWindow> m_headless;
    VFilterViewWindow *m_window;
    QList<VFilterStatusInfo> m_status;
    QHash<VFilterNode, VFilterItem *> m_items;
    bool m_inDialog = false;
    QStringList m_images;
    VFilterNode m_hot = 0;
    VFilterNode m_commandNode = 0;
    bool m_changeGuard = false;
    bool m_resetGuard = false;
    bool m_hintPending = true;
    // Set while a value is committed: a message box taking the focus must
    // not commit again.
    bool m_committing = false;
    VCmdTarget *m_site = nullptr;
};
