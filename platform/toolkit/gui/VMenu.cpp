/*
 * Turns a menu resource into a tree of QMenu objects and runs it as a popup. Fill puts a command
 * id on each plain item's action and ties the opening of the menu to an update along the route.
 * Once the popup closes, TrackPopup reads the id back from the chosen action and runs it from the
 * owner or just returns it.
 */
#include "VMenu.h"
#include "VCmdRouter.h"
#include "VCommandIcons.h"

#include "VMenuResources.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

VMenu::VMenu() = default;

VMenu::VMenu(const VMenuResource &menu)
    : m_menu(menu)
{
}

bool VMenu::LoadMenu(const VResourceLanguage *module, int id)
{
    const VMenuResource *menu = module ? VMenuResources::Find(module, id) : nullptr;
    // A failed load empties the menu instead of keeping the one loaded before.
    m_menu = menu ? *menu : VMenuResource();
    return menu != nullptr;
}

QMenu *VMenu::CreatePopup(int position, QWidget *owner, QWidget *parent) const
{
    const VMenuItem *popup = m_menu.GetSubMenu(position);
    return popup ? CreatePopup(*popup, owner, parent) : nullptr;
}

QMenu *VMenu::CreatePopup(const VMenuItem &popup, QWidget *owner, QWidget *parent)
{
    // The route start is called when the menu opens, perhaps after the owner is gone; the guarded
    // pointer then yields null, not a dangling address.
    QPointer<QWidget> guard(owner);
    return CreatePopup(popup, RouteStart([guard] { return guard.data(); }), parent);
}

QMenu *VMenu::CreatePopup(const VMenuItem &popup, RouteStart start, QWidget *parent)
{
    auto *menu = new QMenu(popup.GetText(), parent);
    menu->setObjectName(QStringLiteral("VMenu"));
    Fill(menu, popup.GetItems(), start);
    return menu;
}

void VMenu::Fill(QMenu *menu, const QList<VMenuItem> &items, const RouteStart &start)
{
    for (const VMenuItem &item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            // addMenu does not take ownership, so the parent passed here is what deletes the
            // sub-menu with its menu.
            menu->addMenu(CreatePopup(item, start, menu));
        } else {
            QAction *action = menu->addAction(item.GetText());
            VCmdRouter::SetCommandId(action, item.GetID());
            const QIcon icon = VCommandIcons::Icon(item.GetID());
            if (!icon.isNull())
                action->setIcon(icon);
        }
    }
    // The state of each item is asked when the menu opens, as the route
    // stands then.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, start] {
        VCmdRouter::UpdateActions(start ? start() : nullptr, menu->actions());
    });
}

int VMenu::TrackPopup(QMenu *popup, QWidget *owner, QPoint point, unsigned flags)
{
    if (!popup)
        return 0;
    // One negative coordinate is enough: (-1, 200) opens at the mouse too.
    if (point.x() < 0 || point.y() < 0)
        point = QCursor::pos();
    QAction *chosen = popup->exec(point);
    const int id = VCmdRouter::CommandId(chosen);
    // Without an owner there is no route to start from, so the id is returned and nothing runs.
    if (id != 0 && !(flags & TPM_RETURNCMD) && owner)
        VCmdRouter::Execute(owner, id);
    return id;
}

int VMenu::TrackMenu(int position, QWidget *owner, QPoint point, unsigned flags) const
{
    std::unique_ptr<QMenu> popup(CreatePopup(position, owner));
    return TrackPopup(popup.get(), owner, point, flags);
}

int VMenu::WaitTrackMenu(QPoint point, QWidget *owner, QObject *) const
{
    return TrackMenu(0, owner, point, TPM_RETURNCMD);
}
