#pragma once
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the modal window (or popup) a call is about to open: the action
// runs from the event loop of that window once it is there. It looks again
// a bounded number of times, so that a window that never opens fails the
// test instead of hanging it; failed tells the test that it never came.
inline void whenModalOpens(std::function<void(QWidget *)> action, bool *failed = nullptr, int tries = 200)
{
    QTimer::singleShot(5, qApp, [action, failed, tries] {
        QWidget *w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            action(w);
        } else if (tries > 0) {
            whenModalOpens(action, failed, tries - 1);
        } else if (failed) {
            *failed = true;
        }
    });
}

// Presses Down downs times, then Return, in the popup a call is about to open.
inline void whenPopupOpensChoose(int downs, bool *failed = nullptr)
{
    whenModalOpens(
        [downs](QWidget *popup) {
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        },
        failed);
}
