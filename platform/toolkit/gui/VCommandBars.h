#pragma once
#include "toolkit_gui_export.h"
#include <QList>
#include <QObject>
#include <QPointer>

class QMainWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QWidget;
class VMenuResource;
class VToolBarResource;

// The command bars of a main window, built from the menu and toolbar
// resources: a menu bar, toolbars whose buttons carry command ids, icons from
// the command icons and names from the menus. Every action asks the command
// route for its state while the window is shown; choosing one runs it
// through the route. The customize sheet is the toolbars' show/hide menu.
class TOOLKIT_GUI_EXPORT VCommandBars : public QObject {
    Q_OBJECT
public:
    static constexpr int CustomizeCommand = 35001;

    explicit VCommandBars(QMainWindow *window);

    QMainWindow *GetWindow() const { return m_window; }
    // Where commands start their route; by default the widget with the
    // focus inside the window, else the window.
    void SetOwner(QWidget *owner) { m_owner = owner; }
    QWidget *RouteStart() const;

    QMenuBar *LoadMenuBar(const VMenuResource &menu);
    // A toolbar of the resource's commands named title (its object name is
    // "toolbar<id>"); names and shortcuts of the buttons come from names.
    QToolBar *AddToolBar(const VToolBarResource &toolBar, const QString &title, const VMenuResource *names = nullptr);
    // An empty toolbar for controls of the caller's own.
    QToolBar *AddToolBar(const QString &title, const QString &objectName);
    QList<QToolBar *> GetToolBars() const;
    void SetVisible(bool visible);

    // Asks the route for the state of every command of the bars now.
    void UpdateCommandUI();
    QMenu *CreateCustomizeMenu();
    // Runs a command through the route; true when a target handled it.
    bool Execute(int id);

private:
    QMainWindow *m_window;
    QPointer<QWidget> m_owner;
    QList<QPointer<QToolBar>> m_toolBars;
    QTimer *m_idle;
};
