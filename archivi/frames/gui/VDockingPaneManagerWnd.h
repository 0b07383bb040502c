#pragma once
#include "dedezov_gui_export.h"
#include "VDockingPaneManager.h"
#include "VDockingPaneManagerModel.h"
#include "VDockingPanesOnHost.h"

#include <QHash>
#include <QPointer>
#include <QToolBar>

class QMainWindow;

class VCmdUI;
class VDockingPaneView;

// The application's pane manager on its main window: the view area
// (VDockingPaneView, the window's central widget), the frames shown as
// docking panes around it, and the contextual toolbars frames show. Pane
// notifications go to the attached frame managers. The host window owns
// it and ends it before its widgets go (DetachAll destroys the frames).
class DEDEZOV_GUI_EXPORT VDockingPaneManagerWnd : public VDockingPanesOnHost<VDockingPaneManagerModel>,
                                                  public VDockingPaneManager {
public:
    explicit VDockingPaneManagerWnd(QMainWindow *window);
    ~VDockingPaneManagerWnd() override;

    QMainWindow *GetWindow() const { return m_window; }
    VDockingPaneView *GetView() const { return m_view; }

    VAbstractDockingPaneFrame *NewFrame() override;
    VAbstractDockingPaneFrame *GetViewWindow() const override { return m_viewWindow; }
    void SetViewWindow(VAbstractDockingPaneFrame *frame) override;
    void SetPaneIconFromRibbon(QObject *ribbonBar, long paneId, long imageId) override;

    // Commands of the main window go to the active frame when the route
    // does not pass through it.
    bool RouteToActiveFrame(int id, VCmdUI *update);

    void ShowContextToolBar(int id, const QString &caption, QWidget *frame);
    void SetContextToolBarVisible(int id, bool visible);
    void RemoveContextToolBar(int id);
    QToolBar *GetContextToolBar(int id) const { return m_contextBars.value(id); }

protected:
    void ShowInView(VAbstractDockingPaneFrame *frame) override;
    void ShowViewText(const QString &text) override;
    void FocusView() override;

private:
    long Forward(unsigned code, VDockingPaneNotify &data);

    QMainWindow *m_window;
    VDockingPaneView *m_view;
    VAbstractDockingPaneFrame *m_viewWindow = nullptr;
    QHash<int, QPointer<QToolBar>> m_contextBars;
};
