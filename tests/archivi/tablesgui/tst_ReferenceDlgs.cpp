/*
 * Drives the dialogs of three reference tables against new database files, then checks both what
 * the grid shows and what SQL reads back. Before each test init makes a database, and a test that
 * imports a file makes a second, empty one through newDatabase. The usual path is an owner built
 * on the database, a dialog built on the owner, values typed with typeRow, a key that leaves the
 * row so that it is stored, and a comparison through rows or rates. Scripted answers to messages
 * and file dialogs have to be in place before the key or menu choice that opens them.
 */
#include "vtest.h"
#include "TablesGuiDriver.h"

#include "VArchiviDatabases.h"
#include "VArchiviEventiCategoria.h"
#include "VArchiviEventiCategoriaDlg.h"
#include "VArchiviEventiCategoriaGrid.h"
#include "VArchiviImportExport.h"
#include "VArchiviImportExportDlg.h"
#include "VArchiviResource.h"
#include "VGridView.h"
#include "VIVA.h"
#include "VIVADlg.h"
#include "VIVAGrid.h"
#include "VPagamenti.h"
#include "VPagamentiDlg.h"
#include "VPagamentiGrid.h"
#include "VPromptScript.h"
#include "VTestArchiviDatabase.h"
#include "VdbDatabase.h"

#include <QClipboard>
#include <QMimeData>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace tablesgui;

// The windows of the VAT rates, the payment terms and the event categories,
// driven with real keys and clicks: rows added and edited in the grid, bad
// values refused with the row kept in edit, deletions checked, the file
// export imported into an empty database, and two windows on one table.
class tst_ReferenceDlgs : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Database of the running test: set by init, cleared by cleanup after FreeAll. Tests use it
    // but do not delete it.
    VdbDatabase *m_db = nullptr;
    // Counts up over the whole run and is not reset between tests, because they all put their
    // files in the same m_dir.
    int m_files = 0;

    // Each call takes a new file name, job1.db first and then job2.db, so a second database in one
    // test does not touch m_db. It stops the run with qFatal because QVERIFY returns without a
    // value and cannot be used in a function that returns a pointer.
    VdbDatabase *newDatabase()
    {
        VdbDatabase *db = VTestArchiviDatabase::CreateInLibrary(m_dir, QStringLiteral("job%1.db").arg(++m_files));
        if (!db || !db->IsOpen())
            qFatal("no test database");
        return db;
    }
    // Gives one string per record with its fields joined by '|', so code 22 with rate 22 reads
    // "22|22". A NULL field comes out as empty text, and a query with no records gives an empty
    // list.
    static QStringList rows(VdbDatabase *db, const QString &sql)
    {
        QStringList out;
        QSqlQuery q = db->Query(sql);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    // Ordered by InsOrder and not by code, so the expected lists follow the order of entry: 22
    // comes before 10.
    static QStringList rates(VdbDatabase *db)
    {
        return rows(db, QStringLiteral("SELECT [Codice],[Aliquota] FROM [Iva] ORDER BY [InsOrder]"));
    }
    template <typename Dlg>
    static void show(Dlg &dlg)
    {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Activated once it is exposed, so that the keys sent next reach this window.
        dlg.activateWindow();
    }
    // Types the values of one row, cell by cell, and leaves the row.
    static void typeRow(VGridView *view, int row, const QStringList &values)
    {
        for (int col = 0; col < values.size(); ++col) {
            // A null string, QString(), means the cell is left alone: {"22", QString(), "22"}
            // fills columns 0 and 2 and skips column 1. Return follows each typed cell; the
            // callers then send the key that leaves the row.
            if (values[col].isNull())
                continue;
            clickCell(view, row, col);
            typeInto(view, values[col]);
            pressReturn();
        }
    }

private slots:
    void initTestCase()
    {
        VArchiviImportExport::SetWindow(VArchiviImportExportDlg::Run);
    }
    void init()
    {
        VArchiviDatabaseInit();
        m_db = newDatabase();
    }
    void cleanup()
    {
        // The dialogs and owners are locals of the test, so they are already destroyed when the
        // databases are freed here.
        VArchiviDatabases::Instance().FreeAll();
        m_db = nullptr;
    }

    void vatRatesAddEditRefuseDelete()
    {
        // Created by hand so that a measurement can refer to a rate later in the test, when the
        // deletion is tried.
        m_db->Execute(QStringLiteral("CREATE TABLE Misure (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, IdIva INTEGER)"));
        VIVA owner(m_db);
        VIVADlg dlg(owner);
        show(dlg);
        VGridView *view = dlg.GridView();
        QCOMPARE(focused(), view);

        // Grid rows count from 1 and columns from 0. Row 1 is the empty row of a new table, and
        // row 2 follows once the first is entered.
        typeRow(view, 1, {QStringLiteral("22"), QString(), QStringLiteral("22")});
        QTest::keyClick(view, Qt::Key_Return);
        typeRow(view, 2, {QStringLiteral("10"), QString(), QStringLiteral("10")});
        // Up leaves row 2, and leaving is what stores it: both rates must be in the table right
        // after.
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(rates(m_db), (QStringList{"22|22", "10|10"}));

        // A code another rate has: refused with its message, the row stays
        // in edit with what was typed.
        {
            VPromptScript prompt;
            clickCell(view, 2, 0);
            typeInto(view, QStringLiteral("22"));
            pressReturn();
            QTest::keyClick(view, Qt::Key_Up);
            // Comparing the whole list also proves that one message was shown, not several.
            QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15600).arg(QStringLiteral("22"))});
            QCOMPARE(dlg.Grid().GetFocusRow(), 2);
            QVERIFY(dlg.Grid().RowGetState(2, VGridCore::stateModified));
            QCOMPARE(dlg.Grid().CellGetText(2, 0), QStringLiteral("22"));
            QCOMPARE(rates(m_db), (QStringList{"22|22", "10|10"}));
            // A rate out of range: refused the same way.
            typeRow(view, 2, {QStringLiteral("5"), QString(), QStringLiteral("150")});
            QTest::keyClick(view, Qt::Key_Up);
            // The script still holds the duplicate code message from before, so just the last text
            // is compared.
            QCOMPARE(prompt.Texts().last(), VArchiviLoadString(15601));
            QCOMPARE(dlg.Grid().GetFocusRow(), 2);
            QCOMPARE(rates(m_db), (QStringList{"22|22", "10|10"}));
            // Only the rate is typed again, since the row is still in edit with code 5. The stored
            // 10|10 thus becomes 5|5 in one step, and neither refused attempt reaches the table.
            typeRow(view, 2, {QString(), QString(), QStringLiteral("5")});
            QTest::keyClick(view, Qt::Key_Up);
        }
        QCOMPARE(rates(m_db), (QStringList{"22|22", "5|5"}));

        // A rate the measurements use cannot be deleted; an unused one goes.
        long used = 0;
        m_db->Lookup(used, QStringLiteral("[Id]"), QStringLiteral("[Iva]"), QStringLiteral("[Codice]='22'"));
        // The cast gives the bound value a fixed width, as long has 32 bits on some platforms and
        // 64 on others.
        m_db->Execute(QStringLiteral("INSERT INTO Misure (IdArchivio, IdIva) VALUES (NULL, ?)"), {qint64(used)});
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDYES);
            clickCell(view, 1, 0);
            QTest::keyClick(view, Qt::Key_Delete);
            // Two texts: the question answered with Yes, then the refusal, which names code 22.
            QCOMPARE(prompt.Texts().size(), 2);
            QVERIFY(prompt.Texts().last().contains(VArchiviLoadString(15429).arg(QStringLiteral("22"))));
            QVERIFY(prompt.Texts().last().contains(VArchiviLoadString(15430)));
            prompt.Answer(VPrompt::IDYES);
            // The refused deletion left rate 22 in row 1, so the unused rate 5 is still in row 2.
            clickCell(view, 2, 0);
            QTest::keyClick(view, Qt::Key_Delete);
        }
        QCOMPARE(rates(m_db), (QStringList{"22|22"}));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
    }

    // Esc while a row holds typing stores it, as OK does.
    void escapeKeepsTyping()
    {
        VIVA owner(m_db);
        VIVADlg dlg(owner);
        show(dlg);
        typeRow(dlg.GridView(), 1, {QStringLiteral("4"), QString(), QStringLiteral("4")});
        // No key has left the row yet, so 4|4 can reach the table only through the closing itself.
        QTest::keyClick(dlg.GridView(), Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(rates(m_db), QStringList{"4|4"});
    }

    void vatRatesExportImportThroughFiles()
    {
        m_db->Execute(QStringLiteral("INSERT INTO [Iva] ([Id],[InsOrder],[Codice],[Aliquota]) VALUES "
                                     "(1,1,'22',22),(2,2,'10',10)"));
        const QString file = m_dir.filePath(QStringLiteral("aliquote.iva"));
        {
            VIVA owner(m_db);
            VIVADlg dlg(owner);
            show(dlg);
            // Set up before the menu is chosen, because the file dialog it answers opens from that
            // choice.
            answerFileDialog(file, &dlg, QStringLiteral("Aliquote IVA"));
            chooseMenu(dlg.MenuBar(), QStringLiteral("File"), QStringLiteral("Export..."));
            QTRY_VERIFY(QFile::exists(file));
            QTest::mouseClick(buttonText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        }
        // m_db stays open beside the new database, so the two tables can be compared after the
        // import.
        VdbDatabase *empty = newDatabase();
        VIVA owner(empty);
        VIVADlg dlg(owner);
        show(dlg);
        // The empty row for typing is not counted, so a table without records gives 0.
        QCOMPARE(dlg.Grid().RowGetCount(), 0);
        answerFileDialog(file, &dlg, QStringLiteral("Aliquote IVA"));
        chooseMenu(dlg.MenuBar(), QStringLiteral("File"), QStringLiteral("Import..."));
        QTRY_COMPARE(dlg.Grid().RowGetCount(), 2);
        QCOMPARE(rates(empty), rates(m_db));
        QCOMPARE(dlg.Grid().CellGetText(2, 0), QStringLiteral("10"));
    }

    // Two windows on the rates of one database: what one stores shows in
    // the other at once.
    void twoWindowsFollowEachOther()
    {
        m_db->Execute(QStringLiteral("INSERT INTO [Iva] ([Id],[InsOrder],[Codice],[Aliquota]) VALUES (1,1,'22',22)"));
        VIVA owner(m_db);
        VIVADlg first(owner);
        VIVADlg second(owner);
        // The window that gets the keys is shown last, which leaves it the active one.
        show(second);
        show(first);
        // Only the code changes, from 22 to 21; the null strings leave the other cells as they
        // were.
        typeRow(first.GridView(), 1, {QStringLiteral("21"), QString(), QString()});
        QTest::keyClick(first.GridView(), Qt::Key_Down);
        // Compared without waiting, so the other window must be up to date by the time the key has
        // been handled.
        QCOMPARE(second.Grid().CellGetText(1, 0), QStringLiteral("21"));
        typeRow(first.GridView(), 2, {QStringLiteral("4"), QString(), QStringLiteral("4")});
        QTest::keyClick(first.GridView(), Qt::Key_Up);
        QCOMPARE(second.Grid().RowGetCount(), 2);
        QCOMPARE(second.Grid().CellGetText(2, 0), QStringLiteral("4"));
    }

    // Rows copied out of the rates and the terms carry each grid's own
    // format, the name other windows know them by.
    void copiedRowsCarryTheGridsFormat()
    {
        m_db->Execute(QStringLiteral("INSERT INTO [Iva] ([Id],[InsOrder],[Codice],[Aliquota]) VALUES (1,1,'22',22)"));
        m_db->Execute(QStringLiteral("INSERT INTO [Pagamenti] ([Id],[InsOrder],[Nome]) VALUES (1,1,'30 gg')"));
        auto copyFirstRow = [](VGridView *view) {
            // Cleared first, so a format left by an earlier copy cannot make the check pass.
            QApplication::clipboard()->clear();
            clickCell(view, 1, 0);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            const QMimeData *mime = QApplication::clipboard()->mimeData();
            return mime ? mime->formats() : QStringList();
        };
        // This local hides the static function rates for the rest of the test.
        VIVA rates(m_db);
        VIVADlg vat(rates);
        show(vat);
        QVERIFY(copyFirstRow(vat.GridView()).contains(QStringLiteral("application/x-varnelcorp-VGridDbVIVASession")));
        vat.close();
        VPagamenti terms(m_db);
        VPagamentiDlg pag(terms);
        show(pag);
        QVERIFY(copyFirstRow(pag.GridView()).contains(QStringLiteral("application/x-varnelcorp-VGridDbVPagamentiSession")));
    }

    void paymentTermsRefuseNameAndRoundTrip()
    {
        VPagamenti owner(m_db);
        const QString file = m_dir.filePath(QStringLiteral("termini.pag"));
        {
            VPagamentiDlg dlg(owner);
            show(dlg);
            typeRow(dlg.GridView(), 1, {QStringLiteral("Rimessa diretta")});
            QTest::keyClick(dlg.GridView(), Qt::Key_Return);
            // Created after the first term is stored, so its list holds just what the second one
            // causes.
            VPromptScript prompt;
            // Differs from the first term in case alone, and must still be refused as a duplicate.
            // The message quotes it as typed.
            typeRow(dlg.GridView(), 2, {QStringLiteral("rimessa DIRETTA")});
            QTest::keyClick(dlg.GridView(), Qt::Key_Up);
            QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15602).arg(QStringLiteral("rimessa DIRETTA"))});
            QCOMPARE(dlg.Grid().GetFocusRow(), 2);
            typeRow(dlg.GridView(), 2, {QStringLiteral("30 gg")});
            QTest::keyClick(dlg.GridView(), Qt::Key_Up);
            answerFileDialog(file, &dlg, QStringLiteral("Pagamenti"));
            chooseMenu(dlg.MenuBar(), QStringLiteral("File"), QStringLiteral("Export..."));
            QTRY_VERIFY(QFile::exists(file));
            chooseMenu(dlg.MenuBar(), QStringLiteral("File"), QStringLiteral("Chiudi"));
            QVERIFY(!dlg.isVisible());
        }
        VdbDatabase *empty = newDatabase();
        VPagamenti other(empty);
        VPagamentiDlg dlg(other);
        show(dlg);
        answerFileDialog(file, &dlg);
        chooseMenu(dlg.MenuBar(), QStringLiteral("File"), QStringLiteral("Import..."));
        QTRY_COMPARE(dlg.Grid().RowGetCount(), 2);
        const QString names = QStringLiteral("SELECT [Nome] FROM [Pagamenti] ORDER BY [InsOrder]");
        QCOMPARE(rows(empty, names), rows(m_db, names));
        // The fixed list is needed beside the comparison above, which two empty tables would also
        // pass.
        QCOMPARE(rows(empty, names), (QStringList{"Rimessa diretta", "30 gg"}));
    }

    void eventCategoriesAddDeleteRoundTrip()
    {
        VArchiviEventiCategoria owner(m_db);
        const QString file = m_dir.filePath(QStringLiteral("categorie.cat"));
        const QString names = QStringLiteral("SELECT [Nome] FROM [EventiCategoria] ORDER BY [Nome]");
        {
            VArchiviEventiCategoriaDlg dlg(owner);
            show(dlg);
            for (const char *name : {"Sopralluogo", "Consegna", "Riunione"}) {
                // One past the count is the empty row for a new entry, so the three names go to
                // rows 1, 2 and 3.
                typeRow(dlg.GridView(), dlg.Grid().RowGetCount() + 1, {QString::fromLatin1(name)});
                QTest::keyClick(dlg.GridView(), Qt::Key_Return);
            }
            QCOMPARE(rows(m_db, names), (QStringList{"Consegna", "Riunione", "Sopralluogo"}));
            // A category deleted leaves the diary entries without one.
            m_db->Execute(QStringLiteral("CREATE TABLE LavoroAgenda (Id INTEGER PRIMARY KEY, Categoria INTEGER)"));
            // Ties one diary entry to the category about to be deleted, through its id.
            m_db->Execute(QStringLiteral("INSERT INTO [LavoroAgenda] ([Categoria]) SELECT [Id] FROM [EventiCategoria] "
                                         "WHERE [Nome]='Riunione'"));
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDYES);
            // The row is found by its text, so the test does not depend on the order the grid
            // shows. The click puts the focus where Delete will act.
            for (int row = 1; row <= dlg.Grid().RowGetCount(); ++row)
                if (dlg.Grid().CellGetText(row, 0) == QLatin1String("Riunione"))
                    clickCell(dlg.GridView(), row, 0);
            QTest::keyClick(dlg.GridView(), Qt::Key_Delete);
            QCOMPARE(rows(m_db, names), (QStringList{"Consegna", "Sopralluogo"}));
            // The entry itself must survive with its reference set to NULL, hence a count of 1.
            QCOMPARE(rows(m_db, QStringLiteral("SELECT COUNT(*) FROM [LavoroAgenda] WHERE [Categoria] IS NULL")),
                     QStringList{"1"});
            answerFileDialog(file, &dlg, QStringLiteral("Categorie di eventi"));
            chooseMenu(dlg.MenuBar(), QStringLiteral("File"), QStringLiteral("Export..."));
            QTRY_VERIFY(QFile::exists(file));
            QTest::mouseClick(buttonText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        }
        VdbDatabase *empty = newDatabase();
        VArchiviEventiCategoria other(empty);
        VArchiviEventiCategoriaDlg dlg(other);
        show(dlg);
        answerFileDialog(file, &dlg);
        chooseMenu(dlg.MenuBar(), QStringLiteral("File"), QStringLiteral("Import..."));
        // Three categories were added and one deleted before the export, so two come back.
        QTRY_COMPARE(dlg.Grid().RowGetCount(), 2);
        QCOMPARE(rows(empty, names), rows(m_db, names));
    }
};
// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included at the end.
VTEST_CLASS(tst_ReferenceDlgs)
#include "tst_ReferenceDlgs.moc"
