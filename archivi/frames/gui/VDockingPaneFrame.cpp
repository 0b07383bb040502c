#include "VDockingPaneFrame.h"
#include "VDockingPaneHelpFrame.h"
#include "VArchiviStartup.h"
#include "VCmdRouter.h"
#include "VCmdUI.h"
#include "VCommandBars.h"
#include "VDockingPaneView.h"
#include "VDockingPaneFrameBase.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneManagerWnd.h"
#include "VRuntimeClass.h"

#include <QAction>
#include <QMetaObject>
#include <QToolBar>

namespace {
// The property a pane window carries: the frame that made it.
constexpr const char *kCreator = "VDockingPaneFrame::creator";
} // namespace

VDockingPaneFrame::VDockingPaneFrame(VDockingPaneManagerWnd *paneManager)
    : VDockingPaneFrameWindow(this, paneManager ? paneManager->GetView() : nullptr)
    , m_paneManager(paneManager)
{
    setObjectName(QStringLiteral("VDockingPaneFrame"));
    hide();
}

VDockingPaneFrame::~VDockingPaneFrame()
{
    // A frame that goes with its parent, not through DestroyWindow, still
    // lets its managers forget it.
    if (!m_destroyed) {
        m_destroyed = true;
        OnDestroy();
    }
}

bool VDockingPaneFrame::CreateWindow()
{
    setObjectName(QStringLiteral("frame%1").arg(GetID()));
    if (!Build())
        return false;
    setWindowTitle(GetTitle());
    return true;
}

void VDockingPaneFrame::DestroyWindow()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    OnDestroy();
    hide();
    deleteLater();
}

void VDockingPaneFrame::GetWindowRect(int &left, int &top, int &right, int &bottom) const
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    left = origin.x();
    top = origin.y();
    right = left + width();
    bottom = top + height();
}

VDockingPaneFrameWindow *VDockingPaneFrame::Window(VDockingPaneFrameBaseModel *frame)
{
    return dynamic_cast<VDockingPaneFrameWindow *>(frame);
}

VDockingPaneFrameBaseModel *VDockingPaneFrame::CreateNestedFrame(const VDockingPaneFramePaneInfo *entry,
                                                                 const VDockingPaneFrameInfo &description,
                                                                 VDockingPaneFrameBaseModel *parent, bool help)
{
    VDockingPaneFrameBase *nested = nullptr;
    if (!help && entry->pClass) {
        QObject *object = entry->pClass->CreateObject();
        nested = dynamic_cast<VDockingPaneFrameBase *>(object);
        if (!nested) {
            delete object;
            return nullptr;
        }
    } else if (help) {
        nested = new VDockingPaneHelpFrame;
    } else {
        nested = new VDockingPaneFrameBase;
    }
    nested->setParent(Window(parent), Qt::Widget);
    nested->hide();
    nested->setObjectName(QStringLiteral("nested%1").arg(entry->nPaneID));
    nested->SetDescription(description, this);
    nested->LoadTitle();
    return nested;
}

QObject *VDockingPaneFrame::CreatePaneWindow(const VDockingPaneFramePaneInfo *entry, VDockingPaneFrameBaseModel *parent,
                                             int controlId)
{
    QObject *object = entry->pClass ? entry->pClass->CreateObject() : nullptr;
    auto *window = qobject_cast<QWidget *>(object);
    if (!window) {
        delete object;
        return nullptr;
    }
    window->setProperty("controlId", controlId);
    window->setProperty(kCreator, QVariant::fromValue(static_cast<QObject *>(this)));
    VDockingPaneFrameWindow *holder = Window(parent);
    if (entry->nPaneID == VDockingPaneFramePaneInfo::CentralViewPaneID) {
        holder->setCentralWidget(window);
    } else {
        window->setParent(holder);
        window->hide();
    }
    return window;
}

VDockingPaneFrame *VDockingPaneFrame::CreatorOf(const QObject *window)
{
    return window ? qobject_cast<VDockingPaneFrame *>(window->property(kCreator).value<QObject *>()) : nullptr;
}

QMainWindow *VDockingPaneFrame::GetMainWindow() const
{
    return m_paneManager ? m_paneManager->GetWindow() : nullptr;
}

QObject *VDockingPaneFrame::WindowOf(VDockingPaneFrameBaseModel *frame) const
{
    return Window(frame);
}

bool VDockingPaneFrame::IsViewWindow(QObject *window) const
{
    return qobject_cast<QWidget *>(window) != nullptr;
}

bool VDockingPaneFrame::CreateCommandBars(VDockingPaneFrameBaseModel *frame)
{
    VDockingPaneFrameWindow *w = Window(frame);
    if (!w || !w->CreateCommandBars())
        return false;
    // Buttons of pane, group and link commands are named after what they
    // show; commands the rights refuse are not offered.
    for (QToolBar *bar : w->GetCommandBars()->GetToolBars()) {
        for (QAction *action : bar->actions()) {
            const int id = VCmdRouter::CommandId(action);
            if (id == 0)
                continue;
            QString caption;
            if (GetControlCaption(frame, id, caption)) {
                action->setText(caption);
                action->setToolTip(caption.remove(u'&'));
            }
            if (!CanShowControl(id))
                action->setVisible(false);
        }
    }
    return true;
}

long VDockingPaneFrame::OnFrameMessage(unsigned message, long wParam, void *lParam)
{
    // Who owns a command bar's popup and where its menu comes from is the
    // main view's to say.
    if (message == VArchiviStartup::s_msgCommandBarOwner || message == VArchiviStartup::s_msgCommandBarResource)
        return SendMainViewMessage(message, wParam, lParam);
    return 0;
}

void VDockingPaneFrame::CreatePaneManager(VDockingPaneFrameBaseModel *frame)
{
    VDockingPaneFrameWindow *w = Window(frame);
    if (!w)
        return;
    // A nested frame's panes notify the docking-pane frame they belong to.
    w->CreatePaneManager([this](unsigned code, VDockingPaneNotify &data) { return Notify(code, data); });
}

void *VDockingPaneFrame::GetCommandBars(VDockingPaneFrameBaseModel *frame) const
{
    VDockingPaneFrameWindow *w = Window(frame);
    return w ? static_cast<QObject *>(w->GetCommandBars()) : nullptr;
}

void VDockingPaneFrame::InitialUpdate(QObject *view)
{
    // A view that wants to fill itself once it stands in its frame says so
    // with a slot of that name.
    if (view->metaObject()->indexOfMethod("OnInitialUpdate()") >= 0)
        QMetaObject::invokeMethod(view, "OnInitialUpdate", Qt::DirectConnection);
}

void VDockingPaneFrame::RecalcFrameLayout(VDockingPaneFrameBaseModel *frame)
{
    if (VDockingPaneFrameWindow *w = Window(frame)) {
        w->ShowCommandBars(true);
        w->update();
    }
}

void VDockingPaneFrame::ContextMenu(VDockingPaneFrameBaseModel *frame, int x, int y)
{
    if (VDockingPaneFrameWindow *w = Window(frame))
        w->ContextMenu(QPoint(x, y));
}

void VDockingPaneFrame::SendMainWindowCommand(int id)
{
    if (QWidget *main = m_paneManager ? m_paneManager->GetWindow() : nullptr)
        VCmdRouter::Execute(main, id);
}

void VDockingPaneFrame::ShowRibbonTab(int id, const QString &caption, int)
{
    if (m_paneManager)
        m_paneManager->ShowContextToolBar(id, caption, this);
}

void VDockingPaneFrame::SetRibbonTabVisible(int id, bool visible)
{
    if (m_paneManager)
        m_paneManager->SetContextToolBarVisible(id, visible);
}

void VDockingPaneFrame::RemoveRibbonTab(int id)
{
    if (m_paneManager)
        m_paneManager->RemoveContextToolBar(id);
}

bool VDockingPaneFrame::OnCmdMsg(int id, VCmdUI *update)
{
    // The frame's own pane, tab-group and link commands come first, so
    // that they work whatever view is shown.
    if (VDockingPaneFrameModel::OnCmdMsg(id, update))
        return true;
    // A window standing in for the main view (a wizard) is the active view:
    // it is asked before the frame window and the hidden main view.
    QWidget *central = centralWidget();
    if (auto *standIn = dynamic_cast<VCmdTarget *>(central);
        standIn && central != GetMainView() && standIn->OnCmdMsg(id, update))
        return true;
    if (VDockingPaneFrameWindow::OnCmdMsg(id, update))
        return true;
    auto *view = dynamic_cast<VCmdTarget *>(GetMainView());
    return view && view->OnCmdMsg(id, update);
}
