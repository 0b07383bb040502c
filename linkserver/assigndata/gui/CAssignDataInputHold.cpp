/*
 * Filters the application's events, sets aside copies of the input meant for one window, and posts
 * the copies again when the object is destroyed. Its lifetime is therefore the length of the hold.
 */
#include "CAssignDataInputHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

CAssignDataInputHold::CAssignDataInputHold(QWidget *window)
    : m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

CAssignDataInputHold::~CAssignDataInputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Posted again: they reach the window after what the load posted.
    for (Held &held : m_held) {
        // postEvent takes ownership, hence the release. An event whose receiver has died meanwhile
        // is not posted and is freed with the list.
        if (held.receiver)
            QCoreApplication::postEvent(held.receiver, held.event.release());
    }
}

bool CAssignDataInputHold::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsInput(event) || !IsInWindow(watched))
        return false;
    // Qt keeps ownership of the event it is delivering, so a clone is stored; returning true then
    // stops the delivery.
    m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

bool CAssignDataInputHold::IsInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool CAssignDataInputHold::IsInWindow(const QObject *object) const
{
    // Tested before the parent walk, because a message box opened over the window is usually its
    // child and would otherwise be held too.
    if (const auto *widget = qobject_cast<const QWidget *>(object); widget && widget->window()->isModal())
        return false;
    // Parents rather than windows: a floating pane is a window of its own.
    for (; object; object = object->parent()) {
        if (object == m_window)
            return true;
    }
    return false;
}
