/*
 * Turns menu and toolbar resources into Qt bars whose actions carry command ids, and sends the
 * chosen commands through VCmdRouter from RouteStart. A timer refreshes the toolbar buttons while
 * the window is visible, and menu popups get the same starting point through a callback. Toolbars
 * are held by guarded pointers, so one deleted elsewhere drops out of GetToolBars.
 */
#include "VCommandBars.h"
#include "VCmdRouter.h"
#include "VCommandIcons.h"
#include "VMenu.h"

#include "VMenuResource.h"
#include "VToolBarResource.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

namespace {

// The idle update of the buttons' state, as a pause in the work allows.
constexpr int kIdleMs = 250;

// Makes a button name from a menu text by cutting the shortcut after the tab and the mnemonic
// marks: "&Save && Close", a tab and "Ctrl+S" become "Save & Close".
QString plainName(const QString &menuText)
{
    QString name = menuText.section(u'\t', 0, 0);
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return name.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

VCommandBars::VCommandBars(QMainWindow *window)
    : QObject(window)
    , m_window(window)
{
    m_idle = new QTimer(this);
    m_idle->setInterval(kIdleMs);
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (m_window->isVisible())
            UpdateCommandUI();
    });
    m_idle->start();
}

QWidget *VCommandBars::RouteStart() const
{
    if (m_owner)
        return m_owner;
    QWidget *focus = QApplication::focusWidget();
    // isAncestorOf stops at window borders, so with the focus in a separate dialog the route
    // starts at the main window.
    return focus && m_window->isAncestorOf(focus) ? focus : m_window;
}

QMenuBar *VCommandBars::LoadMenuBar(const VMenuResource &menu)
{
    QMenuBar *bar = m_window->menuBar();
    bar->clear();
    for (const VMenuItem &item : menu.GetItems()) {
        if (item.IsPopup()) {
            QMenu *popup = VMenu::CreatePopup(item, VMenu::RouteStart([this] { return RouteStart(); }), bar);
            bar->addMenu(popup);
            // A menu also emits triggered for the actions of its submenus, so one connection on
            // the top popup serves the nested ones.
            connect(popup, &QMenu::triggered, this, [this](QAction *action) {
                if (const int id = VCmdRouter::CommandId(action))
                    Execute(id);
            });
        } else if (item.IsCommand()) {
            QAction *action = bar->addAction(item.GetText());
            VCmdRouter::SetCommandId(action, item.GetID());
            // Copied for the lambda, which outlives the loop's reference to the item.
            const int id = item.GetID();
            connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        }
    }
    for (QAction *action : bar->findChildren<QAction *>()) {
        if (VCmdRouter::CommandId(action) == 0)
            continue;
        // The shortcut is what follows the first tab, and is empty when there is no tab.
        const QString shortcut = action->text().section(u'\t', 1);
        if (!shortcut.isEmpty())
            action->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
    }
    return bar;
}

QToolBar *VCommandBars::AddToolBar(const QString &title, const QString &objectName)
{
    QToolBar *bar = m_window->addToolBar(title);
    // QMainWindow recognises toolbars by object name when it saves and restores its state, so the
    // name must be unique and stay the same between runs.
    bar->setObjectName(objectName);
    m_toolBars.append(bar);
    return bar;
}

QToolBar *VCommandBars::AddToolBar(const VToolBarResource &toolBar, const QString &title, const VMenuResource *names)
{
    QToolBar *bar = AddToolBar(title, QStringLiteral("toolbar%1").arg(toolBar.GetID()));
    for (int id : toolBar.GetCommands()) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const QString text = names ? names->GetMenuString(id) : QString();
        // A command without a menu text shows its number as its name.
        QAction *action = bar->addAction(text.isEmpty() ? QString::number(id) : plainName(text));
        VCmdRouter::SetCommandId(action, id);
        action->setIcon(VCommandIcons::Icon(id));
        // Once set, the tooltip no longer follows the text, so it keeps this name even if
        // UpdateActions changes the button's text.
        action->setToolTip(action->text());
        const QString shortcut = text.section(u'\t', 1);
        if (!shortcut.isEmpty()) {
            action->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    }
    return bar;
}

QList<QToolBar *> VCommandBars::GetToolBars() const
{
    QList<QToolBar *> bars;
    for (const QPointer<QToolBar> &bar : m_toolBars) {
        if (bar)
            bars << bar;
    }
    return bars;
}

void VCommandBars::SetVisible(bool visible)
{
    for (QToolBar *bar : GetToolBars())
        bar->setVisible(visible);
}

void VCommandBars::UpdateCommandUI()
{
    // Found once, so the toolbars are updated along the same route.
    QWidget *start = RouteStart();
    for (QToolBar *bar : GetToolBars())
        VCmdRouter::UpdateActions(start, bar->actions());
}

QMenu *VCommandBars::CreateCustomizeMenu()
{
    // Qt makes a new menu for each call and hands it to the caller, who must delete it. It is null
    // when the window has no toolbars or dock widgets to list.
    QMenu *menu = m_window->createPopupMenu();
    if (menu)
        menu->setObjectName(QStringLiteral("customize"));
    return menu;
}

bool VCommandBars::Execute(int id)
{
    // The start is looked up when the command runs, so the owner or focus of that moment decides
    // the route.
    return VCmdRouter::Execute(RouteStart(), id);
}
