#pragma once
#include "dedezov_export.h"
#include "VAbstractDockingPaneFrame.h"
#include "VDockingPaneFrameBaseModel.h"

#include <QHash>
#include <QList>
#include <QString>

class VAbstractDockingPaneManager;
class VCmdUI;
struct VDockingPaneNotify;

// The window of one frame of an archive, without its widgets. Built from its
// frame description: it creates every view and nested frame the pane list
// names (through the widget layer), keeps for each pane entry the window
// made and the frame that holds its pane, lays out the default panes, and
// then offers the operations on its panes, the commands that toggle panes,
// tab groups and linked frames, the docking lock and the repair, the
// handling of its panes' notifications and the saving and loading of its
// layouts as it is shown, hidden and destroyed. Its main view hears what
// happens through the frame messages (VDockingPaneFrameMessageTarget).
//
// The central view (pane id 59648) stays in the frame's client area: it is
// not made a docking pane, as a main window has a client area of its own.
class DEDEZOV_EXPORT VDockingPaneFrameModel : public VDockingPaneFrameBaseModel, public VAbstractDockingPaneFrame {
public:
    enum Command {
        DockingLockCommand = 49500,
        RepairCommand = 49503,
        RepairDoneCommand = 49506, // to the application's main window after a repair
    };
    // Library resources the help frame writes into its entry when it is built.
    enum { HelpToolBar = 8207, HelpIconBitmap = 8210 };
    // A floated pane's size.
    enum { FloatSize = 300 };

    // What was made for one pane entry.
    struct PaneWndInfo {
        QObject *pWnd = nullptr;                           // view, window, nested or help frame
        VDockingPaneFrameBaseModel *pFrame = nullptr;      // the frame whose panes hold the entry's pane
        const VDockingPaneFramePaneInfo *pPaneInfo = nullptr;
        bool bShown = false;                               // false: hidden (not permitted or on request)
        QString strName;
    };

    VDockingPaneFrameModel();
    ~VDockingPaneFrameModel() override;

    // VAbstractDockingPaneFrame ------------------------------------------
    // Stores manager, description and id and has the widget layer make the
    // window (CreateWindow), which builds the frame.
    bool Create(VDockingPaneFrameManager *manager, VDockingPaneFrameInfo *info, long id) override;
    long GetID() const override { return m_id; }
    VDockingPaneFrameInfo *GetFrameInfo() const override { return m_frameInfo; }
    QString GetTitle() const override { return VDockingPaneFrameBaseModel::GetTitle(); }
    bool IsPaneHide(const VDockingPaneFramePaneInfo *entry) const override;
    void SetPaneHide(const VDockingPaneFramePaneInfo *entry, bool hide) override;
    QObject *GetView(const VRuntimeClass *viewClass) const override;
    void SetTitle(const VRuntimeClass *viewClass, const QString &title) override;
    void OnDockingShow() override;
    void OnDockingHide() override;
    long SendPaneNotify(unsigned code, VAbstractDockingPane *pane) override;
    void ContextMenuAtCursor() override { ContextMenu(this, -1, -1); }
    int IsDockingLock() const override;
    long SendMainViewMessage(unsigned message, long wParam, void *lParam) override;
    void OnHide() override { SaveLayout(0); }

    // The frame --------------------------------------------------------
    VDockingPaneFrameManager *GetFrameManager() const override { return m_manager; }
    VAbstractDockingPaneManager *GetParentPaneManager() const;
    QString GetRootFrameName() const;
    // The frame title, and the caption of the pane that shows the frame.
    void SetFrameTitle(const QString &title);
    const QList<VDockingPaneFrameBaseModel *> &GetFrames() const { return m_frames; }
    QObject *GetMainView() const { return m_mainView; }
    // The main view, or else the central view.
    QObject *GetMainViewMessage() const;
    // The nested frame whose pane was last activated; null: the frame itself.
    VDockingPaneFrameBaseModel *GetActiveFrame() const;

    // Building ---------------------------------------------------------
    // Makes the views and frames of the description, the command bars and
    // pane managers, tells the main view, and lays out the default panes.
    // False when a window could not be made.
    bool Build();
    void CreateDefaultPanes();
    // Closes the pane of every entry that is hidden.
    void CheckLayout();

    // Entries and their windows -------------------------------------------
    const VDockingPaneFramePaneInfo *GetPaneInfo(unsigned paneId) const;
    bool GetPaneWndInfo(const VDockingPaneFramePaneInfo *entry, PaneWndInfo &info) const;
    bool GetPaneWndInfo(const VRuntimeClass *viewClass, PaneWndInfo &info) const;
    int TestPaneWndInfo(const VRuntimeClass *viewClass) const;
    // The central view: the window of the entry after the head when its
    // pane id is the central view's.
    QObject *GetCentralView() const;
    QObject *GetViewByPaneID(unsigned paneId) const;
    QList<QObject *> GetViews() const;
    QString GetName(const VDockingPaneFramePaneInfo *entry) const;
    unsigned GetPaneID(const VRuntimeClass *viewClass) const;
    const VDockingPaneFramePaneInfo *EntryOf(const VRuntimeClass *viewClass) const;

    VAbstractDockingPane *FindPane(const VDockingPaneFramePaneInfo *entry) const;
    int IsPaneClosed(const VDockingPaneFramePaneInfo *entry) const;
    void ClosePane(const VDockingPaneFramePaneInfo *entry);
    void ShowPane(const VDockingPaneFramePaneInfo *entry);
    void FloatPane(const VDockingPaneFramePaneInfo *entry);

    // Commands, layouts and notifications ------------------------------------
    // The frame's own commands (pane, tab group and link toggles, docking
    // lock, repair); false when the command is none of them, so that the
    // route goes on. update non-null asks for the state.
    bool OnCmdMsg(int id, VCmdUI *update);
    void TogglePaneView(const VDockingPaneFramePaneInfo *entry);
    void DockingLock();
    void RestoreLayout();
    void SaveLayout(int hide);
    void LoadLayout();
    // A notification of one of the frame's own panes (or of a nested frame's).
    long OnDockingPaneNotify(unsigned code, VDockingPaneNotify &data);
    // Whether a command-bar control of that command is offered.
    bool CanShowControl(int commandId);
    // The caption of a command-bar control of frame (this frame or one of
    // its nested frames) for a command of the pane list: "Show " and the
    // group's or nested frame's menu title, the linked frame's name, or the
    // pane's name in lower case (the part after a line break). False when
    // the command names none of them.
    bool GetControlCaption(const VDockingPaneFrameBaseModel *frame, int commandId, QString &caption) const;
    // The window goes: layouts saved, DESTROY, the managers forget the frame.
    void OnDestroy();

    // Contextual toolbars shown for this frame (the ribbon's contextual tabs).
    void RibbonBarShowTab(int id, const QString &caption, int colour);
    void RibbonBarHideTab(int id);
    void RibbonBarHide();
    void RibbonBarDestroy();
    const QList<int> &GetRibbonTabs() const { return m_ribbonTabs; }

protected:
    // The widget layer --------------------------------------------------
    // Makes the window of the frame (a child of the application's view) and
    // builds it; false on failure.
    virtual bool CreateWindow() = 0;
    // A nested frame (help: the help frame) for the entry inside parent, or
    // null when it cannot be made (a class that is no frame).
    virtual VDockingPaneFrameBaseModel *CreateNestedFrame(const VDockingPaneFramePaneInfo *entry,
                                                          const VDockingPaneFrameInfo &description,
                                                          VDockingPaneFrameBaseModel *parent, bool help) = 0;
    // The window of a pane entry inside parent with that control id; null
    // when it cannot be made.
    virtual QObject *CreatePaneWindow(const VDockingPaneFramePaneInfo *entry, VDockingPaneFrameBaseModel *parent,
                                      int controlId) = 0;
    virtual QObject *WindowOf(VDockingPaneFrameBaseModel *frame) const = 0;
    virtual bool IsViewWindow(QObject *window) const = 0;
    virtual bool CreateCommandBars(VDockingPaneFrameBaseModel *frame) = 0;
    virtual void CreatePaneManager(VDockingPaneFrameBaseModel *frame) = 0;
    virtual void *GetCommandBars(VDockingPaneFrameBaseModel *frame) const = 0;
    virtual void InitialUpdate(QObject *) {}
    virtual void RecalcFrameLayout(VDockingPaneFrameBaseModel *) {}
    // The context menu of a frame at a screen point (negative: the mouse).
    virtual void ContextMenu(VDockingPaneFrameBaseModel *frame, int x, int y) = 0;
    virtual void SendMainWindowCommand(int) {}
    virtual void ShowRibbonTab(int, const QString &, int) {}
    virtual void SetRibbonTabVisible(int, bool) {}
    virtual void RemoveRibbonTab(int) {}

private:
    PaneWndInfo *Record(const VDockingPaneFramePaneInfo *entry);
    const PaneWndInfo *Record(const VDockingPaneFramePaneInfo *entry) const;
    int LayoutVersion() const;
    bool IsInViewArea() const;
    bool FailBuild();
    VAbstractDockingPane *CreateEntryPane(VDockingPanePanes *panes, const VDockingPaneFramePaneInfo *entry);
    bool UpdateCommand(int id, VCmdUI &ui);
    bool RunCommand(int id);
    void ToggleGroup(const VDockingPaneFramePaneInfo *group);
    bool IsLinkVisible(const VDockingPaneFramePaneInfo *link) const;
    bool CanShowLink(const VDockingPaneFramePaneInfo *link) const;

    VDockingPaneFrameManager *m_manager = nullptr;
    VDockingPaneFrameInfo *m_frameInfo = nullptr;
    long m_id = -1;
    QObject *m_mainView = nullptr;
    int m_dockingLock = 0;
    QHash<const VDockingPaneFramePaneInfo *, PaneWndInfo> m_records;
    QList<const VDockingPaneFramePaneInfo *> m_order; // records in creation order
    QList<VDockingPaneFrameBaseModel *> m_frames;
    QHash<const VRuntimeClass *, const VDockingPaneFramePaneInfo *> m_classes;
    QList<int> m_ribbonTabs;
    VDockingPaneFrameBaseModel *m_activeSubFrame = nullptr;
};
