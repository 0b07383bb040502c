#pragma once
#include "dedezov_gui_export.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VDockingPaneFrameModel.h"
#include "VDockingPaneFrameWindow.h"

class VDockingPaneManagerWnd;

// The window of one frame of an archive: the frame logic
// (VDockingPaneFrameModel) on a frame window. It makes the views of the pane
// list from their classes (the central view in its client area, the others
// hidden until their pane asks for them), the nested frames, the toolbars and
// the panes, and routes commands: its own pane commands first, then the
// frame window's, then the main view's.
class DEDEZOV_GUI_EXPORT VDockingPaneFrame : public VDockingPaneFrameWindow,
                                             public VDockingPaneFrameModel,
                                             public VDockingPaneFrameMessageTarget {
    Q_OBJECT
public:
    explicit VDockingPaneFrame(VDockingPaneManagerWnd *paneManager);
    ~VDockingPaneFrame() override;

    void DestroyWindow() override;
    void HideWindow() override { hide(); }
    void GetWindowRect(int &left, int &top, int &right, int &bottom) const override;

    // The frame that made a pane window: the receiver of the pane's frame
    // commands (a help pane's "sezcmd" links). Null for a window no frame made.
    static VDockingPaneFrame *CreatorOf(const QObject *window);
    // The application's window that shows the frame (null without one).
    QMainWindow *GetMainWindow() const;

    bool OnCmdMsg(int id, VCmdUI *update) override;
    long OnFrameMessage(unsigned message, long wParam, void *lParam) override;

protected:
    bool CreateWindow() override;
    VDockingPaneFrameBaseModel *CreateNestedFrame(const VDockingPaneFramePaneInfo *entry,
                                                  const VDockingPaneFrameInfo &description,
                                                  VDockingPaneFrameBaseModel *parent, bool help) override;
    QObject *CreatePaneWindow(const VDockingPaneFramePaneInfo *entry, VDockingPaneFrameBaseModel *parent,
                              int controlId) override;
    QObject *WindowOf(VDockingPaneFrameBaseModel *frame) const override;
    bool IsViewWindow(QObject *window) const override;
    bool CreateCommandBars(VDockingPaneFrameBaseModel *frame) override;
    void CreatePaneManager(VDockingPaneFrameBaseModel *frame) override;
    void *GetCommandBars(VDockingPaneFrameBaseModel *frame) const override;
    void InitialUpdate(QObject *view) override;
    void RecalcFrameLayout(VDockingPaneFrameBaseModel *frame) override;
    void ContextMenu(VDockingPaneFrameBaseModel *frame, int x, int y) override;
    void SendMainWindowCommand(int id) override;
    void ShowRibbonTab(int id, const QString &caption, int colour) override;
    void SetRibbonTabVisible(int id, bool visible) override;
    void RemoveRibbonTab(int id) override;
    void HideCommandBars() override { ShowCommandBars(false); }
    void RecalcLayout() override { ShowCommandBars(true); }

private:
    static VDockingPaneFrameWindow *Window(VDockingPaneFrameBaseModel *frame);
    long Notify(unsigned code, VDockingPaneNotify &data) { return OnDockingPaneNotify(code, data); }

    VDockingPaneManagerWnd *m_paneManager;
    bool m_destroyed = false;
};
