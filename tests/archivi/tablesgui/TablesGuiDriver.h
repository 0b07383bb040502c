#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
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
    QVERIFY2(qobject_cast<QLineEdit *>(focused()),
             qPrintable(QStringLiteral("focus on %1, current %2/%3, rows %4")
                            .arg(focused() ? QString::fromLatin1(focused()->metaObject()->className()) : QStringLiteral("none"))
                            .arg(view->currentIndex().row())
                            .arg(view->currentIndex().column())
                            .arg(view->model()->rowCount())));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Delete);
    QTest::keyClicks(focused(), text);
}

// Return in the open editor: the view commits it once the events ran.
inline void pressReturn()
{
    QTest::keyClick(focused(), Qt::Key_Return);
    QCoreApplication::processEvents();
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

// Types a path into the library's import and export file dialog that
// opens next and presses its button; the type shown first must begin with
// `type` when one is given.
inline void answerFileDialog(const QString &path, QWidget *owner, const QString &type = QString())
{
    onNextModal(
        [path, type](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog || dialog->objectName() != QLatin1String("VArchiviImportExportDlg")) {
                modal->close();
                QFAIL("not the library's file dialog");
            }
            if (!type.isEmpty() && !dialog->selectedNameFilter().startsWith(type)) {
                const QString shown = dialog->selectedNameFilter();
                modal->close();
                QFAIL(qPrintable(QStringLiteral("type shown first: ") + shown));
            }
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                edit->setFocus();
                edit->clear();
                QTest::keyClicks(edit, path);
                // The completer's list would take the Return: the dialog's
                // own button takes the name.
                if (edit->completer() && edit->completer()->popup())
                    edit->completer()->popup()->hide();
                if (auto *box = dialog->findChild<QDialogButtonBox *>())
                    for (QAbstractButton *b : box->buttons())
                        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && b->isEnabled())
                            QTest::mouseClick(b, Qt::LeftButton);
            }
            // Offscreen the dialog may not take the click before its
            // directory model settles: the typed name is taken as OK does.
            if (dialog->isVisible()) {
                dialog->selectFile(path);
                QMetaObject::invokeMethod(dialog, "accept");
            }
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
