/*
 * Records presses and releases of F11 and F12 in VCommandKeyState through one event filter on the
 * application, and passes the events on.
 */
#include "VCommandKeyFilter.h"

#include "VCommandKeyState.h"

#include <QApplication>
#include <QKeyEvent>

void VCommandKeyFilter::Install()
{
    static VCommandKeyFilter *filter = nullptr;
    // Without an application nothing is recorded, so a later call can still install the filter.
    if (filter || !qApp)
        return;
    filter = new VCommandKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

bool VCommandKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat can send releases while the key is still held, which would make it look let
        // go.
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_F11 || key->key() == Qt::Key_F12))
            VCommandKeyState::SetKeyDown(key->key(), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::ApplicationDeactivate:
        VCommandKeyState::Reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
