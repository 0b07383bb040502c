/*
 * Shows dialogs on the screen, drives them with simulated clicks and keys, then checks the
 * database, recordset or format object behind them as well as the widgets. The tests share one
 * temporary folder for database files, kept apart by file name, and one for settings, which
 * becomes the configuration root before the first test. A test shows its dialog, waits until the
 * window is exposed so that widgets have their final geometry, and then acts. The dialogs run
 * without a modal loop, so control stays in the test and the outcome is read afterwards, with
 * result() where OK or a command closes the dialog.
 */
#include "vtest.h"
#include "ArchiviFixture.h"

#include "VArchiviApertiDlg.h"
#include "VArchiviApertiGrid.h"
#include "VArchiviFormat.h"
#include "VArchiviFormatiSelectDlg.h"
#include "VArchiviFormatiSelectGrid.h"
#include "VGridView.h"
#include "VPromptScript.h"
#include "VRegistry.h"
#include "VdbOptionChoice.h"
#include "VdbOptionDlg.h"
#include "VdbRecycledDlg.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// The tree recordset needs a node type, but these tests keep nothing of their own in a node.
struct Leaf {
};
// A small tree table for the recycle bin test. Table T, its column names and the store R must
// match the CREATE TABLE statements in recycleBinRestores.
class Tree : public VdbTreeRecordset<Leaf> {
public:
    explicit Tree(VdbDatabase *db) : VdbTreeRecordset<Leaf>(db)
    {
        AddColumnId(id, "Id");
        AddColumnIdParent(parent, "IdParent");
        AddColumnOrder(order, "InsOrder");
        AddColumn(name, "Nome");
        SetOpenTable(QStringLiteral("T"));
        DefineRecycled(QStringLiteral("R"));
    }
    VdbLongColumn id, parent, order;
    VdbTextColumn name{20};
};

QPushButton *button(QWidget *w, const QString &name)
{
    return w->findChild<QPushButton *>(name);
}
// Finds a button by its caption, for buttons looked up without an object name. The comparison is
// exact, so a caption holding a mnemonic ampersand would not match; with no match the result is
// null.
QPushButton *buttonText(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}
} // namespace

// The dialogs of the database layer and of the archive library, driven with
// real clicks and keys.
class tst_Dialogs : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QTemporaryDir m_config;

private slots:
    // Dialogs keep their placement and their grids' layouts in the settings.
    void initTestCase() { VRegistry::SetConfigRoot(m_config.path()); }
    void cleanupTestCase() { VRegistry::SetConfigRoot(QString()); }

    void whoHasItClearsSessions()
    {
        ArchiviDb f;
        const long id = f.add(QStringLiteral("Casa"), 0);
        // One session row for the archive, written straight into the table, so that the dialog has
        // something to list and to clear.
        f.db.Execute(QStringLiteral("INSERT INTO [ArchiviAperti] ([IdArchivio],[Data],[Nome]) VALUES (?,?,'rossi')"),
                     {qlonglong(id), QStringLiteral("2026-01-02 10:05:00")});
        VArchiviApertiDlg dlg(&f.db, id);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.View()->model()->rowCount(), 1);
        // One click must do two things: delete the session rows and close the dialog as accepted.
        QTest::mouseClick(button(&dlg, QStringLiteral("clear")), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(f.count(QStringLiteral("[ArchiviAperti]")), 0L);
    }

    void formatsDialogPicksPattern()
    {
        VArchiviFormat f;
        VArchiviFormatiSelectGrid grid(f, {0, 14});
        // The picker stands in for the pattern dialog: it writes a pattern that depends on the
        // date flag and returns 1 for a choice made. It is static, so it is put back to null at
        // the end of the test.
        VArchiviFormatiSelectDlg::SetPicker([](bool date, QString &pattern, QWidget *) {
            pattern = date ? QStringLiteral("aaaa-MM-gg") : QStringLiteral("0,000");
            return 1;
        });
        VArchiviFormatiSelectDlg dlg(grid);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        VGridView *view = dlg.View();
        view->setFocus();
        // Model row 1 is the second format passed to the grid, number 14. The grid's own
        // GetPattern counts that same row as 2.
        const QRect cell = view->visualRect(view->model()->index(1, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(view, Qt::Key_F2);
        QTRY_COMPARE(grid.GetPattern(2), QStringLiteral("aaaa-MM-gg"));
        QCOMPARE(view->model()->index(1, 1).data().toString(), QStringLiteral("aaaa-MM-gg"));
        QTest::mouseClick(buttonText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The choice reaches the format object only through Apply, which reports one change here.
        QCOMPARE(grid.Apply(f), 1);
        QCOMPARE(f.Get(14), QStringLiteral("aaaa-MM-gg"));
        VArchiviFormatiSelectDlg::SetPicker(nullptr);
    }

    void databaseChoiceStaysOnFailure()
    {
        const QString good = m_dir.filePath(QStringLiteral("scelta.db"));
        { VdbDatabase d; d.Create(good); }
        VdbDatabase db;
        VdbOptionChoice choice(&db, 0, nullptr, 1, 0);
        VdbOptionDlg dlg(choice);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(!dlg.CreateBox()->isVisible());
        QVERIFY(dlg.AskBox()->isVisible());
        // Catches the message about the missing file, so that the test can count it and no box
        // waits for a user.
        VPromptScript prompt;
        QTest::keyClicks(dlg.FileEdit(), m_dir.filePath(QStringLiteral("manca.db")));
        QTest::mouseClick(buttonText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(dlg.isVisible());
        QVERIFY(!db.IsOpen());
        // keyClicks adds to the text already there, so the refused path has to go first.
        dlg.FileEdit()->clear();
        QTest::keyClicks(dlg.FileEdit(), good);
        // Clicks near the left edge, on the box itself: a check box stretched by its layout may
        // not react at its centre.
        QTest::mouseClick(dlg.AskBox(), Qt::LeftButton, {}, QPoint(8, dlg.AskBox()->height() / 2));
        QTest::mouseClick(buttonText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(db.IsOpen());
        QCOMPARE(db.GetFilePath(), good);
        QCOMPARE(choice.GetAsk(), 1);
    }

    void recycleBinRestores()
    {
        VdbDatabase db;
        db.Create(m_dir.filePath(QStringLiteral("cestino.db")));
        db.Execute(QStringLiteral("CREATE TABLE [T] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [IdParent] INTEGER, [InsOrder] INTEGER, [Nome] TEXT)"));
        db.Execute(QStringLiteral("CREATE TABLE [R] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [IdArchive] INTEGER, [Name] TEXT, "
                                  "[Position] TEXT, [Deleted] TEXT, [Value] BLOB, [Restore] BLOB)"));
        Tree t(&db);
        t.Open(0);
        for (const char *n : {"uno", "due"}) {
            t.AddNewLast(0);
            t.name.SetValue(QString::fromLatin1(n));
            t.Update();
        }
        // The qualified call picks the base recordset's GetFirst, whose bookmark GetId turns into
        // an id. That is the record "uno", so "due" is the one left after Delete.
        t.Move(t.GetId(t.VdbRecordset::GetFirst()));
        t.Delete();
        QCOMPARE(t.GetCount(), 1);
        // Must come before ShowRecycledDialog, which opens the dialog installed here.
        VdbRecycledDlg::Install();
        QCOMPARE(t.ShowRecycledDialog(), 1);
        VdbRecycledDlg *dlg = VdbRecycledDlg::Find(&t);
        QVERIFY(dlg);
        QCOMPARE(t.IsRecycledDialogShow(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QTreeWidget *list = dlg->List();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("uno"));
        // Restore stays disabled until an entry is selected, hence the click on the list before
        // the one on the button.
        QVERIFY(!button(dlg, QStringLiteral("restore"))->isEnabled());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QTest::mouseClick(button(dlg, QStringLiteral("restore")), Qt::LeftButton);
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(t.GetCount(), 2);
        dlg->close();
        // Polled, because the recordset may learn of the closing only once events have been
        // handled.
        QTRY_COMPARE(t.IsRecycledDialogShow(), 0);
    }
};

VTEST_CLASS(tst_Dialogs)
#include "tst_Dialogs.moc"
