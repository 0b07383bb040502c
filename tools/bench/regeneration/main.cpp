// bench_regeneration [articles elements]: makes the demo data at that size
// (1,000 articles and 20,000 elements by default), runs the measurement
// generation on the demo exchange file into the job's empty measurement
// archive, then once more on a changed model: two elements in five under a
// new key (their rows made anew, the old ones deleted), one in five with
// another length (its rows changed), the rest as they were. On the SQLite
// file and, when the environment names one (LUMO_PG_HOST, LUMO_PG_PORT,
// LUMO_PG_USER, LUMO_PG_PASSWORD_FILE, as tools/pgcluster.sh does), with the
// job database on the PostgreSQL server. Prints for each run the rows per
// second (rows made, changed and deleted over the run's time), the seconds
// of each stage of its progress, and a digest of what the archive holds
// afterwards, which a change to the run must leave as it was.
#include "BenchGeneraDemo.h"

#include "CGeneraCmpCnt.h"
#include "CLumoServerApp.h"

#include "VdbConnectionString.h"
#include "VdbCredentials.h"
#include "VProgress.h"
#include "BenchMemoryStore.h"
#include "BenchServerDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

// Seconds spent under each title of the run's progress, in order.
class StageClock : public VProgress {
public:
    StageClock() { m_clock.start(); }
    void SetTitle(const QString &title) override
    {
        Close();
        m_title = title;
    }
    void SetText(const QString &) override {}
    void SetRange(qint64, qint64) override {}
    void SetPos(qint64 pos) override { m_pos = pos; }
    qint64 GetPos() const override { return m_pos; }
    bool CheckCancel() override { return false; }
    // Ends the stage running now; the stages so far.
    QList<QPair<QString, double>> Stages()
    {
        Close();
        return m_stages;
    }

private:
    void Close()
    {
        const double now = m_clock.nsecsElapsed() / 1e9;
        if (!m_title.isEmpty()) {
            if (!m_stages.isEmpty() && m_stages.last().first == m_title)
                m_stages.last().second += now - m_since;
            else
                m_stages.append({m_title, now - m_since});
        }
        m_since = now;
        m_title.clear();
    }
    QElapsedTimer m_clock;
    double m_since = 0;
    QString m_title;
    qint64 m_pos = 0;
    QList<QPair<QString, double>> m_stages;
};

struct Run {
    int result = 0;
    double seconds = 0;
    CGeneraCmpCntRighe::Contatori c;
    QList<QPair<QString, double>> stages;
    long rows() const { return c.create + c.aggiornate + c.eliminate; }
};

Run generate(CLumoServerApp &app, long archive, const QString &input, const QString &work)
{
    Run r;
    QFile::remove(work);
    QFile::copy(input, work);
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
    CGeneraCmpCnt g(&app, work);
    g.Inizializza();
    if (!g.SelezionaArchivio(archive))
        return r;
    StageClock clock;
    g.SetProgress(&clock);
    QElapsedTimer t;
    t.start();
    r.result = g.OnOK();
    r.seconds = t.nsecsElapsed() / 1e9;
    r.stages = clock.Stages();
    r.c = g.GetContatori();
    return r;
}

// The demo exchange file with two elements in five under a new key and one
// in five with another length.
bool writeChanged(const QString &input, const QString &output)
{
    QFile in(input);
    QFile out(output);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QList<QByteArray> lines = in.readAll().split('\n');
    long element = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray &l = lines[i];
        const bool cr = l.endsWith('\r');
        QByteArray text = cr ? l.chopped(1) : l;
        if (text.startsWith("Elemento-")) {
            element = text.mid(9).toLong();
            if (element % 5 < 2)
                text += "-b";
        } else if (text == "Lunghezza" && element % 5 == 2 && i + 1 < lines.size()) {
            QByteArray &value = lines[++i];
            value = value.endsWith('\r') ? QByteArray("7,25\r") : QByteArray("7,25");
        }
        l = cr ? text + '\r' : text;
    }
    return out.write(lines.join('\n')) > 0;
}

// What the archive holds, whatever ids the rows got: one line per quantity
// row (its reference, its article, its texts and value, its categories),
// sorted, hashed. The rows and their references are read apart and joined
// here: no index leads with a reference's quantity row.
QString digest(VdbDatabase &db, long archive)
{
    QStringList cats;
    for (int i = 1; i <= 20; ++i)
        cats << QStringLiteral("q.[IdCategoria%1]").arg(i);
    QSqlQuery q = db.Query(QStringLiteral("SELECT q.[Id], m.[IdArticolo], m.[IdPrezzario], q.[InsOrder], q.[DescrizioneView], "
                                          "q.[PartiUguali], q.[Lunghezza], q.[Larghezza], q.[Altezza], q.[Formula], q.[Valore], "
                                          "q.[IdZona], %1 FROM [MisureQuantita] q JOIN [Misure] m ON m.[Id]=q.[IdMisura] "
                                          "WHERE q.[IdArchivio]=?")
                               .arg(cats.join(QLatin1Char(','))),
                           {qlonglong(archive)});
    QHash<qlonglong, QString> quantita;
    while (q.next()) {
        QStringList f;
        for (int i = 1; i < 32; ++i)
            f << (i == 10 ? QString::number(q.value(i).toDouble(), 'g', 12) : q.value(i).toString());
        quantita.insert(q.value(0).toLongLong(), f.join(QLatin1Char('|')));
    }
    q.finish();
    QSqlQuery r = db.Query(QStringLiteral("SELECT [IdQuantita],[Riferimento] FROM [MisureRifQta] WHERE [IdArchivio]=?"), {qlonglong(archive)});
    QStringList rows;
    while (r.next())
        rows << r.value(1).toString() + QLatin1Char('|') + quantita.value(r.value(0).toLongLong(), QStringLiteral("-"));
    r.finish();
    rows.sort();
    long misure = 0;
    db.Lookup(misure, QStringLiteral("COUNT(*)"), QStringLiteral("[Misure]"), QStringLiteral("[IdComputo]=?"), {qlonglong(archive)});
    return QStringLiteral("%1 rows, %2 references, %3 measurement rows, digest %4")
        .arg(quantita.size())
        .arg(rows.size())
        .arg(misure)
        .arg(QString::fromLatin1(QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex().left(16)));
}

void print(const char *what, const Run &r)
{
    std::printf("  %s: %.0f rows/s (%.2f s; %ld made, %ld changed or found, %ld deleted, %ld in error)\n", what,
                r.seconds > 0 ? r.rows() / r.seconds : 0.0, r.seconds, r.c.create, r.c.aggiornate, r.c.eliminate, r.c.errori);
    for (const auto &s : r.stages)
        std::printf("      %-52s %8.2f s\n", qPrintable(s.first.left(52)), s.second);
}

// The connection text of a new database on the server of the environment;
// empty when none is named. Its login's password goes to the keyring.
QString serverDatabase()
{
    const QString text = BenchServerDatabase(QStringLiteral("bench_regeneration"));
    if (text.isEmpty())
        return {};
    VdbConnectionString cs(text);
    QFile file(qEnvironmentVariable("LUMO_PG_PASSWORD_FILE"));
    if (file.open(QIODevice::ReadOnly))
        VdbCredentials::Store(cs, QString::fromUtf8(file.readAll()).trimmed());
    return cs.GetText();
}

void dropServerDatabase(const QString &connection)
{
    const VdbConnectionString cs(connection);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
        admin.setHostName(cs.GetDataSource());
        admin.setPort(cs.GetPort());
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(cs.GetUserId());
        admin.setPassword(VdbCredentials::Read(cs));
        if (admin.open())
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(cs.GetInitialCatalog()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
}

// Both runs with the job database on one engine; the exit code.
int measure(const char *engine, int articoli, int elementi, const QString &job)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 3;
    QElapsedTimer t;
    t.start();
    DemoData::Options options;
    options.articoli = articoli;
    options.elementi = elementi;
    options.job = job;
    DemoData demo(dir.path(), options);
    static int profiles = 0;
    VConfigRegistry::SetConfigProfileName(
        QStringLiteral("LumoBenchRegeneration%1-%2").arg(QCoreApplication::applicationPid()).arg(++profiles));
    const QString configFile = VConfigRegistry().GetFileName();
    int rc = 0;
    BenchQuiet prompt;
    try {
        demo.Create();
        DemoData::WriteBankSettings(dir.path());
        const double made = t.nsecsElapsed() / 1e9;
        CLumoServerApp app(dir.filePath(QStringLiteral("LumoServerN")));
        app.GetOwnDatabase().Open(demo.Job());
        const long archive = BenchGeneraDemo::Misure(app);
        const QString input = DemoData::GeneraFile(dir.path());
        const QString changed = dir.filePath(QStringLiteral("genera-cambiato.txt"));
        const QString work = dir.filePath(QStringLiteral("genera-lavoro.txt"));
        if (!writeChanged(input, changed))
            return 3;
        std::printf("%s: %d articles, %d elements (demo data in %.1f s)\n", engine, articoli, elementi, made);
        const Run first = generate(app, archive, input, work);
        print("first run, empty archive", first);
        std::printf("      archive: %s\n", qPrintable(digest(app.GetOwnDatabase(), archive)));
        const Run second = generate(app, archive, changed, work);
        print("second run, changed model", second);
        std::printf("      archive: %s\n", qPrintable(digest(app.GetOwnDatabase(), archive)));
        if (first.result != 1 || second.result != 1 || first.c.create == 0 || second.c.create == 0 || second.c.eliminate == 0
            || prompt.others) {
            std::fprintf(stderr, "%s: generation failed: results %d %d\n", engine, first.result, second.result);
            rc = 4;
        }
        app.CloseOpenArchives();
    } catch (const VException &e) {
        std::fprintf(stderr, "%s: %s\n", engine, qPrintable(e.fullMessage()));
        rc = 1;
    }
    VArchiviDatabases::Instance().FreeAll();
    QFile::remove(configFile);
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    // Each line as it comes, also into a file: a long run shows how far it got.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchMemoryStore store;
    VSecretStore::Install(&store);
    const int articoli = argc > 2 ? std::atoi(argv[1]) : 1000;
    const int elementi = argc > 2 ? std::atoi(argv[2]) : 20000;
    if (articoli <= 0 || elementi <= 0)
        return 2;
    int rc = measure("SQLite file", articoli, elementi, {});
    const QString server = serverDatabase();
    if (server.isEmpty()) {
        std::printf("PostgreSQL: no server named (LUMO_PG_HOST unset; eval \"$(tools/pgcluster.sh start)\" starts one)\n");
    } else {
        if (const int failed = measure("PostgreSQL server", articoli, elementi, server))
            rc = rc ? rc : failed;
        dropServerDatabase(server);
    }
    VSecretStore::Install(nullptr);
    return rc;
}
