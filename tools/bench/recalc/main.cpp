// bench_recalc [articles elements]: generates the demo data at that size
// (100,000 each by default) in a child process, then recalculates the
// exchange file twice, the first time opening the price lists, the second
// with them open; prints elements per second of each and the peak memory of
// this process (the generation is not counted).
#include "DemoData.h"

#include "CLumoServerApp.h"
#include "CRicalcolaElementi.h"

#include "VArchiviDatabases.h"
#include "VConfigRegistry.h"
#include "VException.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0; // kilobytes on Linux
}

// Seconds of one recalculation of a fresh copy of the exchange file.
double recalc(CLumoServerApp &app, const QString &input, const QString &work, int &result)
{
    QFile::remove(work);
    QFile::copy(input, work);
    QElapsedTimer t;
    t.start();
    result = CRicalcolaElementi(&app, work).Run();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const int articoli = argc > 2 ? std::atoi(argv[1]) : 100000;
    const int elementi = argc > 2 ? std::atoi(argv[2]) : 100000;
    QTemporaryDir dir;
    if (!dir.isValid() || articoli <= 0 || elementi <= 0)
        return 2;

    QElapsedTimer t;
    t.start();
    const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumo_demodata"));
    if (QProcess::execute(generator, {dir.path(), QString::number(articoli), QString::number(elementi)}) != 0) {
        std::fprintf(stderr, "demo data not generated\n");
        return 3;
    }
    const double generation = t.nsecsElapsed() / 1e9;

    VConfigRegistry::SetConfigProfileName(QStringLiteral("LumoBenchRecalc%1").arg(QCoreApplication::applicationPid()));
    const QString configFile = VConfigRegistry().GetFileName();
    DemoData::WriteBankSettings(dir.path());
    int rc = 0;
    try {
        CLumoServerApp app(dir.filePath(QStringLiteral("LumoServerN")));
        app.GetOwnDatabase().Open(DemoData::JobFile(dir.path()));
        const QString input = DemoData::RicalcolaFile(dir.path());
        const QString work = dir.filePath(QStringLiteral("lavoro.txt"));
        int first = 0;
        int second = 0;
        const double cold = recalc(app, input, work, first);
        const double warm = recalc(app, input, work, second);
        if (first != 1 || second != 1) {
            std::fprintf(stderr, "recalculation failed\n");
            rc = 4;
        }
        std::printf("bench_recalc: %d articles, %d elements (generated in %.1f s)\n", articoli, elementi, generation);
        std::printf("  first call, opening the price lists: %.0f elements/s (%.2f s)\n", elementi / cold, cold);
        std::printf("  second call, price lists open:       %.0f elements/s (%.2f s)\n", elementi / warm, warm);
        std::printf("  peak memory: %.0f MB\n", peakMegabytes());
        app.CloseOpenArchives();
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        rc = 1;
    }
    VArchiviDatabases::Instance().FreeAll();
    QFile::remove(configFile);
    return rc;
}
