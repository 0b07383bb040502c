/*
 * Keeps the docking panes of one main window and moves each between docked, tabbed, floating,
 * closed and auto-hidden. Panes are held as guarded pointers and looked up by id. An auto-hidden
 * pane is a hidden dock widget with an entry in m_autoHide and a tab on an edge toolbar, and a
 * single shared panel borrows its window while it is slid out. Taking a pane off its edge goes
 * through Unpin, which gives the window back before the pane is docked, closed or deleted. The
 * application-wide event filter and the focus signal decide when the panel slides back.
 */
#include "VDockPaneHost.h"
#include "VAutoHidePanel.h"
#include "VAutoHideTab.h"
#include "VDockPane.h"
#include "VDockPaneSink.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTabBar>
#include <QToolBar>

namespace {

// One value shared by all hosts; at 0 the slides set the final geometry directly and create no
// animation.
int s_animationMs = 120;
constexpr quint32 kMagic = 0x56445048; // "VDPH"
// Smallest size a pane slides out to, unless two thirds of the free area is less (see SlideRect).
constexpr int kMinSlide = 160;

Qt::DockWidgetArea areaOf(int direction)
{
    switch (direction) {
    case 0: return Qt::LeftDockWidgetArea;
    case 1: return Qt::RightDockWidgetArea;
    case 2: return Qt::TopDockWidgetArea;
    default: return Qt::BottomDockWidgetArea;
    }
}

// NoEdge is the answer for a pane that has no dock area; ToggleAutoHide then leaves the pane
// alone.
VAutoHideModel::Edge edgeOf(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return VAutoHideModel::Left;
    case Qt::RightDockWidgetArea: return VAutoHideModel::Right;
    case Qt::TopDockWidgetArea: return VAutoHideModel::Top;
    case Qt::BottomDockWidgetArea: return VAutoHideModel::Bottom;
    default: return VAutoHideModel::NoEdge;
    }
}

Qt::ToolBarArea toolBarAreaOf(VAutoHideModel::Edge edge)
{
    switch (edge) {
    case VAutoHideModel::Left: return Qt::LeftToolBarArea;
    case VAutoHideModel::Right: return Qt::RightToolBarArea;
    case VAutoHideModel::Top: return Qt::TopToolBarArea;
    default: return Qt::BottomToolBarArea;
    }
}

bool isVertical(VAutoHideModel::Edge edge)
{
    return edge == VAutoHideModel::Left || edge == VAutoHideModel::Right;
}

// The object counts as inside itself, and a null object is inside nothing.
bool inside(const QObject *object, const QObject *container)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == container)
            return true;
    }
    return false;
}

} // namespace

VDockPaneHost::VDockPaneHost(QMainWindow *window)
    : QObject(window)
    , m_window(window)
{
    m_window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    // The filter on the window itself refits the slid-out panel when the window is resized.
    m_window->installEventFilter(this);
    m_panel = new VAutoHidePanel(window);
    // The panel knows its pane by id, so the pane is looked up at the click and one that is gone
    // is ignored.
    connect(m_panel, &VAutoHidePanel::pinClicked, this, [this] {
        if (VDockPane *pane = FindPane(m_panel->GetPaneID()))
            ToggleAutoHide(pane);
    });
    connect(m_panel, &VAutoHidePanel::escapePressed, this, &VDockPaneHost::SlideIn);
    connect(qApp, &QApplication::focusChanged, this, &VDockPaneHost::OnFocusChanged);
}

VDockPaneHost::~VDockPaneHost()
{
    // Windows lent to panes go back to their owners, not down with the panes.
    if (m_panel && m_panel->GetContent()) {
        // The window on the panel goes back to its pane first, so that the loop below hands it on
        // like the others.
        if (VDockPane *pane = FindPane(m_panel->GetPaneID()))
            pane->ReturnContent();
    }
    for (const QPointer<VDockPane> &pane : std::as_const(m_panes)) {
        if (pane)
            pane->DetachContent();
    }
}

void VDockPaneHost::SetAnimationDuration(int ms)
{
    s_animationMs = qMax(0, ms);
}

long VDockPaneHost::Notify(unsigned code, VDockPaneEvent &event)
{
    return m_sink ? m_sink->OnDockPaneNotify(code, event) : 0;
}

// Panes -----------------------------------------------------------------

VDockPane *VDockPaneHost::MakePane(long id)
{
    return new VDockPane(id, this, m_window);
}

VDockPane *VDockPaneHost::NewPane(long id)
{
    VDockPane *pane = MakePane(id);
    // The list holds guarded pointers: an entry turns null when its pane is deleted elsewhere, so
    // every loop over m_panes tests it first.
    m_panes.append(pane);
    // Qt also emits this when a tabbed pane comes to the front, which is how a pane gets its
    // window the first time it is seen. Closed panes are skipped, so one that is shown for a
    // moment during a restore asks for nothing.
    connect(pane, &QDockWidget::visibilityChanged, this, [this, pane](bool visible) {
        if (visible && !pane->IsClosed())
            EnsureContent(pane);
    });
    connect(pane, &QDockWidget::topLevelChanged, this, [this, pane](bool floating) {
        VDockPaneEvent e;
        e.pane = pane;
        e.action = floating ? VDockPaneEvent::Floated : VDockPaneEvent::Docked;
        Notify(VDockPaneEvent::Action, e);
    });
    return pane;
}

VDockPane *VDockPaneHost::CreatePane(long id, const QSize &size, int direction, VDockPane *neighbour)
{
    VDockPane *pane = NewPane(id);
    const Qt::DockWidgetArea area = areaOf(direction);
    // Directions 0 and 1 put panes side by side, 2 and 3 one above the other.
    const Qt::Orientation orientation = direction <= 1 ? Qt::Horizontal : Qt::Vertical;
    if (neighbour && !neighbour->IsClosed() && !neighbour->isFloating() && !IsAutoHidden(neighbour)
        && m_window->dockWidgetArea(neighbour) != Qt::NoDockWidgetArea) {
        // Qt puts the second widget after the first: a pane that goes
        // before its neighbour (left, top) takes the first place.
        if (direction == 0 || direction == 2) {
            // With a neighbour, the new pane joins the neighbour's dock area, whatever the
            // direction. For direction 2 beside a pane docked left, the new pane enters the left
            // area and the split then puts the neighbour below it.
            m_window->addDockWidget(m_window->dockWidgetArea(neighbour), pane, orientation);
            m_window->splitDockWidget(pane, neighbour, orientation);
        } else {
            m_window->splitDockWidget(neighbour, pane, orientation);
        }
    } else {
        m_window->addDockWidget(area, pane, orientation);
    }
    // Only the dimension across the split counts: a size of 200x300 gives a width of 200 for
    // direction 0 and a height of 300 for direction 3.
    pane->SetInitialExtent(orientation == Qt::Horizontal ? size.width() : size.height(), orientation);
    EnsureContent(pane);
    WatchTabBars();
    return pane;
}

VDockPane *VDockPaneHost::FindPane(long id) const
{
    for (const QPointer<VDockPane> &pane : m_panes) {
        if (pane && pane->GetID() == id)
            return pane;
    }
    return nullptr;
}

QList<VDockPane *> VDockPaneHost::GetPanes() const
{
    // A copy, so that callers such as DestroyPanes can remove panes while they walk it.
    QList<VDockPane *> panes;
    for (const QPointer<VDockPane> &pane : m_panes) {
        if (pane)
            panes << pane;
    }
    return panes;
}

// Asks the sink for a window only while the pane has none. If the sink attaches nothing, the next
// call asks again.
void VDockPaneHost::EnsureContent(VDockPane *pane)
{
    if (!pane || pane->HasValidWindow())
        return;
    VDockPaneEvent e;
    e.pane = pane;
    Notify(VDockPaneEvent::WindowAsked, e);
}

void VDockPaneHost::ShowPane(VDockPane *pane)
{
    if (!pane)
        return;
    // Cleared before show(), because the visibility handler set up in NewPane ignores closed
    // panes.
    pane->SetClosed(false);
    // An auto-hidden pane stays on its edge; it gets its window but is not slid out.
    if (IsAutoHidden(pane)) {
        EnsureContent(pane);
        return;
    }
    pane->show();
    pane->raise();
    EnsureContent(pane);
}

void VDockPaneHost::ClosePane(VDockPane *pane)
{
    if (!pane || pane->IsClosed())
        return;
    // Takes the window back from the panel, removes the tab and docks the pane, so a later
    // ShowPane finds an ordinary docked pane.
    if (IsAutoHidden(pane))
        Unpin(pane);
    // The flag is set before hide(), so whatever reacts to the hiding already sees a closed pane.
    // The early return above keeps a second call from notifying the sink again.
    pane->SetClosed(true);
    pane->hide();
    if (m_active == pane)
        m_active.clear();
    VDockPaneEvent e;
    e.pane = pane;
    Notify(VDockPaneEvent::PaneClosed, e);
}

void VDockPaneHost::ForgetPane(VDockPane *pane)
{
    // The pane calls this from its own destructor, while it still is a pane:
    // once QDockWidget's destructor runs, a pointer to it may no longer be
    // cast to VDockPane.
    m_panes.removeAll(pane);
    if (m_active == pane)
        m_active.clear();
}

void VDockPaneHost::DestroyPane(VDockPane *pane)
{
    if (!pane)
        return;
    if (IsAutoHidden(pane))
        Unpin(pane);
    // Out of the list before the window is detached, so FindPane no longer returns a pane that is
    // being taken apart.
    m_panes.removeAll(pane);
    m_window->removeDockWidget(pane);
    // Must come before the delete: a window still parented to the pane would be deleted with it.
    pane->DetachContent();
    delete pane;
}

void VDockPaneHost::DestroyPanes()
{
    const QList<VDockPane *> panes = GetPanes();
    for (VDockPane *pane : panes)
        DestroyPane(pane);
}

void VDockPaneHost::DockPane(VDockPane *pane, int direction)
{
    if (!pane)
        return;
    if (IsAutoHidden(pane))
        Unpin(pane);
    pane->setFloating(false);
    m_window->addDockWidget(areaOf(direction), pane);
}

void VDockPaneHost::AttachPane(VDockPane *pane, VDockPane *target)
{
    if (!pane || !target || pane == target)
        return;
    m_window->tabifyDockWidget(target, pane);
    // Tabbing can make the main window create a new tab bar, which needs the filter for right
    // clicks.
    WatchTabBars();
}

void VDockPaneHost::SelectPane(VDockPane *pane)
{
    if (pane && !pane->IsClosed())
        pane->raise();
}

void VDockPaneHost::FloatPane(VDockPane *pane, const QRect &screenRect)
{
    if (!pane)
        return;
    if (IsAutoHidden(pane))
        Unpin(pane);
    // Called after Unpin, since ShowPane returns early for an auto-hidden pane and would leave it
    // hidden.
    ShowPane(pane);
    pane->setFloating(true);
    // Set after floating, because only a top-level widget takes its geometry in screen
    // coordinates.
    pane->setGeometry(screenRect);
}

void VDockPaneHost::ToggleDocking(VDockPane *pane)
{
    if (!pane || IsAutoHidden(pane))
        return;
    pane->setFloating(!pane->isFloating());
}

// Empties the panel when the window it shows is leaving its pane. The window is not returned to
// the pane here, since it is on its way out.
void VDockPaneHost::ContentLeaving(VDockPane *pane)
{
    if (m_panel->GetPaneID() == pane->GetID()) {
        m_panel->TakeContent();
        m_panel->hide();
        m_autoHide.Close();
    }
}

// Activation, tabs and right clicks -------------------------------------

void VDockPaneHost::OnFocusChanged(QWidget *, QWidget *now)
{
    // There is no new focus widget when, for example, the application is deactivated; the active
    // pane and a slid-out panel then stay as they are.
    if (!now)
        return;
    if (m_panel->isVisible() && !m_sliding && !inside(now, m_panel))
        SlideIn();
    VDockPane *pane = nullptr;
    for (const QPointer<VDockPane> &p : std::as_const(m_panes)) {
        // While a pane is slid out its window sits on the panel, so focus inside the panel counts
        // as focus in that pane.
        if (p && (inside(now, p) || (p->GetID() == m_panel->GetPaneID() && inside(now, m_panel)))) {
            pane = p;
            break;
        }
    }
    // Moving focus within the active pane sends nothing, and focus outside all panes leaves the
    // last active pane in place.
    if (!pane || pane == m_active)
        return;
    m_active = pane;
    VDockPaneEvent e;
    e.pane = pane;
    e.action = VDockPaneEvent::Activated;
    Notify(VDockPaneEvent::Action, e);
}

// Can be called repeatedly: each bar holds the filter once. Only direct children are searched, so
// tab bars inside the panes' own windows are not touched.
void VDockPaneHost::WatchTabBars()
{
    for (QTabBar *bar : m_window->findChildren<QTabBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        bar->removeEventFilter(this);
        bar->installEventFilter(this);
    }
}

VDockPane *VDockPaneHost::PaneOfTab(QTabBar *bar, int index) const
{
    if (index < 0)
        return nullptr;
    // The main window's tab bars keep the dock widget in each tab's data.
    auto *dock = reinterpret_cast<QDockWidget *>(bar->tabData(index).value<quintptr>());
    // The pointer from the tab data is only compared, never followed, so it need not point to a
    // live pane. If a tab carries no pointer, the first pane whose title equals the tab text is
    // taken.
    for (const QPointer<VDockPane> &p : m_panes) {
        if (p && (p == dock || (!dock && p->windowTitle() == bar->tabText(index))))
            return p;
    }
    return nullptr;
}

// Serves three kinds of object: the main window, its tab bars and, while a pane is slid out, the
// whole application. Only a right click on a pane's tab is consumed.
bool VDockPaneHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::ChildAdded)
            WatchTabBars();
        // The panel lies on top of the window outside its layout, so it has to be placed again by
        // hand.
        if (event->type() == QEvent::Resize && m_panel->isVisible())
            m_panel->setGeometry(SlideRect(FindPane(m_panel->GetPaneID()), true));
        return false;
    }
    if (auto *bar = qobject_cast<QTabBar *>(watched)) {
        if (event->type() == QEvent::ContextMenu) {
            auto *menu = static_cast<QContextMenuEvent *>(event);
            // A click beside the tabs gives index -1 and no pane, and the event goes on as usual.
            if (VDockPane *pane = PaneOfTab(bar, bar->tabAt(menu->pos()))) {
                VDockPaneEvent e;
                e.pane = pane;
                e.point = menu->globalPos();
                Notify(VDockPaneEvent::RightClick, e);
                return true;
            }
        }
        return false;
    }
    // While a pane is slid out, a click anywhere else slides it back.
    if (event->type() == QEvent::MouseButtonPress && m_panel->isVisible() && !m_sliding) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Clicks in other windows, such as floating panes or dialogs, do not count. Edge tabs are
        // left out because their own click handler decides: sliding in on the press would make the
        // following click see a closed pane and slide it out again.
        if (w && w->window() == m_window && !inside(w, m_panel) && !qobject_cast<VAutoHideTab *>(w))
            SlideIn();
    }
    return false;
}

// Auto-hide -------------------------------------------------------------

bool VDockPaneHost::IsAutoHidden(const VDockPane *pane) const
{
    return pane && m_autoHide.Contains(pane->GetID());
}

QToolBar *VDockPaneHost::EdgeBar(VAutoHideModel::Edge edge)
{
    // A reference into the array, so the bar made below on first use is kept for later calls.
    QToolBar *&bar = m_edgeBars[edge];
    if (!bar) {
        // Indexed by the edge value, so the order must follow the enum.
        static const char *const names[] = {"autohide-left", "autohide-right", "autohide-top", "autohide-bottom"};
        bar = new QToolBar(m_window);
        // QMainWindow identifies toolbars by object name when it saves and restores its state.
        bar->setObjectName(QLatin1String(names[edge]));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        // Keeps the bar out of the main window's own menu of docks and toolbars.
        bar->toggleViewAction()->setVisible(false);
        bar->setOrientation(isVertical(edge) ? Qt::Vertical : Qt::Horizontal);
        m_window->addToolBar(toolBarAreaOf(edge), bar);
        bar->hide();
    }
    return bar;
}

void VDockPaneHost::AddTab(VDockPane *pane, VAutoHideModel::Edge edge)
{
    QToolBar *bar = EdgeBar(edge);
    auto *tab = new VAutoHideTab(pane->GetID(), isVertical(edge), bar);
    tab->setText(pane->windowTitle());
    tab->setIcon(pane->windowIcon());
    tab->setToolTip(pane->windowTitle());
    // The handler captures the id, not the pane, since the pane may be deleted while the tab
    // exists.
    const long id = pane->GetID();
    connect(tab, &QAbstractButton::clicked, this, [this, id] {
        VDockPane *p = FindPane(id);
        if (!p)
            return;
        if (m_autoHide.OpenPane() == id)
            SlideIn();
        else
            SlideOut(p);
    });
    bar->addWidget(tab);
    bar->show();
}

void VDockPaneHost::RemoveTab(long id)
{
    // The id does not tell the edge, so all bars are searched; each bar's visibility is then set
    // by whether it still has tabs.
    for (QToolBar *bar : m_edgeBars) {
        if (!bar)
            continue;
        for (QAction *action : bar->actions()) {
            auto *tab = qobject_cast<VAutoHideTab *>(bar->widgetForAction(action));
            if (tab && tab->GetID() == id) {
                bar->removeAction(action);
                // Deferred, so a tab whose own event is still being handled is not deleted under
                // it.
                tab->deleteLater();
            }
        }
        bool empty = true;
        for (QAction *action : bar->actions())
            empty = empty && qobject_cast<VAutoHideTab *>(bar->widgetForAction(action)) == nullptr;
        bar->setVisible(!empty);
    }
}

void VDockPaneHost::ToggleAutoHide(VDockPane *pane)
{
    if (!pane || pane->IsClosed())
        return;
    if (IsAutoHidden(pane)) {
        Unpin(pane);
        return;
    }
    // Tested after the unpin branch above, so a pane with NoHideable that is already on an edge
    // can still be brought back.
    if (pane->isFloating() || (pane->GetOptions() & VDockPane::NoHideable))
        return;
    const VAutoHideModel::Edge edge = edgeOf(m_window->dockWidgetArea(pane));
    if (edge == VAutoHideModel::NoEdge)
        return;
    // Remember the docked size: the pane slides out as large as it was.
    if (QLayout *layout = m_window->layout())
        layout->activate();
    // The size that matters is the one across the edge: a pane of 240x600 docked left stores 240,
    // one docked at the bottom stores its height.
    pane->setProperty("vSlideSize", isVertical(edge) ? pane->width() : pane->height());
    pane->setProperty("vEdge", int(edge));
    // Entered in the model before the pane is hidden, so it counts as auto-hidden, not closed,
    // from the moment it disappears.
    m_autoHide.Add(pane->GetID(), edge);
    pane->hide();
    AddTab(pane, edge);
}

// Brings a pane back from its edge to the dock area on the same side and shows it, even if the
// caller hides it again straight after. The caller must have checked that the pane is auto-hidden.
void VDockPaneHost::Unpin(VDockPane *pane)
{
    const long id = pane->GetID();
    // If the pane is slid out, the panel gives the window back at once, without animation.
    if (m_autoHide.OpenPane() == id) {
        m_panel->hide();
        m_panel->TakeContent();
        pane->ReturnContent();
    }
    // Read before Remove, which drops the entry that holds the edge.
    const VAutoHideModel::Edge edge = m_autoHide.EdgeOf(id);
    m_autoHide.Remove(id);
    RemoveTab(id);
    const int direction = edge == VAutoHideModel::Left ? 0 : edge == VAutoHideModel::Right ? 1 : edge == VAutoHideModel::Top ? 2 : 3;
    m_window->addDockWidget(areaOf(direction), pane);
    pane->show();
}

// The part of the window left free by the menu and the visible edge bars. QRect's right() and
// bottom() are the last pixels inside, hence the steps of one: a menu 25 high at the top has
// bottom 24, so the area starts at 25.
QRect VDockPaneHost::SlideArea() const
{
    QRect area = m_window->rect();
    if (QWidget *menu = m_window->menuWidget(); menu && menu->isVisible())
        area.setTop(menu->geometry().bottom() + 1);
    for (int e = 0; e < 4; ++e) {
        QToolBar *bar = m_edgeBars[e];
        if (!bar || !bar->isVisible())
            continue;
        const QRect g = bar->geometry();
        switch (e) {
        case VAutoHideModel::Left: area.setLeft(qMax(area.left(), g.right() + 1)); break;
        case VAutoHideModel::Right: area.setRight(qMin(area.right(), g.left() - 1)); break;
        case VAutoHideModel::Top: area.setTop(qMax(area.top(), g.bottom() + 1)); break;
        default: area.setBottom(qMin(area.bottom(), g.top() - 1)); break;
        }
    }
    return area;
}

// The panel's rectangle when slid out, or with zero thickness against its edge when not. Its size
// and edge come from the properties that ToggleAutoHide set on the pane.
QRect VDockPaneHost::SlideRect(VDockPane *pane, bool out) const
{
    const QRect area = SlideArea();
    if (!pane)
        return QRect(area.topLeft(), QSize(0, 0));
    const auto edge = VAutoHideModel::Edge(pane->property("vEdge").toInt());
    const int limit = (isVertical(edge) ? area.width() : area.height()) * 2 / 3;
    // The lower bound is capped by the limit, so the range is never reversed. In an area 900 wide
    // the limit is 600, and a stored 240 stays 240 while 100 becomes 160; in one 180 wide the
    // limit is 120, and so is the result.
    const int size = out ? qBound(qMin(kMinSlide, limit), pane->property("vSlideSize").toInt(), limit) : 0;
    switch (edge) {
    case VAutoHideModel::Left: return QRect(area.left(), area.top(), size, area.height());
    // For an area ending at pixel 999 and a size of 240 the panel starts at 760; at size 0 it
    // starts at 1000, just past the edge.
    case VAutoHideModel::Right: return QRect(area.right() + 1 - size, area.top(), size, area.height());
    case VAutoHideModel::Top: return QRect(area.left(), area.top(), area.width(), size);
    default: return QRect(area.left(), area.bottom() + 1 - size, area.width(), size);
    }
}

void VDockPaneHost::SlideOut(VDockPane *pane)
{
    if (!pane || !IsAutoHidden(pane))
        return;
    // There is one panel for all panes, so another pane that is out is put back at once, without
    // animation.
    if (m_autoHide.OpenPane() != 0 && m_autoHide.OpenPane() != pane->GetID())
        FinishSlideIn(m_autoHide.OpenPane());
    if (m_autoHide.OpenPane() == pane->GetID())
        return;
    EnsureContent(pane);
    // The edge bars must stand where they are shown before the panel is
    // placed beside them.
    if (QLayout *layout = m_window->layout())
        layout->activate();
    m_autoHide.Toggle(pane->GetID());
    m_panel->SetPaneID(pane->GetID());
    m_panel->SetContent(pane->LendContent(), pane->windowTitle());
    m_panel->setGeometry(SlideRect(pane, false));
    m_panel->show();
    m_panel->raise();
    // Lets eventFilter see clicks anywhere in the application; FinishSlideIn takes the filter off
    // again.
    qApp->installEventFilter(this);
    const long id = pane->GetID();
    // Runs when the panel has reached its place, with or without animation. The content may be
    // null if the sink supplied no window.
    auto done = [this, id] {
        m_sliding = false;
        if (QWidget *content = m_panel->GetContent())
            content->setFocus(Qt::OtherFocusReason);
        emit autoHideSlid(id, true);
    };
    if (s_animationMs == 0) {
        m_panel->setGeometry(SlideRect(pane, true));
        done();
        return;
    }
    // While this is set, focus changes and clicks do not slide the panel back, and SlideIn does
    // nothing.
    m_sliding = true;
    auto *animation = new QPropertyAnimation(m_panel, "geometry", this);
    animation->setDuration(s_animationMs);
    animation->setStartValue(SlideRect(pane, false));
    animation->setEndValue(SlideRect(pane, true));
    connect(animation, &QPropertyAnimation::finished, this, done);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void VDockPaneHost::SlideIn()
{
    const long id = m_autoHide.OpenPane();
    // A request during a slide is dropped, not queued.
    if (id == 0 || m_sliding)
        return;
    VDockPane *pane = FindPane(id);
    // Without the pane there is no edge to slide towards, so the panel is just put away.
    if (s_animationMs == 0 || !pane) {
        FinishSlideIn(id);
        return;
    }
    m_sliding = true;
    auto *animation = new QPropertyAnimation(m_panel, "geometry", this);
    animation->setDuration(s_animationMs);
    animation->setStartValue(m_panel->geometry());
    animation->setEndValue(SlideRect(pane, false));
    connect(animation, &QPropertyAnimation::finished, this, [this, id] {
        m_sliding = false;
        FinishSlideIn(id);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Takes the id because the pane may be gone by the time an animation ends. The signal comes last,
// when the window is back and no pane counts as open.
void VDockPaneHost::FinishSlideIn(long id)
{
    qApp->removeEventFilter(this);
    m_panel->hide();
    m_panel->TakeContent();
    if (VDockPane *pane = FindPane(id))
        pane->ReturnContent();
    m_autoHide.Close();
    emit autoHideSlid(id, false);
}

// Client, updates and arrangements --------------------------------------

void VDockPaneHost::SetClientHidden(bool hidden)
{
    if (QWidget *client = m_window->centralWidget())
        client->setVisible(!hidden);
}

void VDockPaneHost::LockUpdates()
{
    // Locks are counted: after two calls, updates resume only at the second unlock.
    if (m_locks++ == 0)
        m_window->setUpdatesEnabled(false);
}

void VDockPaneHost::UnlockUpdates()
{
    // An unlock without a matching lock is ignored, so the count never drops below zero.
    if (m_locks > 0 && --m_locks == 0)
        m_window->setUpdatesEnabled(true);
}

// Writes the magic number, the version, the number of panes, then id, closed flag, edge and slide
// size for each, and last the main window's own state. RestoreState reads the same fields in the
// same order and with the same types.
QByteArray VDockPaneHost::SaveState(int version) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins the encoding, so that the bytes do not depend on the Qt version in use.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << qint32(version);
    const QList<VDockPane *> panes = GetPanes();
    out << qint32(panes.size());
    for (VDockPane *pane : panes) {
        // The id is written as 64 bits because the size of long differs between platforms. A pane
        // that was never auto-hidden stores a slide size of 0.
        out << qint64(pane->GetID()) << pane->IsClosed() << qint32(m_autoHide.EdgeOf(pane->GetID()))
            << pane->property("vSlideSize").toInt();
    }
    // Auto-hidden panes are stored docked; they hide again after the restore.
    out << m_window->saveState(version);
    return bytes;
}

bool VDockPaneHost::RestoreState(const QByteArray &state, int version)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 storedVersion = 0, count = 0;
    in >> magic >> storedVersion >> count;
    // The bound on the count keeps damaged bytes from driving a very long read loop.
    if (in.status() != QDataStream::Ok || magic != kMagic || storedVersion != version || count < 0 || count > 10000)
        return false;
    struct Stored {
        qint64 id;
        bool closed;
        qint32 edge;
        int slide;
    };
    // All records are read before any pane is touched, so bytes that end too early are refused
    // with the arrangement still as it was.
    QList<Stored> stored;
    for (qint32 i = 0; i < count; ++i) {
        Stored s{};
        in >> s.id >> s.closed >> s.edge >> s.slide;
        stored << s;
    }
    QByteArray windowState;
    in >> windowState;
    if (in.status() != QDataStream::Ok)
        return false;

    // Panes on an edge are docked again first, because the saved window state describes them as
    // docked.
    if (m_autoHide.OpenPane())
        FinishSlideIn(m_autoHide.OpenPane());
    for (long id : m_autoHide.Panes()) {
        if (VDockPane *pane = FindPane(id))
            Unpin(pane);
    }
    // QMainWindow matches dock widgets by object name, so missing panes must exist before its
    // restoreState runs. They start closed so that no window is asked for yet, and the top area is
    // only a provisional place.
    for (const Stored &s : std::as_const(stored)) {
        if (!FindPane(long(s.id))) {
            VDockPane *pane = NewPane(long(s.id));
            pane->SetClosed(true);
            m_window->addDockWidget(Qt::TopDockWidgetArea, pane);
            pane->hide();
        }
    }
    if (!m_window->restoreState(windowState, version))
        return false;
    for (const Stored &s : std::as_const(stored)) {
        VDockPane *pane = FindPane(long(s.id));
        if (s.closed) {
            // A pane that was open goes through ClosePane so the sink hears of it; one already
            // closed is only hidden again, as the restored state may have shown it.
            if (!pane->IsClosed())
                ClosePane(pane);
            else
                pane->hide();
            continue;
        }
        // Opened and shown before ToggleAutoHide, which refuses closed panes and takes the edge
        // from the dock area.
        pane->SetClosed(false);
        pane->show();
        EnsureContent(pane);
        if (s.edge != VAutoHideModel::NoEdge) {
            ToggleAutoHide(pane);
            // Set afterwards because ToggleAutoHide has just stored the current docked size: a
            // pane saved with 240 but now docked at 300 slides out at 240 again.
            if (s.slide > 0)
                pane->setProperty("vSlideSize", s.slide);
        }
    }
    // The restored arrangement may have brought new tab bars.
    WatchTabBars();
    return true;
}
