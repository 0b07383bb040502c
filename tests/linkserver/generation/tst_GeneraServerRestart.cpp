// The four generations into a job database of the server, whose server
// stops amid the run: every connection to the database ends, as a fast
// shutdown ends it, and no new one is taken until the test starts it again.
// The run ends at its first failure with one message that gives the
// server's reason in the program's words (the library's go to the log),
// nothing of it is kept, and once the server is back a second run of the
// same process reconnects and writes; so does OK again in the same dialog,
// whose archive choice stays.
#include "vtest.h"

#include "GenerationFixture.h"
#include "StoppableServer.h"

#include "CGeneraCap.h"
#include "CGeneraCmpCnt.h"
#include "CGeneraMan.h"
#include "CGenerateSicurezza.h"

#include "VArchiviNames.h"
#include "VdbConnectionString.h"
#include "VProgress.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using namespace fixture;

namespace {

// A progress that stops the server at step `stop` of the run.
class StopServerAt : public VProgress {
public:
    StopServerAt(qint64 stop, std::function<void()> action) : m_stop(stop), m_action(std::move(action)) {}
    void SetTitle(const QString &) override {}
    void SetText(const QString &) override {}
    void SetRange(qint64, qint64) override {}
    void SetPos(qint64 pos) override { m_pos = pos; }
    qint64 GetPos() const override { return m_pos; }
    bool StepIt() override
    {
        if (++steps == m_stop)
            m_action();
        return true;
    }
    bool CheckCancel() override { return false; }
    qint64 steps = 0;

private:
    qint64 m_stop;
    std::function<void()> m_action;
    qint64 m_pos = 0;
};

// One generation as a call of the method makes it: its file, its engine on
// the program's application object and its target archive chosen.
struct RestartRun {
    std::function<int()> ok;
    std::function<void(VProgress *)> progress;
    std::shared_ptr<void> engine;
};

enum RestartKind { RestartMisure, RestartSicurezza, RestartCapitolati, RestartManutenzione };

RestartRun startRun(RestartKind kind, DemoBanks &banks, long archive, bool &chosen)
{
    const QString folder = banks.path({});
    RestartRun run;
    const auto take = [&](auto engine) {
        engine->Inizializza();
        chosen = engine->SelezionaArchivio(archive) != 0;
        run.ok = [e = engine.get()] { return e->OnOK(); };
        run.progress = [e = engine.get()](VProgress *p) { e->SetProgress(p); };
        run.engine = engine;
    };
    switch (kind) {
    case RestartMisure:
        take(std::make_shared<CGeneraCmpCnt>(banks.app.get(), copyOf(banks, DemoData::GeneraFile(folder), QStringLiteral("g.txt"))));
        break;
    case RestartSicurezza: {
        auto engine = std::make_shared<CGenerateSicurezza>(banks.app.get(),
                                                           copyOf(banks, DemoData::SicurezzaFile(folder), QStringLiteral("s.txt")));
        engine->zone = true;
        take(engine);
        break;
    }
    case RestartCapitolati:
        take(std::make_shared<CGeneraCap>(banks.app.get(), copyOf(banks, DemoData::CapitolatiListFile(folder), QStringLiteral("c.txt"))));
        break;
    case RestartManutenzione:
        take(std::make_shared<CGeneraMan>(banks.app.get(), copyOf(banks, DemoData::ManutenzioneListFile(folder), QStringLiteral("m.txt"))));
        break;
    }
    return run;
}

// A lost connection as the user reads it: the job database by its name and
// its server, never the folder of the server's socket.
// The server library's own words, which go to the log alone.
bool libraryWords(const QString &text)
{
    static const QRegularExpression words(QStringLiteral("terminating connection|server closed the connection|No such file"
                                                         "|not currently accepting|connection to server"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

QString lostDatabase(DemoBanks &banks)
{
    const VdbConnectionString cs(banks.app->GetOwnDatabase().GetName());
    return QStringLiteral("La connessione al server del database %1 è caduta: sarà ripresa al prossimo uso.").arg(cs.GetUserText(false));
}

} // namespace

class tst_GeneraServerRestart : public QObject {
    Q_OBJECT
private slots:
    void serverStopsAmidTheRun_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("stop");
        QTest::newRow("measurements, amid the run") << int(RestartMisure) << QStringLiteral("MisureQuantita") << 20;
        QTest::newRow("measurements, at the start") << int(RestartMisure) << QStringLiteral("MisureQuantita") << 1;
        QTest::newRow("safety") << int(RestartSicurezza) << QStringLiteral("SicurezzaFasi") << 2;
        QTest::newRow("specifications") << int(RestartCapitolati) << QStringLiteral("CapitolatiArticoli") << 1;
        QTest::newRow("maintenance") << int(RestartManutenzione) << QStringLiteral("ManutUTTree") << 1;
    }
    void serverStopsAmidTheRun()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(int, stop);
        DemoBanks banks(DemoBanks::JobOn(true));
        const DemoData &demo = banks.demo();
        const long archive = kind == RestartMisure       ? demo.IdMisureLavoro()
                           : kind == RestartSicurezza    ? demo.IdSicurezzaLavoro()
                           : kind == RestartCapitolati   ? demo.IdCapitolatiLavoro()
                                                         : demo.IdManutenzioneLavoro();
        StoppableServer server(VdbConnectionString(banks.app->GetOwnDatabase().GetName()).GetInitialCatalog());
        const qlonglong before = server.Rows(table, archive);

        Prompt prompt;
        bool chosen = false;
        RestartRun first = startRun(RestartKind(kind), banks, archive, chosen);
        QVERIFY(chosen);
        bool stopped = false;
        StopServerAt progress(stop, [&] { stopped = server.Stop(); });
        first.progress(&progress);
        // The log keeps the failure, with its statement.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
            "the run stopped on a failure, nothing written.*connection to the server was lost.*terminating connection")));
        QCOMPARE(first.ok(), 0);
        QVERIFY(stopped);
        // One message, with the server's reason in the program's words.
        QCOMPARE(prompt.texts.size(), 1);
        const QString message = prompt.texts.first();
        QVERIFY2(message.contains(QStringLiteral("non è stato scritto nulla")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Il server ha chiuso la connessione.")), qPrintable(message));
        QVERIFY2(!libraryWords(message), qPrintable(message));
        QVERIFY2(message.contains(lostDatabase(banks)), qPrintable(message));
        first.progress(nullptr);

        // The server back: nothing of the first run, and the next run of
        // this process writes.
        QVERIFY(server.Start());
        QCOMPARE(server.Rows(table, archive), before);
        prompt.texts.clear();
        // The same engine (the dialog's, still open) runs with its choice.
        QCOMPARE(first.ok(), 1);
        QVERIFY2(server.Rows(table, archive) > before, qPrintable(prompt.texts.join(u'\n')));
        RestartRun second = startRun(RestartKind(kind), banks, archive, chosen);
        QVERIFY2(chosen, qPrintable(prompt.texts.join(u'\n')));
        QCOMPARE(second.ok(), 1);
        QVERIFY2(server.Rows(table, archive) > before, qPrintable(prompt.texts.join(u'\n')));
    }

    // The server gone between the archive's choice and OK: the run ends at
    // its first statement with one message, the program's, that names the
    // archive and gives the server's reason on one line (no statement, no
    // words of the server's library), and the answer 0. The choice stays:
    // OK again once the server is back writes into the same archive.
    void serverGoneBeforeOk_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("measurements") << int(RestartMisure);
        QTest::newRow("safety") << int(RestartSicurezza);
        QTest::newRow("specifications") << int(RestartCapitolati);
        QTest::newRow("maintenance") << int(RestartManutenzione);
    }
    void serverGoneBeforeOk()
    {
        QFETCH(int, kind);
        DemoBanks banks(DemoBanks::JobOn(true));
        const DemoData &demo = banks.demo();
        const long archive = kind == RestartMisure       ? demo.IdMisureLavoro()
                           : kind == RestartSicurezza    ? demo.IdSicurezzaLavoro()
                           : kind == RestartCapitolati   ? demo.IdCapitolatiLavoro()
                                                         : demo.IdManutenzioneLavoro();
        StoppableServer server(VdbConnectionString(banks.app->GetOwnDatabase().GetName()).GetInitialCatalog());
        const QString name = VArchiviName(banks.app->GetBancaDatiDatabase(0), archive, 0);
        Prompt prompt;
        bool chosen = false;
        RestartRun run = startRun(RestartKind(kind), banks, archive, chosen);
        QVERIFY(chosen);
        QVERIFY(server.Stop());
        QCOMPARE(run.ok(), 0);
        QCOMPARE(prompt.texts.size(), 1);
        const QString message = prompt.texts.first();
        QVERIFY2(message.contains(QStringLiteral("non è stato scritto nulla")), qPrintable(message));
        QVERIFY2(message.contains(lostDatabase(banks)), qPrintable(message));
        // The archive by its name, as the user chose it.
        QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(name)), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("SELECT")) && !message.contains(QStringLiteral("FROM [")), qPrintable(message));
        // The server's reason on one line at most, beside the program's.
        QVERIFY2(message.count(u'\n') <= 2, qPrintable(message));
        QVERIFY2(!libraryWords(message), qPrintable(message));

        QVERIFY(server.Start());
        prompt.texts.clear();
        QCOMPARE(run.ok(), 1);
    }
};
VTEST_SERVER_CLASS(tst_GeneraServerRestart)
#include "tst_GeneraServerRestart.moc"
