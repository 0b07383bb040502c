/*
 * Installs a view as the main window's central widget and switches frames in and out of it. Pane
 * notifications come in through Forward, which offers them to the frame managers, while commands
 * go out through RouteToActiveFrame. The frame last put in the view is kept in m_viewWindow,
 * because releasing it later needs that pointer.
 */
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneView.h"

#include <QMainWindow>
#include <QToolBar>

VDockingPaneManagerWnd::VDockingPaneManagerWnd(QMainWindow *window)
    : m_window(window)
{
    SetWindow(window);
    SetNotify([this](unsigned code, VDockingPaneNotify &data) { return Forward(code, data); });
    m_view = new VDockingPaneView(window);
    // The main window takes ownership of the view, so the destructor does not delete it.
    window->setCentralWidget(m_view);
}

VDockingPaneManagerWnd::~VDockingPaneManagerWnd()
{
    DetachAll();
}

long VDockingPaneManagerWnd::Forward(unsigned code, VDockingPaneNotify &data)
{
    // Frame ids are those of the archives' tables: the first manager that
    // knows the frame answers.
    long answer = 0;
    const QList<VDockingPaneFrameManager *> managers = GetFrameManagers();
    for (VDockingPaneFrameManager *m : managers) {
        // A notification without a pane skips nobody: it goes from manager to manager until one
        // gives a non-zero answer or sets cancel.
        if (data.pane && !m->GetFrameInfo(data.pane->GetID()))
            continue;
        answer = m->OnDockingPaneNotify(code, data);
        if (answer || data.cancel)
            break;
    }
    return answer;
}

VAbstractDockingPaneFrame *VDockingPaneManagerWnd::NewFrame()
{
    return new VDockingPaneFrame(this);
}

void VDockingPaneManagerWnd::SetViewWindow(VAbstractDockingPaneFrame *frame)
{
    auto *widget = dynamic_cast<QWidget *>(frame);
    if (!frame) {
        // This reads the old m_viewWindow, so it must run before the assignment below.
        m_view->Release(dynamic_cast<QWidget *>(m_viewWindow));
    } else {
        m_view->SetFrame(widget);
    }
    m_viewWindow = frame;
}

void VDockingPaneManagerWnd::ShowInView(VAbstractDockingPaneFrame *frame)
{
    m_viewWindow = frame;
    m_view->SetFrame(dynamic_cast<QWidget *>(frame));
}

void VDockingPaneManagerWnd::ShowViewText(const QString &text)
{
    m_view->SetMessage(text);
}

void VDockingPaneManagerWnd::FocusView()
{
    m_view->setFocus(Qt::OtherFocusReason);
}

void VDockingPaneManagerWnd::SetPaneIconFromRibbon(QObject *, long paneId, long imageId)
{
    SetPaneIcon(paneId, imageId);
}

bool VDockingPaneManagerWnd::RouteToActiveFrame(int id, VCmdUI *update)
{
    auto *frame = dynamic_cast<VDockingPaneFrame *>(GetActiveDockingPaneFrame());
    return frame && frame->OnCmdMsg(id, update);
}

void VDockingPaneManagerWnd::ShowContextToolBar(int id, const QString &caption, QWidget *)
{
    // A new id gets a null entry here. The QPointer also turns null when the toolbar was deleted
    // elsewhere, and both cases lead to a new toolbar.
    QPointer<QToolBar> &bar = m_contextBars[id];
    if (!bar) {
        bar = m_window->addToolBar(caption);
        bar->setObjectName(QStringLiteral("context%1").arg(id));
    }
    bar->setWindowTitle(caption);
    bar->show();
}

void VDockingPaneManagerWnd::SetContextToolBarVisible(int id, bool visible)
{
    if (QToolBar *bar = m_contextBars.value(id))
        bar->setVisible(visible);
}

void VDockingPaneManagerWnd::RemoveContextToolBar(int id)
{
    // The entry leaves the hash together with its toolbar, so a later show starts afresh.
    if (QToolBar *bar = m_contextBars.take(id))
        delete bar;
}
