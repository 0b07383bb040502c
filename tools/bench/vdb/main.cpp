// bench_vdb [rows]: inserts rows of five columns in one transaction through
// the database layer, loads them into a tree recordset (five times, the
// median counts) and walks the last load row by row, and has the sqlite3 shell import the same rows from a CSV
// file; prints rows per second of each.
// When a PostgreSQL server is named the way tools/pgcluster.sh names it
// (LUMO_PG_HOST, LUMO_PG_PORT, LUMO_PG_USER, LUMO_PG_PASSWORD_FILE), the
// layer's insert, load and walk run on a new database of it too, side by side
// with the file engine's; the database is dropped at the end.
// The loads of each engine run in a fresh process of their own (this
// program with "load"): in this one the first engine's loads would leave
// the heap warm with freed rows of the right sizes for the second's, and
// the first load of the second would look faster than it is.
#include "VdbArchiveDef.h"
#include "VdbCommand.h"
#include "VdbConnectionString.h"
#include "VdbCredentials.h"
#include "VdbDatabase.h"
#include "VdbDoubleColumn.h"
#include "VdbException.h"
#include "VdbRecordsetForEach.h"
#include "VdbTextColumn.h"
#include "VdbTransaction.h"
#include "VdbTreeRecordset.h"
#include "BenchMemoryStore.h"
#include "BenchServerDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <optional>
#include <sys/resource.h>

namespace {

const VdbFieldDef kFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdParent", adInteger},
    {"InsOrder", adInteger},
    {"Codice", adVarWChar, 25},
    {"Valore", adDouble},
    {nullptr},
};
const VdbIndexDef kIndexes[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {0, nullptr},
};

struct Item {
    double value = 0;
};

class Table : public VdbTreeRecordset<Item> {
public:
    explicit Table(VdbDatabase *db) : VdbTreeRecordset<Item>(db)
    {
        AddColumnId(m_id, "Id");
        AddColumnIdParent(m_parent, "IdParent");
        AddColumnOrder(m_order, "InsOrder");
        AddColumn(m_code, "Codice");
        AddColumn(m_value, "Valore");
        SetOpenTable(QStringLiteral("Nodo"));
    }
    void OnItemGetData(Item_t *item) override { item->value = m_value.GetValue(); }
    VdbLongColumn m_id, m_parent, m_order;
    VdbTextColumn m_code{25};
    VdbDoubleColumn m_value;
};

// Row i: ten top rows, every other row below row (i - 1) / 10.
struct Row {
    long id, parent, order;
    QString code;
    double value;
};
Row makeRow(long i)
{
    const long parent = i <= 10 ? 0 : (i - 1) / 10;
    return {i, parent, (i - 1) % 10 + 1, QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0')), i * 1.25};
}

// CPU time of this process (or of its finished children), in nanoseconds: the
// wall clock of a busy machine says little.
qint64 cpuNs(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000000000LL + (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) * 1000LL;
}

double rate(long rows, qint64 ns)
{
    return ns > 0 ? rows * 1e9 / double(ns) : 0.0;
}

constexpr int kLoads = 5;

struct Figures {
    qint64 insertNs = 0, insertCpu = 0, loadNs = 0, loadCpu = 0, firstLoadNs = 0, firstLoadCpu = 0;
    qint64 walkNs = 0, walkCpu = 0; // every loaded row visited in table order
    long loadPeakKb = 0; // of the process that loaded
};

// Makes the table and inserts n rows in one transaction; false on failure.
bool insertRows(VdbDatabase &db, long n, Figures &f)
{
    VdbArchiveDef def("Bench", 1);
    def.AddTable("Nodo", kFields, kIndexes);
    if (db.CheckSchema(&def) != 0) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(db.GetLastSchemaError()));
        return false;
    }
    QElapsedTimer t;
    t.start();
    const qint64 cpu = cpuNs();
    {
        VdbTransaction trans(db);
        VdbCommand insert(&db, QStringLiteral("INSERT INTO [Nodo] ([Id],[IdParent],[InsOrder],[Codice],[Valore]) VALUES (?,?,?,?,?)"));
        for (long i = 1; i <= n; ++i) {
            const Row r = makeRow(i);
            insert.SetParameterValue(0, qlonglong(r.id));
            insert.SetParameterValue(1, r.parent ? QVariant(qlonglong(r.parent)) : QVariant());
            insert.SetParameterValue(2, qlonglong(r.order));
            insert.SetParameterValue(3, r.code);
            insert.SetParameterValue(4, r.value);
            insert.Execute();
        }
        trans.CommitTrans();
    }
    f.insertNs = t.nsecsElapsed();
    f.insertCpu = cpuNs() - cpu;
    return true;
}

// Visits every row of the loaded table in table order, as the layer's
// for-each walk does; false when it did not visit the n rows.
bool walkRows(VdbRecordset &table, long n, Figures &f)
{
    QElapsedTimer t;
    t.start();
    const qint64 cpu = cpuNs();
    long visited = 0;
    for (VdbRecordsetForEach it(table); it.next();)
        ++visited;
    f.walkNs = t.nsecsElapsed();
    f.walkCpu = cpuNs() - cpu;
    return visited == n;
}

// Loads the rows as a tree a few times; false when a load did not give
// back the n rows inserted. The load is short: the median of a few, so that
// one slice of a busy machine does not make the figure.
bool loadRows(VdbDatabase &db, long n, Figures &f)
{
    std::vector<qint64> wall, used;
    for (int i = 0; i < kLoads; ++i) {
        QElapsedTimer t;
        t.start();
        const qint64 cpu = cpuNs();
        Table table(&db);
        table.Open(0);
        wall.push_back(t.nsecsElapsed());
        used.push_back(cpuNs() - cpu);
        if (table.GetCount() != n || table.CountChildren(VdbBookmark()) != qMin(n, 10L))
            return false;
        if (i + 1 == kLoads && !walkRows(table, n, f))
            return false;
    }
    f.firstLoadNs = wall.front();
    f.firstLoadCpu = used.front();
    std::sort(wall.begin(), wall.end());
    std::sort(used.begin(), used.end());
    f.loadNs = wall[wall.size() / 2];
    f.loadCpu = used[used.size() / 2];
    return true;
}

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Opens (or makes) the database and runs `work` on it. The exit code: 0,
// 4 when the work failed, 1 (with the message) when the layer failed.
int withDatabase(const QString &name, bool create, const std::function<bool(VdbDatabase &)> &work)
{
    try {
        VdbDatabase db;
        if (create)
            db.Create(name);
        else
            db.Open(name);
        return work(db) ? 0 : 4;
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }
}

// "load" in a child process: opens the database and loads the rows;
// prints its figures in one line.
int loadInThisProcess(const QString &name, long n)
{
    return withDatabase(name, false, [n](VdbDatabase &db) {
        Figures f;
        if (!loadRows(db, n, f))
            return false;
        db.Close();
        std::printf("%lld %lld %lld %lld %ld %lld %lld\n", f.firstLoadNs, f.firstLoadCpu, f.loadNs, f.loadCpu, peakKb(), f.walkNs,
                    f.walkCpu);
        return true;
    });
}

// The loads of the database `name` in a fresh process; false on failure.
bool loadInChild(const QString &name, long n, Figures &f)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("load"), name, QString::number(n)});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    const QStringList parts = QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 7)
        return false;
    f.firstLoadNs = parts[0].toLongLong();
    f.firstLoadCpu = parts[1].toLongLong();
    f.loadNs = parts[2].toLongLong();
    f.loadCpu = parts[3].toLongLong();
    f.loadPeakKb = parts[4].toLong();
    f.walkNs = parts[5].toLongLong();
    f.walkCpu = parts[6].trimmed().toLongLong();
    return f.loadNs > 0;
}

// The same rows through the sqlite3 shell: rows per second by wall clock and
// by the shell's CPU time; zeros when there is no shell.
std::pair<double, double> shellImport(const QTemporaryDir &dir, long n)
{
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            return {0, 0};
        QTextStream out(&f);
        for (long i = 1; i <= n; ++i) {
            const Row r = makeRow(i);
            out << r.id << ',' << (r.parent ? QString::number(r.parent) : QString()) << ',' << r.order << ',' << r.code << ','
                << QString::number(r.value, 'g', 17) << '\n';
        }
    }
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return {0, 0};
    QProcess p;
    p.setProgram(shell);
    p.setArguments({dir.filePath(QStringLiteral("shell.db"))});
    const QByteArray script = "CREATE TABLE Nodo (Id INTEGER PRIMARY KEY AUTOINCREMENT, IdParent INTEGER, InsOrder INTEGER, "
                              "Codice TEXT, Valore REAL);\n.mode csv\n.import '"
        + csv.toUtf8() + "' Nodo\n";
    QElapsedTimer t;
    t.start();
    const qint64 childCpu = cpuNs(RUSAGE_CHILDREN);
    p.start();
    p.write(script);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 shell failed: %s\n", p.readAllStandardError().constData());
        return {0, 0};
    }
    return {rate(n, t.nsecsElapsed()), rate(n, cpuNs(RUSAGE_CHILDREN) - childCpu)};
}

// The connection text of a new database on the server of the environment;
// empty when none is named. Its login's password goes to the installed
// keyring.
QString serverDatabase()
{
    return BenchServerDatabase(QStringLiteral("bench_vdb"));
}

// A server database's login password, from the file the environment names,
// into this process's keyring.
void storeServerPassword(const QString &connection)
{
    const VdbConnectionString cs(connection);
    if (!cs.IsProviderPostgreSQL())
        return;
    QFile file(qEnvironmentVariable("LUMO_PG_PASSWORD_FILE"));
    if (file.open(QIODevice::ReadOnly))
        VdbCredentials::Store(cs, QString::fromUtf8(file.readAll()).trimmed());
}

// Drops the benchmark's database from the server.
void dropServerDatabase(const QString &connection)
{
    const VdbConnectionString cs(connection);
    const QString password = VdbCredentials::Read(cs);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
        admin.setHostName(cs.GetDataSource());
        admin.setPort(cs.GetPort());
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(cs.GetUserId());
        admin.setPassword(password);
        if (admin.open()) {
            QSqlQuery q(admin);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(cs.GetInitialCatalog()));
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
}

// Measures on the file engine and, when one is named, on the server; prints
// the figures side by side. The exit code of the program.
int run(long n, const QTemporaryDir &dir)
{
    std::optional<Figures> file, server;
    QString serverError;
    const QString path = dir.filePath(QStringLiteral("vdb.db"));
    const QString connection = serverDatabase();
    storeServerPassword(connection);
    Figures inserted;
    if (const int failed = withDatabase(path, true, [&](VdbDatabase &db) { return insertRows(db, n, inserted); }))
        return failed;
    file = inserted;
    if (!loadInChild(path, n, *file)) {
        std::fprintf(stderr, "the file's load did not give back the rows inserted\n");
        return 4;
    }
    if (!connection.isEmpty()) {
        try {
            VdbDatabase db;
            db.Create(connection);
            Figures f;
            if (insertRows(db, n, f)) {
                db.Close();
                if (loadInChild(connection, n, f))
                    server = f;
                else
                    serverError = QStringLiteral("the load did not give back the rows inserted");
            } else {
                serverError = QStringLiteral("the table could not be made");
            }
        } catch (const VException &e) {
            serverError = e.fullMessage();
        }
        dropServerDatabase(connection);
    }
    const auto [shellRate, shellCpuRate] = shellImport(dir, n);

    std::printf("rows: %ld (rows per second by wall clock, by CPU time of the process in brackets); the loads of each engine "
                "in a fresh process\n",
                n);
    std::printf("%-40s %-26s %s\n", "", "SQLite file", server ? "PostgreSQL server (its CPU not counted)" : "");
    const auto cell = [n](qint64 ns, qint64 cpu) {
        return QStringLiteral("%1 (%2)").arg(rate(n, ns), 0, 'f', 0).arg(rate(n, cpu), 0, 'f', 0);
    };
    std::printf("%-40s %-26s %s\n", "vdb insert (one transaction):", qPrintable(cell(file->insertNs, file->insertCpu)),
                server ? qPrintable(cell(server->insertNs, server->insertCpu)) : "");
    std::printf("%-40s %-26s %s\n", "vdb tree recordset load, the first:", qPrintable(cell(file->firstLoadNs, file->firstLoadCpu)),
                server ? qPrintable(cell(server->firstLoadNs, server->firstLoadCpu)) : "");
    std::printf("%-40s %-26s %s\n", "vdb tree recordset load (median of 5):", qPrintable(cell(file->loadNs, file->loadCpu)),
                server ? qPrintable(cell(server->loadNs, server->loadCpu)) : "");
    std::printf("%-40s %-26s %s\n", "vdb for-each walk of the loaded rows:", qPrintable(cell(file->walkNs, file->walkCpu)),
                server ? qPrintable(cell(server->walkNs, server->walkCpu)) : "");
    if (shellRate > 0) {
        const double insertRate = rate(n, file->insertNs);
        const double insertCpuRate = rate(n, file->insertCpu);
        std::printf("sqlite3 shell .import:         %.0f rows/s (%.0f); vdb insert on the file at %.0f%% of it (%.0f%%)\n", shellRate,
                    shellCpuRate, 100.0 * insertRate / shellRate, 100.0 * insertCpuRate / shellCpuRate);
    } else {
        std::printf("sqlite3 shell .import:         not available\n");
    }
    if (server) {
        std::printf("tree recordset load on the file at %.0f%% of the server's rate, the first at %.0f%% (by CPU time of the loading "
                    "process %.0f%%, %.0f%%)\n",
                    100.0 * double(server->loadNs) / double(file->loadNs), 100.0 * double(server->firstLoadNs) / double(file->firstLoadNs),
                    100.0 * double(server->loadCpu) / double(file->loadCpu),
                    100.0 * double(server->firstLoadCpu) / double(file->firstLoadCpu));
    }
    std::printf("peak memory: %.1f MB inserting; %.1f MB loading the file", peakKb() / 1024.0, file->loadPeakKb / 1024.0);
    if (server)
        std::printf(", %.1f MB loading from the server", server->loadPeakKb / 1024.0);
    std::printf("\n");
    if (connection.isEmpty())
        std::printf("PostgreSQL: no server named (LUMO_PG_HOST unset; eval \"$(tools/pgcluster.sh start)\" starts one)\n");
    else if (!server) {
        std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(serverError));
        return 6;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchMemoryStore store;
    VSecretStore::Install(&store);
    int result = 2;
    if (argc == 4 && qstrcmp(argv[1], "load") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        storeServerPassword(name);
        result = loadInThisProcess(name, std::atol(argv[3]));
    } else {
        const long n = argc > 1 ? std::atol(argv[1]) : 100000;
        QTemporaryDir dir;
        if (dir.isValid() && n > 0)
            result = run(n, dir);
    }
    VSecretStore::Install(nullptr);
    return result;
}
