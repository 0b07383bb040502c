#include "vtest.h"

#include "DemoCategorieHost.h"
#include "DemoCategorieStart.h"
#include "DemoData.h"
#include "StoppableServer.h"
#include "VArchivi.h"
#include "VCategorieStandardAttributiView.h"
#include "VCategorieStandardAttributiViewWnd.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewWnd.h"
#include "VGridView.h"
#include "VPromptScript.h"
#include "VTestServer.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// lumo_categorie_demo --lavoro on the demo job of a server, whose server
// goes away and comes back while the host is open: a click on a category
// row with the server gone tells it once, and the same clicks once it is
// back show the category as before; the host goes on all along.
class tst_DemoCategorieServerRestart : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_database;
    std::unique_ptr<DemoCategorieStart> m_start;

    DemoCategorieHost *host() const { return m_start->Host(); }
    VCategorieStandardView &view() { return *VCategorieStandardView::GetView(host()->GetArchive(), 0); }
    VGridView *grid()
    {
        auto *window = dynamic_cast<VCategorieStandardViewWnd *>(host()->GetArchive()->GetView(
            VCategorieStandardFrames::GetFrameInfo(0), VCategorieStandardFrames::GetViewClass(0)));
        return window ? window->GetGridView() : nullptr;
    }
    VCategorieStandardAttributiView *attributi()
    {
        auto *window = host()->findChild<VCategorieStandardAttributiViewWnd *>();
        return window ? window->GetView() : nullptr;
    }
    // Clicks the code cell of the n-th category row.
    void clickRow(int row)
    {
        const QModelIndex cell = grid()->model()->index(row - 1, view().ColFind(VCategorieStandardView::ColCodice));
        grid()->scrollTo(cell);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
    }
    QString codeOf(int row) { return view().CellGetText(row, view().ColFind(VCategorieStandardView::ColCodice)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VTestServer &pg = VTestServer::Instance();
        DemoData::Options options;
        options.job = pg.Connection(pg.NewDatabaseName());
        DemoData(m_dir.path(), options).Create();
        m_database = VdbConnectionString(options.job).GetInitialCatalog();
        // LumoServerN's settings name the job database.
        VdbDatabase job;
        job.Open(options.job);
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("LumoServerN"));
        job.StoreSettings();
        QCoreApplication::setApplicationName(name);
        job.Close();
        m_start = std::make_unique<DemoCategorieStart>(QStringList{QStringLiteral("--lavoro")});
        QString error;
        QVERIFY2(m_start->Open(error), qPrintable(error));
        QVERIFY(QTest::qWaitForWindowExposed(host()));
        QVERIFY(grid());
        view().RowExpandAll(1);
        QVERIFY(view().RowGetCount() >= 3);
        QVERIFY(attributi());
    }
    void cleanupTestCase() { m_start.reset(); }

    void gridClickedAcrossARestart()
    {
        VPromptScript prompt;
        fixture::StoppableServer server(m_database);
        // What each click shows with the server there.
        QStringList shown;
        for (int row = 1; row <= 3; ++row) {
            clickRow(row);
            shown << attributi()->GetCaption();
        }
        QVERIFY2(shown.first().contains(codeOf(1)), qPrintable(shown.first()));
        QCOMPARE(prompt.Texts(), QStringList());

        QVERIFY(server.Stop());
        clickRow(2);
        // Told once, in the program's words, and the host goes on.
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts().first().contains(QStringLiteral("sarà ripresa al prossimo uso")), qPrintable(prompt.Texts().first()));
        QVERIFY2(!prompt.Texts().first().contains(QStringLiteral("SELECT")), qPrintable(prompt.Texts().first()));
        QVERIFY(host()->isVisible());

        // Back: the same clicks show what they showed, nothing more is said.
        QVERIFY(server.Start());
        for (const int row : {1, 3, 2}) {
            clickRow(row);
            QCOMPARE(attributi()->GetCaption(), shown.at(row - 1));
        }
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(host()->isVisible());
    }
};

VTEST_SERVER_CLASS(tst_DemoCategorieServerRestart)
#include "tst_DemoCategorieServerRestart.moc"
