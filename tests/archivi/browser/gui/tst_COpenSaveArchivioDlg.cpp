/*
 * Drives the archive browser dialog through its real widgets against a small catalogue in a test
 * database. VArchiviSelect does not return until the dialog closes, so a test first queues its
 * steps with whenShown, then makes the call and compares the id it gets back. Folder, type filter
 * and sort column live in static members of COpenSaveArchivio and outlast a dialog, so building a
 * Catalogue resets them. Header sorting and the outlook-style bar are exercised on widgets shown
 * directly, without a modal call.
 */
#include "vtest.h"
#include "ArchiviFixture.h"

#include "CGfxOutBarCtrl.h"
#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"
#include "VArchiviSelect.h"

#include "VPromptScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QToolButton>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>

namespace {

// Two levels of folders (type 250) with archives of types 0 and 4 at different depths: the root
// holds Lavori and Elenco, Lavori holds Capitolato and Anno 2024, and Anno 2024 holds one archive
// of each type. The row counts and names expected by the tests follow from this tree, so adding an
// entry changes them.
struct Catalogue {
    FakeArchiviKind prezzi{0, QStringLiteral("prc")};
    FakeArchiviKind capitolati{4, QStringLiteral("cap")};
    ArchiviDb f{{QStringLiteral("prc"), QStringLiteral("cap")}};
    long lavori, anno, elenco, interno, capitolato;
    Catalogue()
    {
        lavori = f.add(QStringLiteral("Lavori"), 250);
        elenco = f.add(QStringLiteral("Elenco"), 0);
        capitolato = f.add(QStringLiteral("Capitolato"), 4, lavori);
        anno = f.add(QStringLiteral("Anno 2024"), 250, lavori);
        interno = f.add(QStringLiteral("Prezzi interni"), 0, anno);
        f.add(QStringLiteral("Capitolato interno"), 4, anno);
        // These statics survive from one test to the next. Without the reset a test would start in
        // the folder, filter or sort order its predecessor left. A test that wants another start
        // folder must set it after building the Catalogue.
        COpenSaveArchivio::s_lCurrentFolder = 0;
        COpenSaveArchivio::s_nCurrentType = 255;
        COpenSaveArchivio::s_nSortColumn = -1;
    }
};

// Runs `steps` on the browser once it is up, from inside its event loop.
void whenShown(std::function<void(COpenSaveArchivioDlg *)> steps)
{
    // The zero timer cannot fire until an event loop runs, which here is the dialog's own, so
    // whenShown has to be called before VArchiviSelect. The steps are copied into the timer
    // because whenShown returns long before they run; what they capture by reference must live
    // until the modal call ends.
    QTimer::singleShot(0, [steps] {
        auto *dlg = qobject_cast<COpenSaveArchivioDlg *>(QApplication::activeModalWidget());
        if (!dlg) {
            QApplication::activeModalWidget()->close();
            QFAIL("no browser");
        }
        // A failing QVERIFY or QCOMPARE returns only from the steps themselves, not from the test
        // method, so control comes back here with the dialog still open.
        steps(dlg);
        // A failed step must not leave the test waiting on the window.
        if (QTest::currentTestFailed() && dlg->isVisible())
            dlg->reject();
    });
}

// Matches the display text of column 0 among the top-level rows; the first match wins, and -1
// means that no row has that name.
int rowOf(QAbstractItemView *view, const QString &name)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data().toString() == name)
            return r;
    return -1;
}

// The row has to exist and be laid out: for -1 the index is invalid and its rectangle empty, so
// the clicks would miss the entry.
void doubleClick(QAbstractItemView *view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    // The view takes a double-click on the row it saw pressed.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// The browser window driven with real keys and clicks.
class tst_COpenSaveArchivioDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { COpenSaveArchivioDlg::Install(); }

    // VArchiviSelect opens the page: the test walks into a folder by
    // keyboard and one by double-click, filters by type and picks an
    // archive by Enter, and gets its catalogue row.
    void selectByKeyboardAndMouse()
    {
        Catalogue c;
        VPromptScript prompt;
        // Set by the steps and checked after the call returns, so the test cannot pass without its
        // steps having run.
        bool ran = false;
        whenShown([&](COpenSaveArchivioDlg *dlg) {
            ran = true;
            QListView *list = dlg->List();
            QCOMPARE(dlg->focusWidget(), static_cast<QWidget *>(dlg->NameEdit()));
            // Nothing is selected or typed yet, so there is nothing to accept; selecting the
            // folder's row below enables the button.
            QVERIFY(!dlg->OkButton()->isEnabled());
            // Keyboard: the folder's row, then Enter, enters it.
            list->setFocus();
            const int lavori = rowOf(list, QStringLiteral("Lavori"));
            QVERIFY(lavori >= 0);
            list->setCurrentIndex(list->model()->index(lavori, 0));
            QVERIFY(dlg->OkButton()->isEnabled());
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY2(COpenSaveArchivio::s_lCurrentFolder == c.lavori,
                     qPrintable(prompt.Texts().join(QLatin1Char('|')) + dlg->NameEdit()->text()));
            QCOMPARE(dlg->LookInCombo()->count(), 2);
            QVERIFY(dlg->NameEdit()->text().isEmpty());
            // Mouse: a double-click on the sub-folder.
            doubleClick(list, rowOf(list, QStringLiteral("Anno 2024")));
            QCOMPARE(COpenSaveArchivio::s_lCurrentFolder, c.anno);
            // Anno 2024 holds Prezzi interni (type 0) and Capitolato interno (type 4). Both show
            // before the filter, and only the second remains after it.
            QCOMPARE(list->model()->rowCount(), 2);
            // The type filter: specifications only.
            QComboBox *type = dlg->TypeCombo();
            type->setFocus();
            const int cap = type->findText(QStringLiteral("Tipo 4"));
            // Index 0 is refused as well as -1, so choosing the entry really moves the combo away
            // from its first one.
            QVERIFY(cap > 0);
            type->setCurrentIndex(cap);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is sent by hand.
            emit type->activated(cap);
            QCOMPARE(list->model()->rowCount(), 1);
            QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Capitolato interno"));
            // Pick it: select, Enter in the name edit.
            list->setCurrentIndex(list->model()->index(0, 0));
            // The name edit shows the archive's name with the extension of its kind, here "cap"
            // for type 4.
            QCOMPARE(dlg->NameEdit()->text(), QStringLiteral("Capitolato interno.cap"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
        });
        const long id = VArchiviSelect(&c.f.db, 0, {0, 4});
        QVERIFY(ran);
        long expected = 0;
        // The constructor does not keep this archive's id, so it is looked up by name, which is
        // unique in the catalogue.
        c.f.db.Lookup(expected, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"),
                      {QStringLiteral("Capitolato interno")});
        QCOMPARE(id, expected);
    }

    void escapeCancelsAndUpGoesBack()
    {
        Catalogue c;
        // Starts two levels down, so that one click on the up button leads to Lavori and not yet
        // to the root.
        COpenSaveArchivio::s_lCurrentFolder = c.anno;
        whenShown([&](COpenSaveArchivioDlg *dlg) {
            auto *up = dlg->findChild<QToolButton *>(QStringLiteral("up"));
            QVERIFY(up && up->isEnabled());
            QTest::mouseClick(up, Qt::LeftButton);
            QCOMPARE(COpenSaveArchivio::s_lCurrentFolder, c.lavori);
            // A double-click on an archive accepts it... but Escape first
            // leaves with nothing.
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Escape);
        });
        QCOMPARE(VArchiviSelect(&c.f.db, 0, {}), 0L);
        // Double-click on an archive accepts it at once.
        whenShown([&](COpenSaveArchivioDlg *dlg) {
            dlg->SetViewStyle(1, false);
            doubleClick(dlg->Details(), rowOf(dlg->Details(), QStringLiteral("Capitolato")));
        });
        // The second dialog opens in Lavori, where the up button of the first one left the static
        // folder. Capitolato lies there, so the row is found only because the two calls run in
        // this order.
        QCOMPARE(VArchiviSelect(&c.f.db, 0, {}), c.capitolato);
    }

    // A catalogue that cannot be read: the list's place says what kind of
    // failure it was and why, once a box said so; "Riprova" reads it again,
    // quietly while it still fails, and shows the list once it can.
    void unreadableListIsTriedAgain()
    {
        Catalogue c;
        // Renaming the table makes every read of it fail while its rows are kept, so renaming it
        // back restores the same list.
        c.f.db.Execute(QStringLiteral("ALTER TABLE [Dedezov] RENAME TO [DedezovAltrove]"));
        VPromptScript prompt;
        bool ran = false;
        whenShown([&](COpenSaveArchivioDlg *dlg) {
            ran = true;
            auto *error = dlg->findChild<QLabel *>(QStringLiteral("tableError"));
            auto *retry = dlg->findChild<QPushButton *>(QStringLiteral("retry"));
            QVERIFY(error && retry);
            QVERIFY(error->isVisible() && retry->isVisible() && !dlg->List()->isVisible());
            QVERIFY2(error->text().startsWith(QStringLiteral("L'elenco degli archivi non si può leggere: il database ha risposto con un "
                                                            "errore.\n")),
                     qPrintable(error->text()));
            QVERIFY2(error->text().contains(QStringLiteral("no such table")), qPrintable(error->text()));
            // One box has appeared so far. The count must stay at 1 through the failed retry and
            // the successful one.
            QCOMPARE(prompt.Texts().size(), 1);
            // Must come before the click: Qt Test swallows the expected warning, and fails the
            // test if it never arrives.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("archive list cannot be read again")));
            QTest::mouseClick(retry, Qt::LeftButton);
            QVERIFY(error->isVisible());
            QCOMPARE(prompt.Texts().size(), 1);
            c.f.db.Execute(QStringLiteral("ALTER TABLE [DedezovAltrove] RENAME TO [Dedezov]"));
            QTest::mouseClick(retry, Qt::LeftButton);
            QVERIFY(!error->isVisible() && !retry->isVisible());
            QVERIFY(dlg->List()->isVisible());
            QVERIFY(rowOf(dlg->List(), QStringLiteral("Lavori")) >= 0);
            QCOMPARE(prompt.Texts().size(), 1);
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Escape);
        });
        QCOMPARE(VArchiviSelect(&c.f.db, 0, {}), 0L);
        QVERIFY(ran);
    }

    void sortByHeaderClick()
    {
        Catalogue c;
        // The dialog is built on a reference to the page, so the page is declared first and
        // destroyed last.
        COpenSaveArchivio page(COpenSaveArchivio::ModeOpen, &c.f.db);
        COpenSaveArchivioDlg dlg(page);
        dlg.SetViewStyle(1, false);
        dlg.show();
        QHeaderView *header = dlg.Details()->header();
        // The position is in viewport coordinates, which is why the clicks go to the header's
        // viewport and not to the header itself.
        const QPoint name(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        // The root shows just Elenco and Lavori. The first click sorts by name ascending, the
        // second turns the order round and brings Lavori to the top.
        QCOMPARE(dlg.Details()->model()->index(0, 0).data().toString(), QStringLiteral("Elenco"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        QCOMPARE(dlg.Details()->model()->index(0, 0).data().toString(), QStringLiteral("Lavori"));
    }

    void barSelectsByClickAndKeys()
    {
        CGfxOutBarCtrl bar;
        bar.resize(120, 300);
        const int a = bar.AddFolder(QStringLiteral("Computi"), 0);
        bar.AddFolder(QStringLiteral("Capitolati"), 1);
        // Position -1 appends: Prezzario becomes item 0 and Computo item 1, so the click on icon 1
        // below yields data 11.
        bar.InsertItem(a, -1, QStringLiteral("Prezzario"), 0, 10);
        bar.InsertItem(a, -1, QStringLiteral("Computo"), 0, 11);
        bar.show();
        QSignalSpy items(&bar, &CGfxOutBarCtrl::ItemSelected);
        QSignalSpy folders(&bar, &CGfxOutBarCtrl::FolderOpened);
        // Taken after the resize and the inserts, since the rectangles have to match what the bar
        // shows when clicked.
        const CGfxOutBarLayout l = bar.Layout();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, l.IconRect(1).center());
        QCOMPARE(items.size(), 1);
        QCOMPARE(bar.GetItemData(bar.GetSelectedItem()), 11u);
        // A press released elsewhere selects nothing.
        QTest::mousePress(&bar, Qt::LeftButton, {}, l.IconRect(0).center());
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(5, 250));
        QCOMPARE(items.size(), 1);
        // Item 1 is still selected after the abandoned press, so Up moves the selection to item 0.
        QTest::keyClick(&bar, Qt::Key_Up);
        QCOMPARE(bar.GetSelectedItem(), 0);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, l.HeaderRect(1).center());
        QCOMPARE(folders.size(), 1);
        QCOMPARE(bar.GetOpenFolder(), 1);
        // Opening the other folder drops the selection, and asking for the data of item -1 gives
        // 0.
        QCOMPARE(bar.GetSelectedItem(), -1);
        QCOMPARE(bar.GetItemData(-1), 0u);
    }
};

VTEST_CLASS(tst_COpenSaveArchivioDlg)
#include "tst_COpenSaveArchivioDlg.moc"
