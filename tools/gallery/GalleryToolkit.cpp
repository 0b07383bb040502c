// Windows of the toolkit: popup menus built from menu resources.
#include "Gallery.h"

#include <toolkit/VCmdTarget.h>
#include <toolkit/VCmdUI.h>
#include <toolkit/gui/VMenu.h>

#include <QMenu>

namespace {

// Stands in for a view: handles the commands of the demo menu, with paste
// disabled (an empty clipboard) and the filter pane checked.
class DemoOwner : public QWidget, public VCmdTarget {
public:
    using QWidget::QWidget;
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        if (update) {
            update->Enable(id != 57637);
            if (id == 49507)
                update->SetCheck(1);
        }
        return true;
    }
};

VMenuResource demoMenu()
{
    return VMenuResource(100, {VMenuItem::MakePopup(
                                  QStringLiteral("Modifica"), QStringLiteral("Edit"),
                                  {VMenuItem::MakeCommand(57635, QStringLiteral("&Taglia\tCtrl+X"), QStringLiteral("Cu&t\tCtrl+X")),
                                   VMenuItem::MakeCommand(57634, QStringLiteral("&Copia\tCtrl+C"), QStringLiteral("&Copy\tCtrl+C")),
                                   VMenuItem::MakeCommand(57637, QStringLiteral("&Incolla\tCtrl+V"), QStringLiteral("&Paste\tCtrl+V")),
                                   VMenuItem::MakeSeparator(),
                                   VMenuItem::MakeCommand(57636, QStringLiteral("&Trova...\tCtrl+F"), QStringLiteral("&Find...\tCtrl+F")),
                                   VMenuItem::MakeCommand(49507, QStringLiteral("&Filtri"), QStringLiteral("&Filters")),
                                   VMenuItem::MakePopup(QStringLiteral("&Albero"), QStringLiteral("&Tree"),
                                                        {VMenuItem::MakeCommand(49114, QStringLiteral("Espandi tutto"), QStringLiteral("Expand all")),
                                                         VMenuItem::MakeCommand(49116, QStringLiteral("Comprimi tutto"), QStringLiteral("Collapse all"))})})});
}

GalleryRegistrar menu({QStringLiteral("toolkit-menu"), QSize(), {"cmd57635", "cmd57634", "cmd57637", "cmd49114"},
                       [](GalleryContext &) -> QWidget * {
                           auto *owner = new DemoOwner;
                           QMenu *popup = VMenu(demoMenu()).CreatePopup(0, owner);
                           // The owner lives as long as the menu.
                           owner->setParent(popup);
                           owner->hide();
                           return popup;
                       }});

} // namespace
