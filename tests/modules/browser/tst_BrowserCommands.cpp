// The browser's commands on the demo job, through the window: keys and the
// context menu copy an archive with its rows into another database, move a
// folder, delete to the recycle bin, rename (with a clash), and the
// properties sheet stores the catalogue columns.
#include "vtest.h"
#include "BrowserDriver.h"

#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"
#include "COpenSaveArchivioCommands.h"
#include "VCmdUI.h"
#include "DemoData.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviDatabases.h"
#include "VArchiviPropertyDlg.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviTable.h"
#include "VRecycledArcDialog.h"
#include "VDataSource.h"

#include "VPromptScript.h"
#include "VdbDatabase.h"
#include "VdbOptionChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QLocale>
#include <QMimeData>
#include <QToolButton>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace browserdriver;

namespace {

// The database file the scripted database choice picks; empty: cancelled.
QString g_chosenFile;
int scriptedChoice(VdbOptionChoice &choice)
{
    if (g_chosenFile.isEmpty())
        return 0;
    choice.SetFile(g_chosenFile);
    choice.Apply();
    return 1;
}

long idOf(VdbDatabase &db, const QString &name)
{
    long id = 0;
    db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"), {name});
    return id;
}

long countRows(VdbDatabase &db, const QString &table, long archive)
{
    long n = 0;
    db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(table), QStringLiteral("[IdArchivio]=?"), {qlonglong(archive)});
    return n;
}

// The editor of a row's name, when one is open.
QLineEdit *visibleEditor(QWidget *view)
{
    for (QLineEdit *e : view->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// A browser window over the database, in the folder.
struct Browser {
    Browser(VdbDatabase &db, long folder)
    {
        COpenSaveArchivio::s_lCurrentFolder = folder;
        COpenSaveArchivio::s_nCurrentType = 255;
        page = std::make_unique<COpenSaveArchivio>(COpenSaveArchivio::ModeOpen, &db);
        page->Init();
        dlg = std::make_unique<COpenSaveArchivioDlg>(*page);
        dlg->SetViewStyle(0, false);
        dlg->show();
        if (!QTest::qWaitForWindowExposed(dlg.get()))
            qWarning("the browser was not shown");
        dlg->List()->setFocus();
    }
    QListView *list() const { return dlg->List(); }
    std::unique_ptr<COpenSaveArchivio> page;
    std::unique_ptr<COpenSaveArchivioDlg> dlg;
};

} // namespace

class tst_BrowserCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
    VdbDatabase m_job;
    long m_lavori = 0;
    long m_lavoro = 0;

private slots:
    void initTestCase()
    {
        COpenSaveArchivioDlg::Install();
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        m_job.Open(DemoData::JobFile(m_dir.path()));
        m_lavori = idOf(m_job, QStringLiteral("Lavori"));
        m_lavoro = idOf(m_job, QStringLiteral("Ristrutturazione scuola di via Verdi"));
        QVERIFY(m_lavori && m_lavoro);
    }
    void cleanupTestCase() { m_job.Close(); }

    // The sheet names the row as the browser does: the title and the
    // "Percorso" line join the folders by "/", the name and the title carry
    // no kind's extension. (Before the job is moved to the top level.)
    void propertiesShownPath_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        const QString job = QStringLiteral("Lavori/Ristrutturazione scuola di via Verdi");
        QTest::newRow("archive in a job") << QStringLiteral("Computo metrico del lavoro") << job + QStringLiteral("/Computo metrico del lavoro") << job;
        QTest::newRow("job in a folder") << QStringLiteral("Ristrutturazione scuola di via Verdi") << job << QStringLiteral("Lavori");
        QTest::newRow("top folder") << QStringLiteral("Lavori") << QStringLiteral("Lavori") << QString();
    }
    void propertiesShownPath()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(QString, path);
        VArchiviPropertySheet sheet(&m_job, idOf(m_job, row));
        QVERIFY(sheet.Load());
        VArchiviPropertyDlg dlg(sheet);
        QCOMPARE(dlg.windowTitle(), VArchiviBrowserString(15537) + title);
        QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("name"))->text(), row);
        QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("path"))->text(), path);
    }

    // The database button: the chosen database's root is listed, whether
    // the page switches the library's current database or works on its
    // own; a cancelled choice leaves the list as it was.
    void changeDatabase_data()
    {
        QTest::addColumn<bool>("switchCurrent");
        QTest::newRow("current database") << true;
        QTest::newRow("own database") << false;
    }
    void changeDatabase()
    {
        QFETCH(bool, switchCurrent);
        VArchiviDatabases &dbs = VArchiviDatabases::Instance();
        VdbDatabase *own = dbs.Append(std::make_unique<VdbDatabase>());
        own->Open(DemoData::JobFile(m_dir.path()));
        if (switchCurrent) {
            dbs.SetCurrent(own);
            // The library's choice works on the current database object.
            dbs.SetOptionDialog([](VdbDatabase *database, bool &) {
                VdbOptionChoice choice(database, 1, nullptr, 1, 0);
                return scriptedChoice(choice);
            });
        }
        VdbSetOptionDialog(&scriptedChoice);
        {
            Browser b(*own, m_lavoro);
            b.page->m_bSwitchCurrentDatabase = switchCurrent;
            QVERIFY(rowNamed(b.list(), QStringLiteral("Elenco prezzi del lavoro")).isValid());
            auto *button = b.dlg->findChild<QToolButton *>(QStringLiteral("database"));
            QVERIFY(button && button->isEnabled());
            g_chosenFile = DemoData::BankFile(m_dir.path(), 1);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(COpenSaveArchivio::s_lCurrentFolder, 0L);
            QVERIFY(rowNamed(b.list(), QStringLiteral("Prezzari")).isValid());
            QVERIFY(!rowNamed(b.list(), QStringLiteral("Elenco prezzi del lavoro")).isValid());
            QCOMPARE(b.page->Levels().size(), 1);
            // Cancelled: nothing changes.
            g_chosenFile.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(rowNamed(b.list(), QStringLiteral("Prezzari")).isValid());
        }
        VdbSetOptionDialog(nullptr);
        dbs.SetOptionDialog({});
        dbs.SetCurrent(nullptr);
        QVERIFY(dbs.Free(own));
    }

    // "Genera numero progressivo" before a type is chosen: the browser's
    // message that a type must be chosen first, under its own id.
    void nextNumberNeedsAType()
    {
        Browser b(m_job, m_lavoro);
        COpenSaveArchivio::s_nCurrentType = 255;
        VPromptScript prompt;
        QVERIFY(COpenSaveArchivioCommands::Install().OnCmdMsg(*b.page, COpenSaveArchivioCommands::cmdNextNumber, nullptr));
        QCOMPARE(prompt.Texts(), QStringList{VArchiviBrowserString(15512)});
        QVERIFY2(prompt.Texts().first().contains(QStringLiteral("tipo di archivio")), qPrintable(prompt.Texts().first()));
    }

    // Ctrl+C on the price list in the job, Ctrl+V in another database:
    // the copy holds every row of the source's tables.
    void copyIntoOtherDatabase()
    {
        VdbDatabase target;
        target.Create(m_dir.filePath(QStringLiteral("copia.db")));
        QVERIFY(VArchiviDatabaseCheck(&target));
        VPromptScript prompt;
        {
            Browser from(m_job, m_lavoro);
            QVERIFY(clickRow(from.list(), QStringLiteral("Elenco prezzi del lavoro")));
            QTest::keyClick(from.list(), Qt::Key_C, Qt::ControlModifier);
            COpenSaveArchivioCommands::Clip clip;
            QVERIFY(COpenSaveArchivioCommands::ReadClipboard(clip));
            QCOMPARE(clip.ids, QList<long>{m_demo->IdElenco(0)});
        }
        Browser to(target, 0);
        QTest::keyClick(to.list(), Qt::Key_V, Qt::ControlModifier);
        const long copy = idOf(target, QStringLiteral("Elenco prezzi del lavoro"));
        QVERIFY2(copy != 0, qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        QVERIFY(rowNamed(to.list(), QStringLiteral("Elenco prezzi del lavoro")).isValid());
        const long source = m_demo->IdElenco(0);
        for (const char *table : {"Elenco", "ElencoCapitoli", "ElencoPrezzi", "ElencoInfo", "ElencoTipologie"})
            QCOMPARE(countRows(target, QString::fromUtf8(table), copy), countRows(m_job, QString::fromUtf8(table), source));
        QVERIFY(countRows(target, QStringLiteral("ElencoPrezzi"), copy) > 0);
        // The source database was only read.
        QCOMPARE(idOf(m_job, QStringLiteral("Elenco prezzi del lavoro")), source);
    }

    // Cut through the context menu, paste into the top level through the
    // context menu of the empty list.
    void moveFolder()
    {
        VPromptScript prompt;
        {
            Browser b(m_job, m_lavori);
            QVERIFY(clickRow(b.list(), QStringLiteral("Ristrutturazione scuola di via Verdi")));
            const QPoint at = b.list()->visualRect(rowNamed(b.list(), QStringLiteral("Ristrutturazione scuola di via Verdi"))).center();
            contextMenu(b.list(), at, QStringLiteral("Taglia"));
        }
        Browser top(m_job, 0);
        top.list()->clearSelection();
        contextMenu(top.list(), QPoint(5, top.list()->viewport()->height() - 5), QStringLiteral("Incolla"));
        long parent = -1;
        m_job.Lookup(parent, QStringLiteral("[IdParent]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(m_lavoro)});
        QCOMPARE(parent, 0L);
        QVERIFY(rowNamed(top.list(), QStringLiteral("Ristrutturazione scuola di via Verdi")).isValid());
        // Its archives went with it.
        m_job.Lookup(parent, QStringLiteral("[IdParent]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(m_demo->IdElenco(0))});
        QCOMPARE(parent, m_lavoro);
    }

    // F2 and a name that another archive of the type holds: refused, the
    // edit opens again; a free name is stored.
    void renameWithClash()
    {
        VPromptScript prompt;
        Browser b(m_job, m_lavoro);
        // A second price list beside the first.
        QVERIFY(clickRow(b.list(), QStringLiteral("Elenco prezzi del lavoro")));
        QTest::keyClick(b.list(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(b.list(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(rowNamed(b.list(), QStringLiteral("Copia di Elenco prezzi del lavoro")).isValid());
        QVERIFY(clickRow(b.list(), QStringLiteral("Copia di Elenco prezzi del lavoro")));
        QTest::keyClick(b.list(), Qt::Key_F2);
        QLineEdit *editor = visibleEditor(b.list());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("elenco PREZZI del lavoro"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().contains(QStringLiteral("elenco PREZZI del lavoro")));
        // The name stays.
        QTRY_VERIFY(idOf(m_job, QStringLiteral("Copia di Elenco prezzi del lavoro")) != 0);
        // A free name is stored (the end of the edit, as the window calls it).
        const long copy = idOf(m_job, QStringLiteral("Copia di Elenco prezzi del lavoro"));
        QCOMPARE(COpenSaveArchivioCommands::Install().Rename(*b.page, copy, QStringLiteral("  Elenco prezzi varianti ")),
                 COpenSaveArchivioCommands::RenameDone);
        QCOMPARE(idOf(m_job, QStringLiteral("Elenco prezzi varianti")), copy);
        QVERIFY(idOf(m_job, QStringLiteral("Copia di Elenco prezzi del lavoro")) == 0);
    }

    // Delete key: asked, then in the recycle bin (the catalogue's flag),
    // gone from the list.
    void deleteToRecycleBin()
    {
        VPromptScript prompt;
        prompt.Answer(1);
        Browser b(m_job, m_lavoro);
        QVERIFY(clickRow(b.list(), QStringLiteral("Piano di sicurezza del lavoro")));
        QTest::keyClick(b.list(), Qt::Key_Delete);
        QCOMPARE(prompt.Texts().size(), 1);
        int deleted = 0;
        m_job.Lookup(deleted, QStringLiteral("[Delete]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(m_demo->IdSicurezzaLavoro())});
        QVERIFY(deleted != 0);
        QVERIFY(!rowNamed(b.list(), QStringLiteral("Piano di sicurezza del lavoro")).isValid());
    }

    // The bin lists the deleted archive; dropped onto the browser it comes
    // back into the folder; deleted again and "Elimina" in the bin removes
    // it for good.
    void recycleBinRestoreAndDeleteForGood()
    {
        VPromptScript prompt;
        const long id = m_demo->IdSicurezzaLavoro();
        // The deletion shows with its date and time, in the user's way.
        m_job.Execute(QStringLiteral("UPDATE [Dedezov] SET [DeleteDate]='2025-03-14 16:45:00' WHERE [Id]=?"), {qlonglong(id)});
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Browser b(m_job, m_lavoro);
        QTest::mouseClick(b.dlg->findChild<QToolButton *>(QStringLiteral("recycle")), Qt::LeftButton);
        QLocale::setDefault(before);
        QVERIFY(b.dlg->Recycled() && b.dlg->Recycled()->Dialog());
        VRecycledArcDialog *bin = b.dlg->Recycled()->Dialog();
        QCOMPARE(bin->List()->topLevelItemCount(), 1);
        QCOMPARE(bin->List()->topLevelItem(0)->text(0), QStringLiteral("Piano di sicurezza del lavoro"));
        // Where it was, as the system writes a path.
        QVERIFY2(bin->List()->topLevelItem(0)->text(2) == QStringLiteral("/Ristrutturazione scuola di via Verdi"),
                 qPrintable(bin->List()->topLevelItem(0)->text(2)));
        // It opens as wide as its row needs: name, type, path and date whole.
        {
            QTreeWidget *list = bin->List();
            const QAbstractItemView *view = list;
            for (int c = 0; c < list->columnCount(); ++c)
                QTRY_VERIFY2(list->header()->sectionSize(c) >= view->sizeHintForColumn(c),
                             qPrintable(QStringLiteral("column %1: %2 for %3").arg(c).arg(list->header()->sectionSize(c)).arg(view->sizeHintForColumn(c))));
        }
        QCOMPARE(bin->List()->topLevelItem(0)->text(3), QStringLiteral("14/03/25 16:45"));

        // The drag record, dropped on the list.
        VDataSource source(0);
        bin->Bin().WriteDragRecord(source, {id});
        std::unique_ptr<QMimeData> mime(source.CreateMimeData());
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(b.list()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(b.list()->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        int deleted = -1;
        m_job.Lookup(deleted, QStringLiteral("[Delete]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QCOMPARE(deleted, 0);
        QVERIFY(rowNamed(b.list(), QStringLiteral("Piano di sicurezza del lavoro")).isValid());
        QCOMPARE(bin->List()->topLevelItemCount(), 0);

        // Into the bin again, then for good from the bin's menu.
        prompt.Answer(1);
        QVERIFY(clickRow(b.list(), QStringLiteral("Piano di sicurezza del lavoro")));
        QTest::keyClick(b.list(), Qt::Key_Delete);
        QCOMPARE(bin->List()->topLevelItemCount(), 1);
        bin->List()->topLevelItem(0)->setSelected(true);
        prompt.Answer(1);
        bool picked = false;
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menu->setActiveAction(menu->actions().first());
                QTest::keyClick(menu, Qt::Key_Return);
                picked = true;
            }
        });
        const QPoint item = bin->List()->visualItemRect(bin->List()->topLevelItem(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, item, bin->List()->viewport()->mapToGlobal(item));
        QApplication::sendEvent(bin->List()->viewport(), &event);
        QVERIFY(picked);
        QCOMPARE(bin->List()->topLevelItemCount(), 0);
        long rows = -1;
        m_job.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QCOMPARE(rows, 0L);
    }

    // The properties of a folder through the context menu: model, job and
    // data bank, note and creation date are stored.
    void propertiesSaved()
    {
        VPromptScript prompt;
        Browser b(m_job, 0);
        QVERIFY(clickRow(b.list(), QStringLiteral("Lavori")));
        bool shown = false;
        whenModal<VArchiviPropertyDlg>([&](VArchiviPropertyDlg *sheet) {
            shown = true;
            QVERIFY(!sheet->RightsPage()); // no rights in force on a file
            QVERIFY(sheet->LavoroBox());
            QVERIFY(!sheet->BancaDatiBox()->isEnabled()); // a folder, no job: no data bank
            sheet->LavoroBox()->setFocus();
            QTest::keyClick(sheet->LavoroBox(), Qt::Key_Space);
            QVERIFY(sheet->BancaDatiBox()->isEnabled());
            sheet->BancaDatiBox()->setFocus();
            QTest::keyClick(sheet->BancaDatiBox(), Qt::Key_Space);
            sheet->ModelEdit()->setFocus();
            QTest::keyClicks(sheet->ModelEdit(), QStringLiteral("Modello lavori"));
            sheet->CreationEdit()->setDateTime(QDateTime(QDate(2023, 4, 5), QTime(8, 30)));
            sheet->Tabs()->setCurrentIndex(sheet->Tabs()->count() - 1);
            QTest::keyClicks(sheet->NoteEdit(), QStringLiteral("Nota di prova"));
            QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
        });
        const QPoint at = b.list()->visualRect(rowNamed(b.list(), QStringLiteral("Lavori"))).center();
        contextMenu(b.list(), at, QStringLiteral("Proprietà"));
        QVERIFY(shown);
        VArchiviTable table(&m_job);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        QVERIFY(table.Move(m_lavori));
        QCOMPARE(QString(table.m_Modello), QStringLiteral("Modello lavori"));
        QVERIFY(bool(table.m_Lavoro));
        QVERIFY(bool(table.m_BancaDati));
        QCOMPARE(QString(table.m_Note), QStringLiteral("Nota di prova"));
        QCOMPARE(table.m_Creation.GetValue(), QDateTime(QDate(2023, 4, 5), QTime(8, 30)));
    }
};

VTEST_CLASS(tst_BrowserCommands)
#include "tst_BrowserCommands.moc"
