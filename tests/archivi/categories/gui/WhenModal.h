#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the modal window of class T once it shows: the window runs its
// own event loop, so the action comes from a timer, tried every 10 ms for
// about three seconds.
template <typename T>
void whenModal(std::function<void(T *)> act, int tries = 300)
{
    QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (window && window->isVisible())
            act(window);
        else if (tries > 0)
            whenModal<T>(std::move(act), tries - 1);
    });
}
