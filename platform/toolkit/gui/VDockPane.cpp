/*
 * Implements a dock widget that shows a content window and puts the user's docking and closing
 * actions to its host before Qt acts on them. Content is either attached and detached, which ends
 * the tie, or lent and returned, which keeps it. The title bar, the float button and closeEvent go
 * through Refused, where the host's listener can cancel the action.
 */
#include "VDockPane.h"
#include "VCommandIcons.h"
#include "VDockPaneHost.h"
#include "VDockPaneSink.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMouseEvent>

VDockPane::VDockPane(long id, VDockPaneHost *host, QWidget *parent)
    : QDockWidget(parent)
    , m_id(id)
    , m_host(host)
{
    // QMainWindow finds a pane by this name when it restores a saved layout.
    setObjectName(QStringLiteral("pane%1").arg(id));
    // The title buttons act through the host, which may refuse.
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        b->installEventFilter(this);
}

VDockPane::~VDockPane()
{
    if (m_host)
        m_host->ForgetPane(this);
    // The content must leave before the base destructor runs, which would delete it as a child of
    // the pane.
    DetachContent();
}

bool VDockPane::IsAutoHidden() const
{
    return m_host && m_host->IsAutoHidden(this);
}

void VDockPane::AttachContent(QWidget *content)
{
    if (m_content == content)
        return;
    // The former content goes back to its home before the new one moves in.
    DetachContent();
    m_content = content;
    if (content) {
        setWidget(content);
        content->show();
    }
}

QWidget *VDockPane::DetachContent()
{
    QWidget *content = m_content;
    if (!content)
        return nullptr;
    if (m_host)
        m_host->ContentLeaving(this);
    // While the content is lent, the dock no longer holds it and there is nothing to take out.
    if (widget() == content)
        setWidget(nullptr);
    content->hide();
    content->setParent(m_home);
    m_content.clear();
    return content;
}

// Takes the content out of the dock but keeps m_content set, so ReturnContent can put it back. The
// borrower has to give the widget its new parent.
QWidget *VDockPane::LendContent()
{
    QWidget *content = m_content;
    if (content && widget() == content)
        setWidget(nullptr);
    return content;
}

void VDockPane::ReturnContent()
{
    // Does nothing when the content is in place or there is none, so an extra call is harmless.
    if (m_content && widget() != m_content) {
        setWidget(m_content);
        m_content->show();
    }
}

void VDockPane::SetTitle(const QString &title)
{
    setWindowTitle(title);
}

void VDockPane::SetIconID(long id)
{
    m_iconId = id;
    setWindowIcon(VCommandIcons::Icon(int(id)));
}

void VDockPane::SetOptions(int options)
{
    m_options = options;
    // A pane can be moved whatever the options say. NoCloseable alone leaves it movable and
    // floatable.
    DockWidgetFeatures f = DockWidgetMovable;
    if (!(options & NoCloseable))
        f |= DockWidgetClosable;
    if (!(options & NoFloatable))
        f |= DockWidgetFloatable;
    setFeatures(f);
}

void VDockPane::SetInitialExtent(int extent, Qt::Orientation orientation)
{
    m_initialExtent = qMax(0, extent);
    m_initialOrientation = orientation;
    // A new dock is laid out at its minimum size: the minimum carries the
    // size until the layout has placed the pane, then the layout keeps it.
    if (m_initialExtent > 0) {
        if (orientation == Qt::Horizontal)
            setMinimumWidth(m_initialExtent);
        else
            setMinimumHeight(m_initialExtent);
    }
}

void VDockPane::resizeEvent(QResizeEvent *event)
{
    QDockWidget::resizeEvent(event);
    // A floating pane keeps its extent for the first resize after it is docked.
    if (m_initialExtent <= 0 || isFloating())
        return;
    const int extent = m_initialExtent;
    // Cleared before resizeDocks, which can resize the pane and bring control back into this
    // method.
    m_initialExtent = 0;
    if (auto *window = qobject_cast<QMainWindow *>(parentWidget()); window && window->dockWidgetArea(this) != Qt::NoDockWidgetArea)
        window->resizeDocks({this}, {extent}, m_initialOrientation);
    // The minimum is released after resizeDocks has asked for the size. Left in place, it would
    // stop the user from making the pane smaller.
    if (m_initialOrientation == Qt::Horizontal)
        setMinimumWidth(0);
    else
        setMinimumHeight(0);
}

bool VDockPane::InTitle(const QPoint &pos) const
{
    const QWidget *content = widget();
    // The title is whatever lies above the content: with the content's top at 22, y = 21 is in the
    // title and y = 22 is not. A pane without content counts as title throughout.
    return !content || pos.y() < content->geometry().top();
}

bool VDockPane::Refused(int action, const QPoint &point)
{
    if (!m_host)
        return false;
    VDockPaneEvent e;
    e.pane = this;
    e.action = action;
    e.point = point;
    // The listener answers during this call by setting cancel, which is read right after it.
    // Without a host nothing is refused.
    m_host->Notify(VDockPaneEvent::Action, e);
    return e.cancel;
}

void VDockPane::closeEvent(QCloseEvent *event)
{
    if (Refused(VDockPaneEvent::Closing, QPoint())) {
        event->ignore();
        return;
    }
    // Ignored in this case too, so Qt does not hide the pane by itself and the closing is left to
    // ClosePane.
    event->ignore();
    // The host closes it, so that the owner hears of it.
    if (m_host)
        m_host->ClosePane(this);
}

void VDockPane::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_host || !InTitle(event->pos())) {
        QDockWidget::contextMenuEvent(event);
        return;
    }
    VDockPaneEvent e;
    e.pane = this;
    e.point = event->globalPos();
    const unsigned code = event->reason() == QContextMenuEvent::Keyboard ? VDockPaneEvent::ContextMenu
                                                                          : VDockPaneEvent::RightClick;
    m_host->Notify(code, e);
    event->accept();
}

bool VDockPane::event(QEvent *event)
{
    // A press on the caption starts moving the pane, a double click floats
    // or docks it: both are docking actions the owner may refuse.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The action names where the pane would go, so a docked pane asks about Floating and a
        // floating one about Docking. A refused press does not reach QDockWidget, and so no drag
        // begins.
        if (mouse->button() == Qt::LeftButton && InTitle(mouse->position().toPoint())
            && Refused(isFloating() ? VDockPaneEvent::Docking : VDockPaneEvent::Floating, mouse->globalPosition().toPoint())) {
            event->accept();
            return true;
        }
    }
    return QDockWidget::event(event);
}

bool VDockPane::eventFilter(QObject *watched, QEvent *event)
{
    // This is the name Qt gives its float button. Swallowing the press keeps the button from being
    // clicked. The close button needs no case here, because its click arrives in closeEvent.
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("qt_dockwidget_floatbutton")
        && Refused(isFloating() ? VDockPaneEvent::Docking : VDockPaneEvent::Floating, QPoint())) {
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}
