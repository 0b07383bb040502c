// bench_findall <text> <bank file> [<bank file> ...]
// bench_findall --demo <articles> <text>
//
// Searches the descriptions of the price lists of the banks (given in the
// order of data banks 0, 1, 2) for a text as the find-all dialog's price-list
// page does, and prints the time to the first rows shown and to the end of
// the search. Then runs the sqlite3 shell, when there is one, with the same
// LIKE query on the same files (articles of the data-bank price lists whose
// description holds the text, one row per price), prints its time and the
// ratio, whether both found exactly the same rows, and the processor time
// each used (the work, whatever else the machine runs). With --demo it first
// makes three demo data banks of that many articles each (a smoke test).
//
// The shell knows neither the layer's collation VNOCASE nor its functions:
// its LIKE is case-blind for ASCII letters only and reads the plain
// description column, while the search reads the rich description through
// the word search; for one word of ASCII letters over descriptions shorter
// than the plain column both find the same articles.
#include "CFindPageArts.h"

#include "DemoData.h"

#include "VException.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The shell's statement: the articles of the catalogue's live data-bank
// price lists whose plain description holds the text, with their prices.
// The unique index of the prices holds the article as IFNULL(...); "+" keeps
// the article id's type from hiding that index from the planner.
QString shellQuery(const QString &text)
{
    QString like = text;
    like.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("SELECT e.Id, IFNULL(p.IdTipologia, 0) FROM Elenco e LEFT JOIN ElencoPrezzi p ON IFNULL(p.IdArticolo, x'') = +e.Id "
                          "WHERE e.IdArchivio IN (SELECT Id FROM Dedezov WHERE Type=0 AND BancaDati<>0 AND (IsUnico=0 OR IsUnico IS NULL) "
                          "AND ([Delete]=0 OR [Delete] IS NULL)) AND e.DescrizioneView LIKE '%%1%';")
        .arg(like);
}

struct Run {
    double firstMs = -1;
    double totalMs = 0;
    double cpuMs = 0; // processor time, every thread (or the shells) together
    QStringList rows; // "bank:article:price type" per row
};

// Processor time used so far by this process or by its ended children.
double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

Run searchBanks(const QList<CFindBank> &banks, const QString &text)
{
    Run run;
    CFindPageArts page(banks);
    page.SetMode(CFindThreadArts::modeTesto);
    page.SetText(text);
    QElapsedTimer timer;
    QEventLoop loop;
    QObject::connect(&page, &CFindPage::RowsAdded, &loop, [&] {
        if (run.firstMs < 0)
            run.firstMs = timer.nsecsElapsed() / 1e6;
    });
    QObject::connect(&page, &CFindPage::Changed, &loop, [&] {
        if (page.GetState() == CFindPage::stateIdle)
            loop.quit();
    });
    const double cpu = cpuMs(RUSAGE_SELF);
    timer.start();
    if (!page.Start())
        return run;
    loop.exec();
    run.totalMs = timer.nsecsElapsed() / 1e6;
    run.cpuMs = cpuMs(RUSAGE_SELF) - cpu;
    for (const CFindRow &r : page.GetRows())
        run.rows << QStringLiteral("%1:%2:%3").arg(r.record.bancaDati).arg(r.record.idArticolo).arg(r.record.prezzoTable);
    return run;
}

Run shellBanks(const QString &shell, const QList<CFindBank> &banks, const QString &text)
{
    Run run;
    QElapsedTimer timer;
    const double cpu = cpuMs(RUSAGE_CHILDREN);
    timer.start();
    for (const CFindBank &bank : banks) {
        QProcess p;
        p.start(shell, {QStringLiteral("-readonly"), bank.name, shellQuery(text)});
        p.waitForFinished(-1);
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> f = line.trimmed().split('|');
            if (f.size() == 2)
                run.rows << QStringLiteral("%1:%2:%3").arg(bank.bancaDati).arg(QString::fromLatin1(f[0]), QString::fromLatin1(f[1]));
        }
    }
    run.totalMs = timer.nsecsElapsed() / 1e6;
    run.cpuMs = cpuMs(RUSAGE_CHILDREN) - cpu;
    return run;
}

int usage()
{
    std::fprintf(stderr, "uso / usage: bench_findall <text> <bank file>...\n       bench_findall --demo <articles> <text>\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTemporaryDir demo;
    QList<CFindBank> banks;
    QString text;
    try {
        if (args.value(0) == QStringLiteral("--demo")) {
            const int articles = args.value(1).toInt();
            text = args.value(2);
            if (articles <= 0 || text.isEmpty())
                return usage();
            for (quint8 b = 0; b < 3; ++b) {
                const QString folder = demo.filePath(QString::number(b));
                DemoData::Options options;
                options.articoli = articles;
                options.elementi = 10;
                DemoData(folder, options).Create();
                banks << CFindBank{b, DemoData::BankFile(folder, 1), 0};
            }
        } else {
            text = args.value(0);
            if (text.isEmpty() || args.size() < 2)
                return usage();
            for (int i = 1; i < args.size(); ++i)
                banks << CFindBank{quint8(i - 1), args.at(i), 0};
        }
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }

    const Run ours = searchBanks(banks, text);
    std::printf("find-all: \"%s\" in %lld banks: %lld rows, first rows after %.1f ms, whole search %.1f ms\n", qPrintable(text),
                qlonglong(banks.size()), qlonglong(ours.rows.size()), ours.firstMs, ours.totalMs);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        std::printf("sqlite3 shell: not installed\n");
        return ours.rows.isEmpty() ? 1 : 0;
    }
    const Run theirs = shellBanks(shell, banks, text);
    QStringList a = ours.rows;
    QStringList b = theirs.rows;
    a.sort();
    b.sort();
    std::printf("sqlite3 shell: %lld rows in %.1f ms (same LIKE query, one shell per bank file)\n", qlonglong(theirs.rows.size()),
                theirs.totalMs);
    std::printf("ratio find-all / shell: %.2f; same rows: %s\n", ours.totalMs / theirs.totalMs, a == b ? "yes" : "no");
    // The work itself, whatever else the machine runs: a busy machine gives
    // the banks' workers no spare cores to run side by side.
    std::printf("processor time: find-all %.1f ms, shell %.1f ms, ratio %.2f\n", ours.cpuMs, theirs.cpuMs, ours.cpuMs / theirs.cpuMs);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return !ours.rows.isEmpty() && a == b ? 0 : 1;
}
