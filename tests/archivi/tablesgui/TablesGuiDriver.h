#pragma once
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

// Real clicks and keys for the windows of the reference tables and rights.
namespace tablesgui {

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

// A click on a cell of a grid view (rows count from 1, columns from 0).
inline void clickCell(QAbstractItemView *view, int row, int col)
{
    const QRect r = view->visualRect(view->model()->index(row - 1, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Opens the editor on the current cell and types over its value.
inline void typeInto(QAbstractItemView *view, const QString &text)
{
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit *>(focused()));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Delete);
    QTest::keyClicks(focused(), text);
}

// Runs `answer` on the next modal window that opens (from inside its
// event loop), once it is shown.
inline void onNextModal(std::function<void(QWidget *)> answer, QWidget *before = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, before] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// Types a path into the file dialog that opens next and presses Return.
inline void answerFileDialog(const QString &path, QWidget *owner)
{
    onNextModal(
        [path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setFocus();
            QTest::keyClicks(edit, path);
            QTest::keyClick(edit, Qt::Key_Return);
        },
        owner);
}

// Clicks a menu of the bar, then an item of it.
inline void chooseMenu(QMenuBar *bar, const QString &menuText, const QString &itemText)
{
    QMenu *menu = nullptr;
    for (QAction *a : bar->actions())
        if (a->text() == menuText)
            menu = a->menu();
    QVERIFY(menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    for (QAction *a : menu->actions())
        if (a->text() == itemText) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no menu item ") + itemText));
}

inline QPushButton *buttonText(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace tablesgui
