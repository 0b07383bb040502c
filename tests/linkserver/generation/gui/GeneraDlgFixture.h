#pragma once
// The generation dialogs driven as a user drives them: the archive picked
// in the archive browser, attributes chosen in the grid with the keyboard, buttons
// clicked.
#include "GenerationFixture.h"

#include "CGeneraCatGridWnd.h"
#include "CGeneraDlg.h"
#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace genfixture {

inline QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

// Selects the browser's row with that name by typing it (the list's
// type-ahead); false when no row became current.
inline bool keyToRow(QListView *list, const QString &name)
{
    list->setFocus();
    QTest::keyClicks(list, name);
    return list->currentIndex().data().toString() == name && list->selectionModel()->isSelected(list->currentIndex());
}

// Clicks the dialog's choose button and walks the archive browser that opens
// from the top of the catalogue into the demo job: "Lavori" by typing its name
// and Enter, the job by a double-click; there it double-clicks the archive
// with that id (when it is not listed the browser is cancelled with Escape).
// The ids of the archives the browser listed in the job. `beforePick`, when
// given, runs just before the archive's double-click (false: Escape instead);
// a browser still open after it is closed with Escape.
inline QList<long> chooseArchive(CGeneraDlg *dialog, long id, std::function<bool()> beforePick = {})
{
    QList<long> listed;
    COpenSaveArchivio::s_lCurrentFolder = 0;
    COpenSaveArchivio::s_nCurrentType = 255;
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, id, &listed, &beforePick] {
        auto *browser = qobject_cast<COpenSaveArchivioDlg *>(QApplication::activeModalWidget());
        if (!browser)
            return;
        timer->stop();
        QListView *list = browser->List();
        auto row = [list](const QString &name) {
            for (int r = 0; r < list->model()->rowCount(); ++r)
                if (list->model()->index(r, 0).data().toString() == name)
                    return list->model()->index(r, 0);
            return QModelIndex();
        };
        auto doubleClick = [list](const QModelIndex &index) {
            list->scrollTo(index);
            const QPoint at = list->visualRect(index).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        };
        if (keyToRow(list, QStringLiteral("Lavori")))
            QTest::keyClick(list, Qt::Key_Return);
        const QModelIndex lavoro = row(QStringLiteral("Ristrutturazione scuola di via Verdi"));
        if (lavoro.isValid())
            doubleClick(lavoro);
        QModelIndex pick;
        const COpenSaveArchivio &page = browser->Page();
        for (int r = 0; r < page.Rows().size(); ++r) {
            const COpenSaveArchivio::Row &item = page.Rows().at(r);
            if (item.IsFolder())
                continue;
            listed << item.id;
            if (item.id == id)
                pick = row(item.name);
        }
        if (!pick.isValid() || (beforePick && !beforePick())) {
            QTest::keyClick(list, Qt::Key_Escape);
            return;
        }
        doubleClick(pick);
        if (QApplication::activeModalWidget() == browser)
            browser->reject();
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
