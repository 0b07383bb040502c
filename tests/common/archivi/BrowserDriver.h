#pragma once
// Real clicks on the archive browser's list: a row by its name, the context
// menu of a point, and the window that a command opens.
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace browserdriver {

inline QModelIndex rowNamed(QAbstractItemView *view, const QString &name)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data().toString() == name)
            return view->model()->index(r, 0);
    return {};
}

// Clicks the row (selecting it alone).
inline bool clickRow(QAbstractItemView *view, const QString &name)
{
    const QModelIndex index = rowNamed(view, name);
    if (!index.isValid())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return true;
}

// Opens the context menu at a point of the list and picks the item.
inline void contextMenu(QAbstractItemView *view, QPoint at, const QString &item)
{
    bool picked = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            if (a->text() == item && a->isEnabled()) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                picked = true;
                return;
            }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QVERIFY2(picked, qPrintable(item));
}

// Runs steps on the modal window of type T once it is open (polled: a
// menu's own loop may run first); a window the steps left open is closed.
template <typename T>
void whenModal(std::function<void(T *)> steps)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, steps] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            steps(w);
            if (w->isVisible())
                w->reject();
        }
    });
    timer->start();
}

} // namespace browserdriver
