/*
 * Fills a place in a menu with pane commands, made anew each time the menu opens. CreateObject
 * stores the manager and tables, Install marks the place and hooks aboutToShow, Expand replaces
 * the previous items, and a click goes through Run to the frame.
 */
#include "VDockingPaneControl.h"
#include "VCmdRouter.h"
#include "VDockingPaneControlModel.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneFrameManager.h"

#include <QAction>
#include <QMenu>

namespace {

void addEntries(QMenu *menu, QAction *before, const QList<VDockingPaneControlModel::Entry> &entries,
                QList<QAction *> &made, const std::function<void(int)> &run)
{
    for (const auto &entry : entries) {
        if (entry.beginGroup)
            made << menu->insertSeparator(before);
        // Command id 0 denotes a submenu, filled by recursion. A null before appends, and only the
        // submenu's own action is recorded in made, not the ones inside it.
        if (entry.commandId == 0) {
            auto *sub = new QMenu(entry.caption, menu);
            made << menu->insertMenu(before, sub);
            QList<QAction *> inner;
            addEntries(sub, nullptr, entry.children, inner, run);
            continue;
        }
        auto *action = new QAction(entry.caption, menu);
        VCmdRouter::SetCommandId(action, entry.commandId);
        // Pane items show whether their pane is open; the repair item is a plain command.
        action->setCheckable(entry.commandId != VDockingPaneControlModel::RepairCommand);
        action->setChecked(entry.checked);
        // Copied, because the entries are gone by the time the action is triggered.
        const int id = entry.commandId;
        QObject::connect(action, &QAction::triggered, menu, [run, id] { run(id); });
        menu->insertAction(before, action);
        made << action;
    }
}

} // namespace

VDockingPaneControl *VDockingPaneControl::CreateObject(VDockingPaneFrameManager *manager, const VDockingPaneFrameInfo *info,
                                                       const VDockingPaneFramePaneInfo *start, int)
{
    auto *control = new VDockingPaneControl;
    control->m_manager = manager;
    control->m_info = info;
    control->m_start = start;
    return control;
}

void VDockingPaneControl::Install(QMenu *menu, QAction *before)
{
    m_menu = menu;
    // The menu now owns the control and deletes it with itself.
    setParent(menu);
    // An invisible mark where the items go.
    m_place = new QAction(menu);
    m_place->setVisible(false);
    menu->insertAction(before, m_place);
    connect(menu, &QMenu::aboutToShow, this, &VDockingPaneControl::Expand);
}

void VDockingPaneControl::Expand()
{
    // Old items go first, or the action after the mark could be one of them.
    for (QAction *a : std::as_const(m_made)) {
        m_menu->removeAction(a);
        a->deleteLater();
    }
    m_made.clear();
    const QList<QAction *> actions = m_menu->actions();
    const qsizetype at = actions.indexOf(m_place);
    // Looked up on each opening, since the menu may have changed. For A, mark, B the items go
    // before B; with nothing after the mark they are appended.
    QAction *before = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    addEntries(m_menu, before, VDockingPaneControlModel::Expand(m_manager, m_info, m_start, m_repair), m_made,
               [this](int id) { Run(id); });
}

void VDockingPaneControl::Run(int commandId)
{
    // The frame is looked up at the click, and the command is dropped if there is none of this
    // class.
    if (auto *frame = m_manager ? dynamic_cast<VDockingPaneFrame *>(m_manager->GetFrame(m_info)) : nullptr)
        frame->OnCmdMsg(commandId, nullptr);
}
