#pragma once
// The generation dialogs driven as a user drives them: the archive picked
// in the chooser, attributes chosen in the grid with the keyboard, buttons
// clicked.
#include "GenerationFixture.h"

#include "CGeneraArchivioSelectDlg.h"
#include "CGeneraCatGridWnd.h"
#include "CGeneraDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace genfixture {

inline QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

// Clicks the dialog's choose button and, in the chooser that opens,
// double-clicks the archive with that id (no click when it is not listed:
// the chooser is cancelled). The ids the chooser listed.
inline QList<long> chooseArchive(CGeneraDlg *dialog, long id)
{
    QList<long> listed;
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, id, &listed] {
        auto *chooser = qobject_cast<CGeneraArchivioSelectDlg *>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        timer->stop();
        QListWidget *list = chooser->GetList();
        QListWidgetItem *pick = nullptr;
        for (int r = 0; r < list->count(); ++r) {
            listed << long(list->item(r)->data(Qt::UserRole).toLongLong());
            if (listed.last() == id)
                pick = list->item(r);
        }
        if (!pick) {
            QTest::mouseClick(button(chooser, "cancelButton"), Qt::LeftButton);
            return;
        }
        list->scrollToItem(pick);
        const QPoint at = list->visualItemRect(pick).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    timer->start();
    QTest::mouseClick(button(dialog, "chooseArchive"), Qt::LeftButton);
    delete timer;
    return listed;
}

// Chooses list position `position` in row `row` of the grid: click on the
// attribute cell, F2 opens the list, Home and Down move, Enter takes it.
inline bool chooseAttribute(CGeneraCatGridWnd *grid, int row, int position)
{
    const QModelIndex index = grid->model()->index(row, 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QTest::keyClick(grid->viewport(), Qt::Key_F2);
    auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(index));
    if (!combo)
        return false;
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    return true;
}

// An item-list file of the add-in: bank and internal code per item.
inline QByteArray itemList(int bank, const QStringList &codes)
{
    QByteArray out;
    for (const QString &code : codes)
        out += "1\r\n" + QByteArray::number(bank) + "\r\n" + code.toLatin1() + "\r\n";
    return out + "0\r\n";
}

} // namespace genfixture
