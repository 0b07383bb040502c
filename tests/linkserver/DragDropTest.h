#pragma once
// A drag played offscreen with real mouse events: the source gets a press
// and moves past the drag distance, the target the enter, move and drop
// events a window gets while the data is dragged over it.
#include "VClipboard.h"
#include "VDataTransfer.h"
#include "VDataTransferHeadless.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace dragdrop {

// Plays the drop target of a drag: the events a window gets while data
// is dragged over it at a point and dropped there.
struct DropOn {
    DropOn(QWidget *target, QPoint point, Qt::KeyboardModifiers keys = Qt::NoModifier)
        : m_target(target)
        , m_point(point)
        , m_keys(keys)
    {
        m_previous = VDataTransfer::Install(&m_transfer);
        m_transfer.SetDropHandler([this](const QMimeData &data, int effects) { return Drop(data, effects); });
    }
    ~DropOn() { VDataTransfer::Install(m_previous); }

    int Drop(const QMimeData &data, int effects)
    {
        offered = effects;
        const Qt::DropActions actions = Qt::DropActions(effects);
        const Qt::DropAction proposed = (effects & VClipboard::DROPEFFECT_COPY) ? Qt::CopyAction : Qt::MoveAction;
        QDragEnterEvent enter(m_point, actions, &data, Qt::LeftButton, m_keys);
        QApplication::sendEvent(m_target, &enter);
        if (!enter.isAccepted())
            return 0;
        QDragMoveEvent move(m_point, actions, &data, Qt::LeftButton, m_keys);
        move.setDropAction(enter.dropAction());
        QApplication::sendEvent(m_target, &move);
        QDropEvent drop(QPointF(m_point), actions, &data, Qt::LeftButton, m_keys);
        drop.setDropAction(move.dropAction() != Qt::IgnoreAction ? move.dropAction() : proposed);
        QApplication::sendEvent(m_target, &drop);
        dropped = drop.isAccepted();
        return dropped ? int(drop.dropAction()) : 0;
    }

    int offered = 0;
    bool dropped = false;

private:
    QWidget *m_target;
    QPoint m_point;
    Qt::KeyboardModifiers m_keys;
    VDataTransferHeadless m_transfer;
    VDataTransfer *m_previous = nullptr;
};

// Presses on a point, moves past the drag distance with the button held.
inline void dragFrom(QWidget *viewport, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(viewport, button, Qt::NoModifier, point);
    // An item view starts dragging on the first move and drags on the next.
    for (const QPoint step : {QPoint(20, 4), QPoint(40, 8)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point + step), viewport->mapToGlobal(QPointF(point + step)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, button, Qt::NoModifier, point + QPoint(40, 8));
}

} // namespace dragdrop
