/*
 * Gives a frame its toolbar, docking panes and context menu, taking the resource id, language,
 * title and pane entries from the model passed to the constructor. The toolbars and the pane
 * manager exist only after their create calls, so showing the bars and the customize command test
 * for them first. Context menus need neither: their resource is loaded again on each call.
 */
#include "VDockingPaneFrameWindow.h"
#include "VCmdUI.h"
#include "VCommandBars.h"
#include "VDockingPaneFrameBaseModel.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VMenu.h"
#include "VMenuResources.h"

#include <QMenu>
#include <QToolBar>

VDockingPaneFrameWindow::VDockingPaneFrameWindow(VDockingPaneFrameBaseModel *model, QWidget *parent)
    : QMainWindow(parent)
    , m_model(model)
{
    // A main window is a window of its own unless told otherwise: a frame
    // lives inside the view area or a pane.
    setWindowFlags(Qt::Widget);
    setDockNestingEnabled(true);
}

VDockingPaneFrameWindow::~VDockingPaneFrameWindow() = default;

bool VDockingPaneFrameWindow::CreateCommandBars()
{
    if (!m_bars) {
        m_bars = new VCommandBars(this);
        m_bars->SetOwner(nullptr);
    }
    const int resource = m_model->GetResource();
    // A frame without a resource id, or without a toolbar for it, still succeeds; m_bars then
    // exists but gets no toolbar here.
    if (resource == 0)
        return true;
    const VToolBarResource *toolBar = VMenuResources::FindToolBar(m_model->GetResourceLanguage(), resource);
    if (!toolBar)
        return true;
    const VMenuResource *names = VMenuResources::Find(m_model->GetResourceLanguage(), resource);
    QToolBar *bar = m_bars->AddToolBar(*toolBar, m_model->GetTitle(), names);
    bar->setMovable(false);
    return true;
}

void VDockingPaneFrameWindow::CreatePaneManager(Panes::Notify notify)
{
    m_panes = std::make_unique<Panes>(this);
    m_panes->SetNotify(std::move(notify));
    // The model gets a plain pointer, while m_panes keeps the ownership.
    m_model->SetPanes(m_panes.get());
    // Without a central view the panes fill the frame.
    const VDockingPaneFramePaneInfo *next = m_model->GetFirstEntry() + 1;
    // The end marker is tested first, so its pane id plays no part in the choice.
    if (next->nType == VDockingPaneFramePaneInfo::End || next->nPaneID != VDockingPaneFramePaneInfo::CentralViewPaneID) {
        if (QWidget *client = centralWidget())
            client->hide();
    }
}

void VDockingPaneFrameWindow::ShowCommandBars(bool visible)
{
    if (m_bars)
        m_bars->SetVisible(visible);
}

void VDockingPaneFrameWindow::TrackMenu(int menuId, QWidget *owner, QPoint point, unsigned flags)
{
    VMenu menu;
    if (menu.LoadMenu(m_model->GetResourceLanguage(), menuId ? menuId : m_model->GetResource()))
        menu.TrackMenu(0, owner ? owner : this, point, flags);
}

void VDockingPaneFrameWindow::ContextMenu(QPoint point)
{
    TrackMenu(0, this, point);
}

bool VDockingPaneFrameWindow::OnCmdMsg(int id, VCmdUI *update)
{
    if (id == CustomizeCommand) {
        if (update) {
            update->Enable(true);
        } else if (m_bars) {
            // exec blocks until the menu closes, and the unique_ptr then deletes it.
            std::unique_ptr<QMenu> menu(m_bars->CreateCustomizeMenu());
            if (menu)
                menu->exec(QCursor::pos());
        }
        return true;
    }
    // Without the test against 0, a frame with no resource would claim command 0.
    if (id != 0 && id == m_model->GetResource()) {
        if (update)
            update->Enable(true);
        else
            ContextMenu(QPoint(-1, -1));
        return true;
    }
    return false;
}
