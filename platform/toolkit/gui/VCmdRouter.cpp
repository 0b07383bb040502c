/*
 * Finds the handler of a command by walking from a widget up through its parents. Update and
 * Execute share that route: a target given a VCmdUI reports the command's state, and one given
 * null runs the command. UpdateActions puts the reported state on the actions.
 */
#include "VCmdRouter.h"

#include "VCmdTarget.h"
#include "VCmdUI.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

QList<VCmdTarget *> VCmdRouter::Route(QWidget *start)
{
    QList<VCmdTarget *> route;
    // The parent of a dialog counts too, so a command can climb from a dialog to the window that
    // owns it.
    for (QWidget *w = start; w; w = w->parentWidget()) {
        if (auto *target = dynamic_cast<VCmdTarget *>(w))
            route.append(target);
    }
    return route;
}

bool VCmdRouter::Update(QWidget *start, VCmdUI &ui)
{
    const QList<VCmdTarget *> route = Route(start);
    for (VCmdTarget *target : route) {
        if (target->OnCmdMsg(ui.GetID(), &ui) || ui.IsHandled())
            return true;
    }
    return false;
}

bool VCmdRouter::Execute(QWidget *start, int id)
{
    const QList<VCmdTarget *> route = Route(start);
    for (VCmdTarget *target : route) {
        if (target->OnCmdMsg(id, nullptr))
            return true;
    }
    return false;
}

int VCmdRouter::CommandId(const QAction *action)
{
    // An action without data gives 0, which stands for no command.
    return action ? action->data().toInt() : 0;
}

void VCmdRouter::SetCommandId(QAction *action, int id)
{
    action->setData(id);
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
}

void VCmdRouter::UpdateActions(QWidget *start, const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        const int id = CommandId(action);
        if (id == 0 || action->isSeparator() || action->menu())
            continue;
        VCmdUI ui(id);
        const bool handled = Update(start, ui);
        action->setEnabled(handled && ui.IsEnabled());
        // This comes before setChecked, which has no effect on an action that is not checkable.
        // Once checkable, an action stays so when its check goes away.
        action->setCheckable(ui.GetCheck() != 0 || action->isCheckable());
        action->setChecked(ui.GetCheck() != 0);
        if (ui.HasText())
            action->setText(ui.GetText());
    }
}
