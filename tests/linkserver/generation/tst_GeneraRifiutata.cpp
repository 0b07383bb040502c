// The four generations into a job database that refuses their rows: a
// trigger that raises on every new row of the generation's table, or (on
// the server) a login without the right to insert into the job's tables.
// Nothing was written, so the run is no success: it answers 0, says so
// once with the database's reason, keeps nothing and logs the reason. The
// safety, specification and maintenance runs end so at their first refused
// row even after others were written.
#include "vtest.h"

#include "GenerationFixture.h"
#include "VTestEngine.h"

#include "CGeneraCap.h"
#include "CGeneraCmpCnt.h"
#include "CGeneraMan.h"
#include "CGenerateSicurezza.h"

#include "VMisure.h"
#include "VMisureTable.h"
#include "VdbConnectionString.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using namespace fixture;

// Named, not anonymous: the folder's sources build as one unit.
namespace rifiutata {

enum Kind { Misure, Sicurezza, Capitolati, Manutenzione };
// The trigger refuses every new row, or those after the first.
enum Refusal { Trigger, TriggerAfterOne, NoInsert };

// The generation's main table, and its archive in the demo job.
struct Target {
    QString table;
    long archive = 0;
};

Target targetOf(Kind kind, const DemoData &demo)
{
    switch (kind) {
    case Misure:
        return {QStringLiteral("MisureQuantita"), demo.IdMisureLavoro()};
    case Sicurezza:
        return {QStringLiteral("SicurezzaFasi"), demo.IdSicurezzaLavoro()};
    case Capitolati:
        return {QStringLiteral("CapitolatiArticoli"), demo.IdCapitolatiLavoro()};
    case Manutenzione:
        return {QStringLiteral("ManutUTTree"), demo.IdManutenzioneLavoro()};
    }
    return {};
}

// One generation as its method runs it: the engine on a copy of the demo
// file, its archive chosen, then OK. -1 when the archive was not taken.
// With `misureInMemoria`, how many measurement rows the measurement run's
// archive holds in memory once it is written.
int generate(Kind kind, DemoBanks &banks, long archive, int *misureInMemoria = nullptr)
{
    const QString folder = banks.path({});
    const auto run = [&](auto &engine) {
        engine.Inizializza();
        return engine.SelezionaArchivio(archive) ? engine.OnOK() : -1;
    };
    switch (kind) {
    case Misure: {
        CGeneraCmpCnt g(banks.app.get(), copyOf(banks, DemoData::GeneraFile(folder), QStringLiteral("g.txt")));
        if (misureInMemoria)
            g.SetProgress(nullptr, [&g, misureInMemoria] { *misureInMemoria = g.GetMisure() ? g.GetMisure()->GetTable()->GetCount() : -1; });
        return run(g);
    }
    case Sicurezza: {
        // Without zones from the levels: the first row written is a group
        // phase.
        CGenerateSicurezza g(banks.app.get(), copyOf(banks, DemoData::SicurezzaFile(folder), QStringLiteral("s.txt")));
        return run(g);
    }
    case Capitolati: {
        CGeneraCap g(banks.app.get(), copyOf(banks, DemoData::CapitolatiListFile(folder), QStringLiteral("c.txt")));
        return run(g);
    }
    case Manutenzione: {
        CGeneraMan g(banks.app.get(), copyOf(banks, DemoData::ManutenzioneListFile(folder), QStringLiteral("m.txt")));
        return run(g);
    }
    }
    return -1;
}

QString serverDatabase(DemoBanks &banks)
{
    return VdbConnectionString(banks.app->GetOwnDatabase().GetName()).GetInitialCatalog();
}

// A trigger that refuses the new rows of the table once it holds more than
// `limit` (-1: every new row).
bool refuseByTrigger(DemoBanks &banks, const QString &table, qlonglong limit, QString *error)
{
    if (!VTestEngine::IsServer()) {
        const QString when = limit < 0 ? QString() : QStringLiteral("WHEN (SELECT COUNT(*) FROM [%1]) > %2 ").arg(table).arg(limit);
        banks.app->GetOwnDatabase().Execute(
            QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON [%1] %2BEGIN SELECT RAISE(ABORT, 'riga rifiutata dal trigger'); END")
                .arg(table, when));
        return true;
    }
    const QString when = limit < 0 ? QStringLiteral("true") : QStringLiteral("(SELECT count(*) FROM %1) > %2").arg(table.toLower()).arg(limit);
    return VTestServer::Instance().Exec(
        serverDatabase(banks),
        QStringLiteral("CREATE FUNCTION rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF %2 THEN RAISE EXCEPTION 'riga "
                       "rifiutata dal trigger'; END IF; RETURN NEW; END$$; CREATE TRIGGER rifiuta BEFORE INSERT ON %1 FOR EACH ROW "
                       "EXECUTE FUNCTION rifiuta()")
            .arg(table.toLower(), when),
        error);
}

qlonglong tutte(DemoBanks &banks, const QString &table)
{
    return scalar(banks, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table));
}

// The job database opened again with a login of the job that may read,
// change and delete every table of the job but insert into none.
bool refuseByRights(DemoBanks &banks, QString *error)
{
    VTestServer &server = VTestServer::Instance();
    const QString database = serverDatabase(banks);
    const QString login = server.CreateLogin(QStringLiteral("senzainsert"));
    server.GrantAll(database, login);
    if (!server.Exec(database, QStringLiteral("REVOKE INSERT ON ALL TABLES IN SCHEMA public FROM %1").arg(VTestServer::Quoted(login)),
                     error))
        return false;
    VdbDatabase &db = banks.app->GetOwnDatabase();
    db.Close();
    db.Open(server.Connection(database, login));
    return true;
}

qlonglong righe(DemoBanks &banks, const QString &table, long archive)
{
    return scalar(banks, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [IdArchivio]=?").arg(table), {qlonglong(archive)});
}

// The rows of a query of an archive, their columns joined by '|'.
QStringList leggi(DemoBanks &banks, const QString &sql, long archive)
{
    QSqlQuery q = banks.app->GetOwnDatabase().Query(sql, {qlonglong(archive)});
    QStringList out;
    while (q.next()) {
        QStringList columns;
        for (int c = 0; c < q.record().count(); ++c)
            columns << q.value(c).toString();
        out << columns.join(QLatin1Char('|'));
    }
    return out;
}

// The measurement rows of an archive as a run leaves them: each quantity
// row by its element and its reference key, sorted.
QStringList righeMisure(DemoBanks &banks, long archive)
{
    QStringList out = leggi(banks,
                            QStringLiteral("SELECT q.[DisegnoView], r.[Riferimento] FROM [MisureQuantita] q LEFT JOIN [MisureRifQta] r ON "
                                           "r.[IdQuantita]=q.[Id] WHERE q.[IdArchivio]=?"),
                            archive);
    out.sort();
    return out;
}

// The elements of an archive's quantity rows, in the order the run wrote
// them.
QStringList elementiScritti(DemoBanks &banks, long archive)
{
    QStringList out = leggi(banks, QStringLiteral("SELECT [DisegnoView] FROM [MisureQuantita] WHERE [IdArchivio]=? ORDER BY [Id]"), archive);
    out.removeDuplicates();
    return out;
}

// A trigger that refuses the new quantity rows of some elements.
bool refuseElements(DemoBanks &banks, const QStringList &elements, QString *error)
{
    QStringList literals;
    for (QString literal : elements)
        literals << QLatin1Char('\'') + literal.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    const QString list = literals.join(QLatin1Char(','));
    if (!VTestEngine::IsServer()) {
        banks.app->GetOwnDatabase().Execute(
            QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON [MisureQuantita] WHEN NEW.[DisegnoView] IN (%1) BEGIN SELECT "
                           "RAISE(ABORT, 'riga rifiutata dal trigger'); END")
                .arg(list));
        return true;
    }
    return VTestServer::Instance().Exec(
        serverDatabase(banks),
        QStringLiteral("CREATE FUNCTION rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF NEW.disegnoview IN (%1) THEN RAISE "
                       "EXCEPTION 'riga rifiutata dal trigger'; END IF; RETURN NEW; END$$; CREATE TRIGGER rifiuta BEFORE INSERT ON "
                       "misurequantita FOR EACH ROW EXECUTE FUNCTION rifiuta()")
            .arg(list),
        error);
}

} // namespace rifiutata

using namespace rifiutata;

class tst_GeneraRifiutata : public QObject {
    Q_OBJECT
private slots:
    void rowsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("reason");
        const QString trigger = QStringLiteral("riga rifiutata dal trigger");
        QTest::newRow("measurements, trigger") << int(Misure) << int(Trigger) << trigger;
        QTest::newRow("safety, trigger") << int(Sicurezza) << int(Trigger) << trigger;
        QTest::newRow("specifications, trigger") << int(Capitolati) << int(Trigger) << trigger;
        QTest::newRow("maintenance, trigger") << int(Manutenzione) << int(Trigger) << trigger;
        // A phase, article or unit holds others: once one is refused, those
        // written before it are not kept either.
        QTest::newRow("safety, after the first row") << int(Sicurezza) << int(TriggerAfterOne) << trigger;
        QTest::newRow("specifications, after the first row") << int(Capitolati) << int(TriggerAfterOne) << trigger;
        QTest::newRow("maintenance, after the first row") << int(Manutenzione) << int(TriggerAfterOne) << trigger;
        if (!VTestEngine::IsServer())
            return;
        const QString denied = QStringLiteral("permission denied");
        QTest::newRow("measurements, no insert") << int(Misure) << int(NoInsert) << denied;
        QTest::newRow("safety, no insert") << int(Sicurezza) << int(NoInsert) << denied;
        QTest::newRow("specifications, no insert") << int(Capitolati) << int(NoInsert) << denied;
        QTest::newRow("maintenance, no insert") << int(Manutenzione) << int(NoInsert) << denied;
    }
    void rowsRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, refusal);
        QFETCH(QString, reason);
        DemoBanks banks(DemoBanks::JobOn(VTestEngine::IsServer()));
        const Target target = targetOf(Kind(kind), banks.demo());
        const qlonglong before = rifiutata::righe(banks, target.table, target.archive);
        QString error;
        const qlonglong limit = refusal == TriggerAfterOne ? rifiutata::tutte(banks, target.table) + 1 : -1;
        QVERIFY2(refusal == NoInsert ? refuseByRights(banks, &error) : refuseByTrigger(banks, target.table, limit, &error),
                 qPrintable(error));

        Prompt prompt;
        // The log keeps the reason, with the statement refused.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("the run stopped on a failure, nothing written.*%1").arg(reason)));
        QCOMPARE(generate(Kind(kind), banks, target.archive), 0);
        // One message, with the database's reason.
        QCOMPARE(prompt.texts.size(), 1);
        const QString message = prompt.texts.first();
        QVERIFY2(message.contains(QStringLiteral("non è stato scritto nulla")), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QCOMPARE(rifiutata::righe(banks, target.table, target.archive), before);
    }
    // The measurement run keeps its other rows when the database refuses
    // some, and counts the refused ones in its summary with the reason:
    // on a server as on a file, at a first run and at a run again whose
    // other rows are unchanged (where an obsolete row goes as well); the
    // first row the run writes, the last, or several.
    void measurementRunKeepsTheOthers_data()
    {
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("which");
        QTest::newRow("first run") << false << QStringLiteral("second");
        QTest::newRow("first run, first row written") << false << QStringLiteral("first");
        QTest::newRow("first run, last row written") << false << QStringLiteral("last");
        QTest::newRow("first run, several") << false << QStringLiteral("several");
        QTest::newRow("run again beside unchanged rows") << true << QStringLiteral("second");
        QTest::newRow("run again beside unchanged rows, several") << true << QStringLiteral("several");
    }
    void measurementRunKeepsTheOthers()
    {
        QFETCH(bool, again);
        QFETCH(QString, which);
        // What a run that nothing refuses leaves: the control, made once.
        if (m_control.isEmpty()) {
            DemoBanks banks(DemoBanks::JobOn(VTestEngine::IsServer()));
            Prompt prompt;
            QCOMPARE(generate(Misure, banks, banks.demo().IdMisureLavoro()), 1);
            m_control = righeMisure(banks, banks.demo().IdMisureLavoro());
            m_written = elementiScritti(banks, banks.demo().IdMisureLavoro());
        }
        const QStringList &control = m_control;
        const QStringList &written = m_written;
        QVERIFY(control.size() > 3);
        QVERIFY(written.size() > 3);
        // The element of the second row, or of the rows written first,
        // last, or of several: every row of them refused.
        QStringList elements;
        if (which == QLatin1String("second"))
            elements << control.at(1).section(QLatin1Char('|'), 0, 0);
        else if (which == QLatin1String("first"))
            elements << written.first();
        else if (which == QLatin1String("last"))
            elements << written.last();
        else
            elements << written.at(1) << written.at(written.size() / 2) << written.last();
        QStringList expected = control;
        for (const QString &element : std::as_const(elements))
            expected.removeIf([&element](const QString &r) { return r.section(QLatin1Char('|'), 0, 0) == element; });
        const qsizetype refused = control.size() - expected.size();
        QVERIFY(refused > 0);
        QVERIFY(!expected.isEmpty());

        DemoBanks banks(DemoBanks::JobOn(VTestEngine::IsServer()));
        const long archive = banks.demo().IdMisureLavoro();
        VdbDatabase &db = banks.app->GetOwnDatabase();
        if (again) {
            Prompt prompt;
            QCOMPARE(generate(Misure, banks, archive), 1);
            QCOMPARE(righeMisure(banks, archive), control);
            // The elements' rows gone (the run makes them again) and a row
            // of an element the model no longer has.
            for (const QString &element : std::as_const(elements)) {
                db.Execute(QStringLiteral("DELETE FROM [MisureRifQta] WHERE [IdQuantita] IN (SELECT [Id] FROM [MisureQuantita] WHERE "
                                          "[IdArchivio]=? AND [DisegnoView]=?)"),
                           {qlonglong(archive), element});
                db.Execute(QStringLiteral("DELETE FROM [MisureQuantita] WHERE [IdArchivio]=? AND [DisegnoView]=?"),
                           {qlonglong(archive), element});
            }
            const qlonglong misura = scalar(banks, QStringLiteral("SELECT MIN([IdMisura]) FROM [MisureQuantita] WHERE [IdArchivio]=?"),
                                            {qlonglong(archive)});
            db.Execute(QStringLiteral("INSERT INTO [MisureQuantita] ([IdArchivio],[IdMisura],[InsOrder],[DisegnoView],[Formula]) "
                                      "VALUES (?,?,999,'obsoleto','1')"),
                       {qlonglong(archive), misura});
            db.Execute(QStringLiteral("INSERT INTO [MisureRifQta] ([IdArchivio],[IdMisura],[IdQuantita],[Riferimento]) VALUES "
                                      "(?,?,?,'elemento-tolto#1')"),
                       {qlonglong(archive), misura, qlonglong(db.GetLastInsertId())});
        }
        QString error;
        QVERIFY2(refuseElements(banks, elements, &error), qPrintable(error));

        {
            Prompt prompt;
            int inMemoria = 0;
            QCOMPARE(generate(Misure, banks, archive, &inMemoria), 1);
            QCOMPARE(righeMisure(banks, archive), expected);
            // The measurement rows the run made before it went back are
            // gone from memory too.
            QCOMPARE(qlonglong(inMemoria),
                     scalar(banks, QStringLiteral("SELECT COUNT(*) FROM [Misure] WHERE [IdComputo]=?"), {qlonglong(archive)}));
            // The summary, with the refused rows and the reason, the only
            // message that says a failure (a run again first reminds of the
            // columns the first run mapped).
            QVERIFY(!prompt.texts.isEmpty());
            const QString summary = prompt.texts.last();
            QVERIFY2(prompt.texts.filter(QStringLiteral("rifiutata")).size() == 1, qPrintable(prompt.texts.join(QStringLiteral("\n---\n"))));
            QVERIFY2(summary.contains(QStringLiteral("Non è stato possibile processare %1 righe").arg(refused)), qPrintable(summary));
            QVERIFY2(summary.contains(QStringLiteral("riga rifiutata dal trigger")), qPrintable(summary));
            // The rows kept, counted once, each under a measurement row
            // the archive holds.
            const QString kept = again ? QStringLiteral("Sono state aggiornate %1 righe") : QStringLiteral("Sono state create %1 righe");
            QVERIFY2(summary.contains(kept.arg(expected.size())), qPrintable(summary));
            QVERIFY2(!summary.contains(again ? QStringLiteral("Sono state create") : QStringLiteral("Sono state aggiornate")), qPrintable(summary));
            QCOMPARE(scalar(banks,
                            QStringLiteral("SELECT COUNT(*) FROM [MisureQuantita] q WHERE q.[IdArchivio]=? AND NOT EXISTS (SELECT 1 FROM "
                                           "[Misure] m WHERE m.[Id]=q.[IdMisura] AND m.[IdComputo]=q.[IdArchivio])"),
                            {qlonglong(archive)}),
                     0);
        }

    }

private:
    QStringList m_control;
    QStringList m_written; // its elements in the order the run wrote them
};
VTEST_ENGINE_CLASS(tst_GeneraRifiutata)
#include "tst_GeneraRifiutata.moc"
