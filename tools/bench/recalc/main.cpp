// bench_recalc [articles elements [folder]]: generates the demo data at that size
// (100,000 each by default) in a child process, then recalculates the
// exchange file twice, the first time opening the price lists, the second
// with them open; prints elements per second of each and the peak memory of
// this process (the generation is not counted). With a folder, the data and
// the files each call recalculated (lavoro-1.txt, lavoro-2.txt) are kept there.
// Also prints the SHA-256 of the file each call wrote: a change to the
// recalculation must leave it as it was (at 2000 articles and 100000
// elements it is 19c6f3f706b2882c9ca7c18075cf8bae7f20718a8bbab8fe3977ac66b3ad6494;
// the tests check smaller sizes byte for byte).
#include "DemoData.h"

#include "CLumoServerApp.h"
#include "CQrzTextArchive.h"
#include "CRicalcolaElementi.h"

#include "VArchiviDatabases.h"
#include "VConfigRegistry.h"
#include "VException.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0; // kilobytes on Linux
}

// Processor seconds of the process: the figure that stays put on a busy
// machine, where wall time also counts the waits for a processor.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Pages the process touched for the first time so far: on a virtual
// machine each costs far more than the work on it, so the figure says how
// much of a call's time is fresh memory.
long firstTouches()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct Times {
    double wall = 0;
    double cpu = 0;
    long faults = 0;
};

// One recalculation of a fresh copy of the exchange file.
Times recalc(CLumoServerApp &app, const QString &input, const QString &work, int &result)
{
    QFile::remove(work);
    QFile::copy(input, work);
    QElapsedTimer t;
    t.start();
    const double cpu = cpuSeconds();
    const long faults = firstTouches();
    result = CRicalcolaElementi(&app, work).Run();
    return {t.nsecsElapsed() / 1e9, cpuSeconds() - cpu, firstTouches() - faults};
}

// Seconds of reading the file into element records as the recalculation
// does, without pricing: the reference the recalculation is measured by.
Times readAlone(const QString &input, qsizetype &records)
{
    QElapsedTimer t;
    t.start();
    const double cpu = cpuSeconds();
    const long faults = firstTouches();
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    CQrzTextArchive ar(&file, CQrzTextArchive::Load);
    QString lines[5];
    records = 0;
    CQrzElemInfo record;
    while (ar.ReadString(lines[0]) && lines[0] == QLatin1String("1")) {
        bool complete = true;
        for (int i = 1; i < 5 && complete; ++i)
            complete = ar.ReadString(lines[i]);
        if (!complete)
            break;
        record = CQrzElemInfo();
        record.elemKey = lines[3];
        record.typeKey = lines[1];
        CQrzElemInfo::ParseArtInfos(lines[4], &record.artInfos, &record.inheritArt);
        int inherit = 1;
        CQrzElemInfo::ParseArtInfos(lines[2], &record.typeArtInfos, &inherit);
        ++records;
    }
    return {t.nsecsElapsed() / 1e9, cpuSeconds() - cpu, firstTouches() - faults};
}

QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArrayLiteral("(not read)");
    return hash.result().toHex();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const int articoli = argc > 2 ? std::atoi(argv[1]) : 100000;
    const int elementi = argc > 2 ? std::atoi(argv[2]) : 100000;
    QTemporaryDir tmp;
    const QDir dir(argc > 3 ? QString::fromLocal8Bit(argv[3]) : tmp.path());
    // 0 0: the small demo.
    const bool demo = articoli == 0 && elementi == 0;
    if (!tmp.isValid() || !dir.exists() || (!demo && (articoli <= 0 || elementi <= 0)))
        return 2;

    QElapsedTimer t;
    t.start();
    const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumo_demodata"));
    const QStringList sizes = demo ? QStringList() : QStringList{QString::number(articoli), QString::number(elementi)};
    if (QProcess::execute(generator, QStringList{dir.path()} + sizes) != 0) {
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
        qsizetype records = 0;
        const Times read = readAlone(input, records);
        int first = 0;
        int second = 0;
        const Times cold = recalc(app, input, dir.filePath(QStringLiteral("lavoro-1.txt")), first);
        const Times warm = recalc(app, input, dir.filePath(QStringLiteral("lavoro-2.txt")), second);
        if (first != 1 || second != 1) {
            std::fprintf(stderr, "recalculation failed\n");
            rc = 4;
        }
        std::printf("bench_recalc: %d articles, %d elements (generated in %.1f s)\n", articoli, elementi, generation);
        const auto row = [&](const char *what, const Times &t) {
            std::printf("  %-37s %8.0f elements/s  wall %.3f s (%.2f x reading)  processor %.3f s (%.2f x reading)"
                        "  page faults %ld\n",
                        what, records / t.wall, t.wall, t.wall / read.wall, t.cpu, t.cpu / read.cpu, t.faults);
        };
        row("reading the file alone:", read);
        row("first call, opening the price lists:", cold);
        row("second call, price lists open:", warm);
        std::printf("  peak memory: %.0f MB\n", peakMegabytes());
        for (const char *name : {"lavoro-1.txt", "lavoro-2.txt"})
            std::printf("  %s sha256: %s\n", name, sha256Of(dir.filePath(QLatin1String(name))).constData());
        app.CloseOpenArchives();
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        rc = 1;
    }
    VArchiviDatabases::Instance().FreeAll();
    QFile::remove(configFile);
    return rc;
}
