// The job database on a server of the test's own, which the test freezes
// (every process of the server stopped, as a machine paused or a network cut
// without a reset) or takes down before the program starts: what a server
// of the test run, shared by the tests beside this one, must never meet.
// A generation called from outside over a private bus, this process serving
// it and showing its dialog offscreen.
#include "vtest.h"

#include "GeneraBusFixture.h"
#include "VTestOwnCluster.h"
#include "VTestThawLater.h"
#include "VTestWorkWait.h"

#include "CGeneraCmpCntDlg.h"
#include "VArchiviGuiInstall.h"

#include "VdbConnectionString.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace fixture;
using namespace genfixture;

namespace {

// The bound the test sets (seconds), and what the program may take beyond
// it: the layer's grace for a server that answers, the run's own ending,
// and a loaded machine's delays.
constexpr int kBound = 3;
constexpr qint64 kLateMs = 10000;

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"), QCoreApplication::applicationName());
}

} // namespace

class tst_GeneraOwnServer : public QObject {
    Q_OBJECT

    std::unique_ptr<VTestOwnCluster> m_cluster;
    GenerationServer m_served;
    int m_databases = 0;

    // The demo with its job database new on the cluster.
    std::unique_ptr<DemoBanks> demo()
    {
        DemoData::Options options;
        options.job = m_cluster->Connection(QStringLiteral("cantiere%1").arg(++m_databases));
        return std::make_unique<DemoBanks>(options);
    }

    // One full generation of the measurements into the job: its answer.
    static QString generate(const GenerationServer &served, DemoBanks &banks)
    {
        PendingCall call(served.Bus(), QStringLiteral("GeneraCmpCnt"),
                         copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("genera-own.txt")));
        auto *dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
        if (!dialog)
            return QStringLiteral("no dialog whose archive can be chosen");
        chooseArchive(dialog, banks.demo().IdMisureLavoro());
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        return call.Answer();
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
        m_cluster = std::make_unique<VTestOwnCluster>();
        if (!m_cluster->IsRunning())
            QSKIP(qPrintable(m_cluster->Why()));
        VArchiviGuiInstall();
        settings().setValue(QStringLiteral("Database/ServerTimeout"), kBound);
    }
    void init() { m_cluster->StorePassword(); }
    void cleanup()
    {
        // A test that failed while the server was frozen leaves it to the
        // next going on.
        if (m_cluster->IsFrozen())
            QVERIFY2(m_cluster->Thaw(), qPrintable(m_cluster->Why()));
        QVERIFY(m_served.End());
    }
    void cleanupTestCase()
    {
        m_cluster.reset();
        settings().remove(QStringLiteral("Database"));
    }

    // Frozen between the archive's choice and OK: the run waits no longer
    // than the bound, tells it once, answers 0 with nothing written; once
    // the server goes on, the same process runs the generation whole.
    void frozenUnderARun()
    {
        std::unique_ptr<DemoBanks> banks = demo();
        QString error;
        QVERIFY2(m_served.Start(*banks->app, QStringLiteral("own-frozen"), &error), qPrintable(error));
        const long archive = banks->demo().IdMisureLavoro();
        Prompt prompt;
        {
            PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"),
                             copyOf(*banks, DemoData::GeneraFile(banks->path({})), QStringLiteral("genera-own.txt")));
            auto *dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
            QVERIFY(dialog);
            chooseArchive(dialog, archive);
            QVERIFY(button(dialog, "okButton")->isEnabled());
            QVERIFY2(m_cluster->Freeze(), qPrintable(m_cluster->Why()));
            const VTestThawLater rescue(*m_cluster, int(kBound * 1000 + kLateMs) * 2);
            QElapsedTimer waited;
            waited.start();
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            QCOMPARE(call.Answer(), QStringLiteral("(0,)"));
            const qint64 ms = waited.elapsed();
            qInfo().noquote() << "answered after" << ms << "ms; shown:" << prompt.texts.join(QStringLiteral("\n---\n"));
            QVERIFY2(ms < kBound * 1000 + kLateMs, qPrintable(QStringLiteral("answered after %1 ms").arg(ms)));
            QCOMPARE(prompt.texts.size(), 1);
            QVERIFY2(prompt.texts.first().contains(QStringLiteral("non è stato scritto nulla")), qPrintable(prompt.texts.first()));
            QVERIFY2(prompt.texts.first().contains(QStringLiteral("non ha risposto entro %1 secondi").arg(kBound)),
                     qPrintable(prompt.texts.first()));
        }
        QVERIFY2(m_cluster->Thaw(), qPrintable(m_cluster->Why()));
        prompt.texts.clear();
        QCOMPARE(generate(m_served, *banks), QStringLiteral("(1,)"));
    }

    // Started while the job's server was down: the job opens at the first
    // call after the server is back, its archive chosen and generated into,
    // as a connection that the server dropped is made again.
    void startedWhileTheServerWasDown()
    {
        std::unique_ptr<DemoBanks> banks = demo();
        VdbConnectionString(banks->app->GetOwnDatabase().GetName()).WriteToRegistry(QStringLiteral("Database"));
        QVERIFY2(m_cluster->Down(), qPrintable(m_cluster->Why()));
        CLumoServerApp started(banks->path(QStringLiteral("bin/LumoServerN")));
        started.InitApplication();
        started.InitInstance({QStringLiteral("-Automation")});
        QVERIFY(!started.IsDatabaseReady());
        QVERIFY2(m_cluster->Up(), qPrintable(m_cluster->Why()));
        QString error;
        QVERIFY2(m_served.Start(started, QStringLiteral("own-late"), &error), qPrintable(error));
        Prompt prompt;
        QCOMPARE(generate(m_served, *banks), QStringLiteral("(1,)"));
        QVERIFY(started.IsDatabaseReady());
        QVERIFY2(prompt.others().isEmpty(), qPrintable(prompt.texts.join(u'\n')));
        started.ExitInstance();
    }

    // Started while the job's server was frozen: the start waits for it
    // once, up to the bound; the first use after the start, and every use
    // after it, asks a server that did not answer with a short probe only,
    // so that no call waits for it twice. Once the server goes on, the job
    // opens at the next use. (A bound larger than the margin, so that two
    // waits cannot pass for one.)
    void startedWhileTheServerWasFrozen()
    {
        constexpr int kLongerBound = 10;
        constexpr qint64 kMarginMs = 7000;
        std::unique_ptr<DemoBanks> banks = demo();
        VdbConnectionString(banks->app->GetOwnDatabase().GetName()).WriteToRegistry(QStringLiteral("Database"));
        settings().setValue(QStringLiteral("Database/ServerTimeout"), kLongerBound);
        const auto restore = qScopeGuard([] { settings().setValue(QStringLiteral("Database/ServerTimeout"), kBound); });
        QVERIFY2(m_cluster->Freeze(), qPrintable(m_cluster->Why()));
        const VTestThawLater rescue(*m_cluster, int(kLongerBound * 1000 + kMarginMs) * 4);
        QElapsedTimer waited;
        waited.start();
        CLumoServerApp started(banks->path(QStringLiteral("bin/LumoServerN")));
        started.InitApplication();
        started.InitInstance({QStringLiteral("-Automation")});
        QVERIFY(!started.IsDatabaseReady());
        const auto use = [&started] {
            // One use per turn of the event loop, as calls come.
            QCoreApplication::processEvents();
            return started.GetOwnDatabase().IsOpen();
        };
        // The first from the process's start, as its caller waits; the
        // others each on its own.
        for (int call = 1; call <= 3; ++call) {
            if (call > 1)
                waited.restart();
            QVERIFY(!use());
            const qint64 ms = waited.elapsed();
            qInfo("use %d answered after %lld ms", call, ms);
            QVERIFY2(ms < kLongerBound * 1000 + kMarginMs, qPrintable(QStringLiteral("use %1: %2 ms").arg(call).arg(ms)));
        }
        QVERIFY2(m_cluster->Thaw(), qPrintable(m_cluster->Why()));
        QVERIFY(QTest::qWaitFor(use, VTestWorkWaitMs()));
        QVERIFY(started.IsDatabaseReady());
        started.ExitInstance();
    }
};
VTEST_SERVER_CLASS(tst_GeneraOwnServer)
#include "tst_GeneraOwnServer.moc"
