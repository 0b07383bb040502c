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
#include "CGeneraListaDlg.h"
#include "VArchiviGuiInstall.h"
#include "VElidedLabel.h"
#include "VMisure.h"
#include "VMisureRevitData.h"

#include "VdbConnectionString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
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

// The dialog of the running method once it has read its file, whether or
// not its archive can be chosen.
CGeneraDlg *generationRead()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kWaitMs) {
        CGeneraDlg *dialog = CGeneraOperation::GetOpenDialog();
        if (dialog && dialog->isVisible()
            && (button(dialog, "chooseArchive")->isEnabled() || !dialog->findChild<QLabel *>(QStringLiteral("whyNoArchive"))->isHidden()))
            return dialog;
        QTest::qWait(10);
    }
    return nullptr;
}

// The server library's own words, which the user never reads: the log has them.
const QRegularExpression kLibraryWords(QStringLiteral("No such file or directory|server closed the connection|terminating connection"
                                                      "|Connection refused|connection to server"),
                                       QRegularExpression::CaseInsensitiveOption);

// A prompt that tells when it was first asked, from a moment the test sets.
class TimedPrompt : public Prompt {
public:
    int MessageBox(const QString &text, unsigned type = MB_OK, int help = -1) override
    {
        if (firstAt < 0 && since.isValid())
            firstAt = since.elapsed();
        return Prompt::MessageBox(text, type, help);
    }
    QElapsedTimer since;
    qint64 firstAt = -1;
};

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
    // than the bound, tells it once (one message for one failure, also
    // where the list of a specification run is put back), and the dialog
    // stays with the archive chosen; once the server goes on, OK in the
    // same dialog runs the generation whole.
    void frozenUnderARun_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("measurements") << QStringLiteral("GeneraCmpCnt");
        QTest::newRow("specifications") << QStringLiteral("GeneraCap");
    }
    void frozenUnderARun()
    {
        QFETCH(QString, method);
        std::unique_ptr<DemoBanks> banks = demo();
        QString error;
        QVERIFY2(m_served.Start(*banks->app, QStringLiteral("own-frozen"), &error), qPrintable(error));
        const bool measurements = method == QLatin1String("GeneraCmpCnt");
        const long archive = measurements ? banks->demo().IdMisureLavoro() : banks->demo().IdCapitolatiLavoro();
        const QString folder = banks->path({});
        const QString file = measurements ? copyOf(*banks, DemoData::GeneraFile(folder), QStringLiteral("genera-own.txt"))
                                          : copyOf(*banks, DemoData::CapitolatiListFile(folder), QStringLiteral("cap-own.txt"));
        Prompt prompt;
        PendingCall call(m_served.Bus(), method, file);
        CGeneraDlg *dialog = openDialog();
        QVERIFY(dialog);
        chooseArchive(dialog, archive);
        QVERIFY(button(dialog, "okButton")->isEnabled());
        const QString path = dialog->findChild<VElidedLabel *>(QStringLiteral("archivePath"))->text();
        QVERIFY2(m_cluster->Freeze(), qPrintable(m_cluster->Why()));
        {
            const VTestThawLater rescue(*m_cluster, int(kBound * 1000 + kLateMs) * 2);
            QElapsedTimer waited;
            waited.start();
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            const qint64 ms = waited.elapsed();
            qInfo().noquote() << "told after" << ms << "ms; shown:" << prompt.texts.join(QStringLiteral("\n---\n"));
            QVERIFY2(ms < kBound * 1000 + kLateMs, qPrintable(QStringLiteral("told after %1 ms").arg(ms)));
            // A second message would come from what the dialog does after
            // the first one, in this turn of the event loop or the next.
            QTest::qWait(50);
            QCOMPARE(prompt.texts.size(), 1);
            QVERIFY2(prompt.texts.first().contains(QStringLiteral("non è stato scritto nulla")), qPrintable(prompt.texts.first()));
            QVERIFY2(prompt.texts.first().contains(QStringLiteral("non ha risposto entro %1 secondi").arg(kBound)),
                     qPrintable(prompt.texts.first()));
            QVERIFY(CGeneraOperation::GetOpenDialog() == dialog && dialog->isVisible());
            QCOMPARE(dialog->findChild<VElidedLabel *>(QStringLiteral("archivePath"))->text(), path);
            QVERIFY(button(dialog, "okButton")->isEnabled());
        }
        QVERIFY2(m_cluster->Thaw(), qPrintable(m_cluster->Why()));
        prompt.texts.clear();
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
        QVERIFY2(prompt.others().size() <= 1, qPrintable(prompt.texts.join(u'\n')));
    }

    // The server stopped between the archive's choice and OK: one message,
    // in the program's words (the library's stay in the log), and the
    // dialog stays with the archive and every choice the user made; OK once
    // the server is back runs with them.
    void okWithTheServerDownKeepsTheChoices()
    {
        std::unique_ptr<DemoBanks> banks = demo();
        QString error;
        QVERIFY2(m_served.Start(*banks->app, QStringLiteral("own-down-ok"), &error), qPrintable(error));
        const long archive = banks->demo().IdMisureLavoro();
        Prompt prompt;
        PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"),
                         copyOf(*banks, DemoData::GeneraFile(banks->path({})), QStringLiteral("genera-own.txt")));
        auto *dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
        QVERIFY(dialog);
        chooseArchive(dialog, archive);
        QVERIFY(button(dialog, "okButton")->isEnabled());
        prompt.texts.clear();
        // The user's own choices beside the archive's.
        auto *segnala = dialog->findChild<QCheckBox *>(QStringLiteral("check6016"));
        auto *filtro = dialog->findChild<QComboBox *>(QStringLiteral("combo6077"));
        const bool segnalato = !segnala->isChecked();
        segnala->setChecked(segnalato);
        filtro->setCurrentIndex(2);
        const QString path = dialog->findChild<VElidedLabel *>(QStringLiteral("archivePath"))->text();

        QVERIFY2(m_cluster->Down(), qPrintable(m_cluster->Why()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("(?s)the run stopped on a failure.*(server closed the "
                                                                             "connection|No such file or directory)")));
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(prompt.texts.size(), 1);
        const QString told = prompt.texts.first();
        QVERIFY2(told.contains(QStringLiteral("non è stato scritto nulla")), qPrintable(told));
        QVERIFY2(!kLibraryWords.match(told).hasMatch(), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Il server ha chiuso la connessione"))
                     || told.contains(QStringLiteral("non è in funzione o non si può raggiungere")),
                 qPrintable(told));
        QVERIFY(CGeneraOperation::GetOpenDialog() == dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<VElidedLabel *>(QStringLiteral("archivePath"))->text(), path);
        QCOMPARE(segnala->isChecked(), segnalato);
        QCOMPARE(filtro->currentIndex(), 2);
        QVERIFY(button(dialog, "okButton")->isEnabled());

        QVERIFY2(m_cluster->Up(), qPrintable(m_cluster->Why()));
        prompt.texts.clear();
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
        QVERIFY2(prompt.others().isEmpty(), qPrintable(prompt.texts.join(u'\n')));
        // The run took the choices the user made before the failure.
        VMisureRevitData stored;
        QVERIFY(VMisure::LoadRevitData(&banks->app->GetOwnDatabase(), archive, stored));
        QCOMPARE(stored.filtro, 2);
        QCOMPARE(stored.segnala != 0, segnalato);
    }

    // Frozen while the archive browser is open: a double-click on the
    // archive is told once, within the bound (plus the layer's grace), as
    // a server that did not answer in that time; the click that selects
    // the row meets it first and goes no further; the dialog stays.
    void browserOnAFrozenServer()
    {
        std::unique_ptr<DemoBanks> banks = demo();
        QString error;
        QVERIFY2(m_served.Start(*banks->app, QStringLiteral("own-browser"), &error), qPrintable(error));
        const long archive = banks->demo().IdMisureLavoro();
        TimedPrompt prompt;
        PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"),
                         copyOf(*banks, DemoData::GeneraFile(banks->path({})), QStringLiteral("genera-own.txt")));
        CGeneraDlg *dialog = openDialog();
        QVERIFY(dialog);
        bool frozen = false;
        {
            const VTestThawLater rescue(*m_cluster, int(kBound * 1000 + kLateMs) * 4);
            chooseArchive(dialog, archive, [&] {
                frozen = m_cluster->Freeze();
                prompt.since.start();
                return frozen;
            });
            QVERIFY2(frozen, qPrintable(m_cluster->Why()));
            // Whatever the program does after the double-click, the box is
            // waited for as long as the bound allows and no longer.
            QElapsedTimer waited;
            waited.start();
            while (prompt.firstAt < 0 && waited.elapsed() < kBound * 1000 + kLateMs)
                QTest::qWait(10);
        }
        qInfo().noquote() << "told after" << prompt.firstAt << "ms; shown:" << prompt.texts.join(QStringLiteral("\n---\n"));
        QVERIFY2(prompt.firstAt >= 0 && prompt.firstAt < kBound * 1000 + kLateMs, "nothing was told within the bound");
        QCOMPARE(prompt.texts.size(), 1);
        QVERIFY2(prompt.texts.first().startsWith(QStringLiteral("Il server del database")) &&
                     prompt.texts.first().contains(QStringLiteral("non ha risposto entro %1 secondi").arg(kBound)),
                 qPrintable(prompt.texts.first()));
        QVERIFY(CGeneraOperation::GetOpenDialog() == dialog && dialog->isVisible());
        QVERIFY2(m_cluster->Thaw(), qPrintable(m_cluster->Why()));
        QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
        QCOMPARE(call.Answer(), QStringLiteral("(0,)"));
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

    // Started while the job's server was down, the dialog opened before it
    // is back: the start said so once and the dialog says why nothing can
    // be chosen, both in the program's words; once the server is back the
    // dialog's Riprova opens the job and the generation runs, without
    // closing the dialog.
    void openedWhileTheServerWasDown()
    {
        std::unique_ptr<DemoBanks> banks = demo();
        VdbConnectionString(banks->app->GetOwnDatabase().GetName()).WriteToRegistry(QStringLiteral("Database"));
        QVERIFY2(m_cluster->Down(), qPrintable(m_cluster->Why()));
        Prompt prompt;
        CLumoServerApp started(banks->path(QStringLiteral("bin/LumoServerN")));
        started.InitApplication();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("(?s)own database not opened:.*No such file or directory")));
        started.InitInstance({QStringLiteral("-Automation")});
        QVERIFY(!started.IsDatabaseReady());
        QCOMPARE(prompt.texts.size(), 1);
        QVERIFY2(prompt.texts.first().contains(QStringLiteral("non è in funzione o non si può raggiungere"))
                     && !kLibraryWords.match(prompt.texts.first()).hasMatch(),
                 qPrintable(prompt.texts.first()));
        QString error;
        QVERIFY2(m_served.Start(started, QStringLiteral("own-retry"), &error), qPrintable(error));
        PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"),
                         copyOf(*banks, DemoData::GeneraFile(banks->path({})), QStringLiteral("genera-own.txt")));
        CGeneraDlg *dialog = generationRead();
        QVERIFY(dialog);
        QVERIFY(!button(dialog, "chooseArchive")->isEnabled());
        const QString why = dialog->findChild<QLabel *>(QStringLiteral("whyNoArchive"))->text();
        QVERIFY2(why.contains(QStringLiteral("non è in funzione o non si può raggiungere")) && !kLibraryWords.match(why).hasMatch(),
                 qPrintable(why));
        QPushButton *retry = button(dialog, "retryJob");
        QVERIFY(retry && retry->isVisible());
        // Tried again with the server still away: the reason stays, nothing more is shown.
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(!button(dialog, "chooseArchive")->isEnabled());
        QVERIFY(retry->isVisible());

        QVERIFY2(m_cluster->Up(), qPrintable(m_cluster->Why()));
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(button(dialog, "chooseArchive")->isEnabled());
        QVERIFY(!retry->isVisible());
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("whyNoArchive"))->isHidden());
        chooseArchive(dialog, banks->demo().IdMisureLavoro());
        QVERIFY(button(dialog, "okButton")->isEnabled());
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
        // The start's notice stays the one message of the server away.
        for (const QString &text : prompt.texts.mid(1))
            QVERIFY2(!text.contains(QStringLiteral("non è in funzione")) && !kLibraryWords.match(text).hasMatch(), qPrintable(text));
        started.ExitInstance();
    }
};
VTEST_SERVER_CLASS(tst_GeneraOwnServer)
#include "tst_GeneraOwnServer.moc"
