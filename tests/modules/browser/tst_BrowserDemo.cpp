#include "vtest.h"

#include "CArchivioNewSheetDlg.h"
#include "CNew.h"
#include "CNewPage.h"
#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"
#include "DemoData.h"
#include "DemoModels.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviSelect.h"

#include "VPromptScript.h"
#include "VArchiviCreate.h"
#include "VArchiviImages.h"
#include "VArchiviPropertySheet.h"
#include "VdbDatabase.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QtTest>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

template<typename T>
void whenShown(std::function<void(T *)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dlg) {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            QFAIL("the window did not open");
        }
        steps(dlg);
        // A failed step must not leave the test waiting on the window.
        if (QTest::currentTestFailed() && dlg->isVisible())
            dlg->reject();
    });
}

void doubleClickRow(QAbstractItemView *view, const QString &name)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data().toString() == name) {
            const QPoint at = view->visualRect(view->model()->index(r, 0)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no row %1").arg(name)));
}

} // namespace

// The browser over the demo job database, as the generation dialogs run it.
class tst_BrowserDemo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        COpenSaveArchivioDlg::Install();
        QVERIFY(m_dir.isValid());
        DemoData(m_dir.path()).Create();
    }

    // Each kind stands in the bar under its own program, and the demo holds
    // a model of it there.
    void modelOfEachKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("model");
        QTest::newRow("price list") << 0 << "Prezzari" << "Elenco prezzi di contratto";
        QTest::newRow("measurements") << 1 << "Computi e contabilità" << "Computo con categorie";
        QTest::newRow("specifications") << 4 << "Capitolati" << "Capitolato opere edili";
        QTest::newRow("safety") << 5 << "Sicurezza" << "Piano di sicurezza tipo";
        QTest::newRow("maintenance") << 7 << "Piano di manutenzione" << "Piano di manutenzione tipo";
    }
    void modelOfEachKind()
    {
        QFETCH(int, type);
        QFETCH(QString, program);
        QFETCH(QString, model);
        const unsigned char before = CNew::CurrentArchiveType();
        CNew::SetCurrentArchiveType(static_cast<unsigned char>(type));
        CNew page;
        const QString models = DemoModels::Folder(m_dir.path());
        page.Init(&models);
        CNew::SetCurrentArchiveType(before);
        int open = -1, selected = -1;
        const QList<CNew::BarFolder> folders = page.BarFolders(&open, &selected);
        QVERIFY(open >= 0);
        QCOMPARE(folders.at(open).name, program);
        QCOMPARE(folders.at(open).items.at(selected).data, type);
        // Every type of a folder belongs to that folder's program.
        for (const CNew::BarFolder &f : folders)
            for (const CNew::BarItem &item : f.items)
                QCOMPARE(VArchiviCreate::Find(item.data)->GetProgram(), f.data);
        const auto named = [&page](const QString &name) {
            for (int i = 0; i < page.Items().size(); ++i)
                if (page.Items().at(i).name == name)
                    return i;
            return -1;
        };
        const int folder = named(program);
        QVERIFY2(folder >= 0, "the models folder of the kind is not listed");
        QCOMPARE(page.OnDoubleClick(folder), 1);
        const int file = named(model);
        QVERIFY2(file >= 0, "the kind's model is not listed");
        QCOMPARE(page.OnDoubleClick(file), 2);
        QVERIFY(page.m_strModel.endsWith(QLatin1Char('.') + VArchiviCreate::Find(type)->GetExtension()));
        // The kind's own drawing, not the style's blank page.
        const QString icon = VArchiviGetIcon(type);
        QVERIFY2(QFile::exists(icon), qPrintable(icon));
        QVERIFY(!QIcon(icon).pixmap(16, 16).isNull());
        for (int other : {0, 1, 4, 5, 7, 250})
            if (other != type)
                QVERIFY(VArchiviGetIcon(other) != icon);
    }

    // A job and a folder share their kind; the sheet names and draws each
    // as it is (a job with the library's job picture, a folder as a folder).
    void propertiesNameJobAndFolder_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("picture"); // empty: the style's folder
        QTest::newRow("job") << "Ristrutturazione scuola di via Verdi" << "Lavoro" << ":/tables/lavoro.svg";
        QTest::newRow("folder") << "Lavori" << "Cartella" << "";
        QTest::newRow("archive") << "Capitolato del lavoro" << "Capitolati" << ":/tables/capitolati.svg";
    }
    void propertiesNameJobAndFolder()
    {
        QFETCH(QString, row);
        QFETCH(QString, type);
        QFETCH(QString, picture);
        VdbDatabase db;
        db.Open(DemoData::JobFile(m_dir.path()));
        long id = 0;
        db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"), {row});
        QVERIFY(id != 0);
        VArchiviPropertySheet sheet(&db, id);
        QVERIFY(sheet.Load());
        QCOMPARE(sheet.m_strTypeName, type);
        QCOMPARE(sheet.m_strIcon, picture);
        // The database by its name, its path in the tip.
        QCOMPARE(sheet.m_strDatabase, QStringLiteral("lavoro"));
        QVERIFY(sheet.m_strDatabaseTip.endsWith(QStringLiteral("lavoro.db")));
        db.Close();
    }

    // A new name with no model chosen: one question, and the empty archive.
    void emptyArchiveAsksOnce()
    {
        DemoModels::WriteSettings(m_dir.path());
        VdbDatabase db;
        db.Open(DemoData::JobFile(m_dir.path()));
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        COpenSaveArchivio::s_lCurrentFolder = 0;
        whenShown<COpenSaveArchivioDlg>([&](COpenSaveArchivioDlg *browser) {
            whenShown<CArchivioNewSheetDlg>([](CArchivioNewSheetDlg *sheet) {
                // Enter with nothing chosen in the model list.
                QTest::keyClick(sheet->ModelPage()->List(), Qt::Key_Return);
            });
            QTest::keyClicks(browser->NameEdit(), QStringLiteral("Capitolato vuoto"));
            QTest::keyClick(browser->NameEdit(), Qt::Key_Return);
        });
        const long id = VArchiviSelect(&db, 1, {4});
        QVERIFY(id != 0);
        QCOMPARE(prompt.Texts().count(VArchiviBrowserString(15473)), 1);
        long rows = -1;
        db.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[CapitolatiArticoli]"), QStringLiteral("[IdArchivio]=?"),
                  {qlonglong(id)});
        QCOMPARE(rows, 0L);
        db.Close();
    }

    // Select-or-create: a new name asks for a model; the demo model fills
    // the new archive.
    void createFromDemoModel()
    {
        QTemporaryDir dir;
        DemoData demo(dir.path());
        demo.Create();
        DemoModels::WriteSettings(dir.path());
        VdbDatabase db;
        db.Open(DemoData::JobFile(dir.path()));
        VPromptScript prompt;
        COpenSaveArchivio::s_lCurrentFolder = 0;
        bool sheetShown = false;
        whenShown<COpenSaveArchivioDlg>([&](COpenSaveArchivioDlg *browser) {
            // The job's folders are there; the new archive goes at the top.
            QVERIFY(browser->List()->model()->rowCount() >= 1);
            whenShown<CArchivioNewSheetDlg>([&](CArchivioNewSheetDlg *sheet) {
                sheetShown = true;
                QListView *models = sheet->ModelPage()->List();
                doubleClickRow(models, QStringLiteral("Capitolati"));
                doubleClickRow(models, QStringLiteral("Capitolato opere edili"));
            });
            QTest::keyClicks(browser->NameEdit(), QStringLiteral("Capitolato nuovo"));
            QTest::keyClick(browser->NameEdit(), Qt::Key_Return);
        });
        const long id = VArchiviSelect(&db, 1, {4});
        QVERIFY(sheetShown);
        QVERIFY2(id != 0, qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        // The new archive holds the model's chapters and articles.
        long rows = 0;
        db.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[CapitolatiArticoli]"), QStringLiteral("[IdArchivio]=?"),
                  {qlonglong(id)});
        QCOMPARE(rows, long(demo.CodiciCapitolati(1).size()));
        QString modello;
        db.Lookup(modello, QStringLiteral("[Modello]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QVERIFY(!modello.isEmpty());
        // Selecting it again finds the row, without any model question.
        whenShown<COpenSaveArchivioDlg>([](COpenSaveArchivioDlg *browser) {
            QTest::keyClicks(browser->NameEdit(), QStringLiteral("capitolato NUOVO"));
            QTest::keyClick(browser->NameEdit(), Qt::Key_Return);
        });
        QCOMPARE(VArchiviSelect(&db, 1, {4}), id);
        db.Close();
    }

private:
    QTemporaryDir m_dir;
};

VTEST_CLASS(tst_BrowserDemo)
#include "tst_BrowserDemo.moc"
