// bench_vdb [rows]: inserts rows of five columns in one transaction through
// the database layer, loads them into a tree recordset, and has the sqlite3
// shell import the same rows from a CSV file; prints rows per second of each.
#include "VdbArchiveDef.h"
#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VdbDoubleColumn.h"
#include "VdbException.h"
#include "VdbTextColumn.h"
#include "VdbTransaction.h"
#include "VdbTreeRecordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    QTemporaryDir dir;
    if (!dir.isValid() || n <= 0)
        return 2;
    try {
        VdbArchiveDef def("Bench", 1);
        def.AddTable("Nodo", kFields, kIndexes);
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("vdb.db")));
        if (db.CheckSchema(&def) != 0)
            return 3;

        QElapsedTimer t;
        t.start();
        qint64 cpu = cpuNs();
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
        const qint64 insertNs = t.nsecsElapsed();
        const qint64 insertCpu = cpuNs() - cpu;

        t.restart();
        cpu = cpuNs();
        Table table(&db);
        table.Open(0);
        const qint64 loadNs = t.nsecsElapsed();
        const qint64 loadCpu = cpuNs() - cpu;
        if (table.GetCount() != n || table.CountChildren(VdbBookmark()) != qMin(n, 10L))
            return 4;

        // The same rows through the sqlite3 shell.
        const QString csv = dir.filePath(QStringLiteral("rows.csv"));
        {
            QFile f(csv);
            if (!f.open(QIODevice::WriteOnly))
                return 5;
            QTextStream out(&f);
            for (long i = 1; i <= n; ++i) {
                const Row r = makeRow(i);
                out << r.id << ',' << (r.parent ? QString::number(r.parent) : QString()) << ',' << r.order << ','
                    << r.code << ',' << QString::number(r.value, 'g', 17) << '\n';
            }
        }
        double shellRate = 0, shellCpuRate = 0;
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (!shell.isEmpty()) {
            QProcess p;
            p.setProgram(shell);
            p.setArguments({dir.filePath(QStringLiteral("shell.db"))});
            const QByteArray script = "CREATE TABLE Nodo (Id INTEGER PRIMARY KEY AUTOINCREMENT, IdParent INTEGER, InsOrder INTEGER, "
                                      "Codice TEXT, Valore REAL);\n.mode csv\n.import '"
                + csv.toUtf8() + "' Nodo\n";
            t.restart();
            const qint64 childCpu = cpuNs(RUSAGE_CHILDREN);
            p.start();
            p.write(script);
            p.closeWriteChannel();
            if (!p.waitForFinished(600000) || p.exitCode() != 0)
                std::fprintf(stderr, "sqlite3 shell failed: %s\n", p.readAllStandardError().constData());
            else {
                shellRate = rate(n, t.nsecsElapsed());
                shellCpuRate = rate(n, cpuNs(RUSAGE_CHILDREN) - childCpu);
            }
        }

        const double insertRate = rate(n, insertNs);
        const double insertCpuRate = rate(n, insertCpu);
        std::printf("rows: %ld (rates by wall clock, and by CPU time in brackets)\n", n);
        std::printf("vdb insert (one transaction): %.0f rows/s (%.0f)\n", insertRate, insertCpuRate);
        std::printf("vdb tree recordset load:      %.0f rows/s (%.0f)\n", rate(n, loadNs), rate(n, loadCpu));
        if (shellRate > 0)
            std::printf("sqlite3 shell .import:        %.0f rows/s (%.0f); vdb insert at %.0f%% of it (%.0f%%)\n", shellRate, shellCpuRate,
                        100.0 * insertRate / shellRate, 100.0 * insertCpuRate / shellCpuRate);
        else
            std::printf("sqlite3 shell .import:        not available\n");
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }
    return 0;
}
