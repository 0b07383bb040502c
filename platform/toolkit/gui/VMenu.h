#pragma once
#include "toolkit_gui_export.h"
#include "VMenuResource.h"

#include <QPoint>

#include <functional>

class QMenu;
class QObject;
class QWidget;
class VResourceLanguage;

// A menu resource shown as a popup menu. Items carry their command ids;
// when the popup opens, each item asks the owner's command route whether it
// is enabled and checked (a command nobody handles is disabled), and the
// chosen command goes to that route, as a popup menu sends its command to
// its owner window.
class TOOLKIT_GUI_EXPORT VMenu {
public:
    enum Flags : unsigned {
        TPM_NONOTIFY = 0x0080,  // kept for callers; nothing is notified here
        TPM_RETURNCMD = 0x0100, // return the chosen command instead of running it
    };

    VMenu();
    explicit VMenu(const VMenuResource &menu);

    // Loads the menu with that id of the module; false when it has none.
    bool LoadMenu(const VResourceLanguage *module, int id);
    const VMenuResource &GetMenu() const { return m_menu; }
    bool IsEmpty() const { return m_menu.IsEmpty(); }

    // Where the route of a menu's commands starts when it opens.
    using RouteStart = std::function<QWidget *()>;

    // A popup of the menu's popup at that position (null when there is
    // none), filled and wired to the owner's route, owned by the caller.
    QMenu *CreatePopup(int position, QWidget *owner, QWidget *parent = nullptr) const;
    static QMenu *CreatePopup(const VMenuItem &popup, QWidget *owner, QWidget *parent = nullptr);
    static QMenu *CreatePopup(const VMenuItem &popup, RouteStart start, QWidget *parent = nullptr);
    // Adds the items to menu; popups become sub-menus.
    static void Fill(QMenu *menu, const QList<VMenuItem> &items, const RouteStart &start);

    // Shows the popup at that position of the menu at the point (screen
    // coordinates; a negative coordinate means the mouse position) and
    // waits until it closes. The chosen command goes to the owner's route,
    // or is returned with TPM_RETURNCMD; the result is the chosen command
    // (0 when none).
    int TrackMenu(int position, QWidget *owner, QPoint point, unsigned flags = 0) const;
    // The menu's first popup at the point; returns the command chosen
    // without running it, so that the caller decides (0 when none).
    int WaitTrackMenu(QPoint point, QWidget *owner, QObject *commandBars = nullptr) const;

    // Shows a built popup as TrackMenu does.
    static int TrackPopup(QMenu *popup, QWidget *owner, QPoint point, unsigned flags = 0);

private:
    VMenuResource m_menu;
};
