/*
 * Turns the first sub-menu of a menu resource into a popup with a caption, an icon and an object
 * name.
 */
#include "VDockingPaneControlMenu.h"
#include "VArchiviStartup.h"
#include "VCommandIcons.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VMenu.h"

#include <QMenu>

QMenu *VDockingPaneCreateControlMenu(const VResourceLanguage *module, int menuId, QWidget *window)
{
    VMenu menu;
    // Both checks come before the window is asked for an owner, so a missing menu sends no
    // message.
    if (!menu.LoadMenu(module, menuId) || !menu.GetMenu().GetSubMenu(0))
        return nullptr;
    QWidget *owner = window;
    if (window) {
        const long answer = VDockingPaneFrameMessageTarget::Send(window, VArchiviStartup::s_msgCommandBarOwner, menuId, nullptr);
        if (auto *w = qobject_cast<QWidget *>(reinterpret_cast<QObject *>(answer)))
            owner = w;
    }
    QMenu *popup = menu.CreatePopup(0, owner);
    // A string such as "&View\tF2" gives "&View".
    QString caption = menu.GetMenu().GetTopLevelString(0).section(u'\t', 0, 0);
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    popup->setTitle(caption);
    popup->setIcon(VCommandIcons::Icon(menuId));
    popup->setObjectName(QStringLiteral("menu%1").arg(menuId));
    return popup;
}
