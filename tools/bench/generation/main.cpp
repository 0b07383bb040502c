// bench_generation [articles elements]: generates the demo data at that size
// (1,000 articles and 100,000 elements by default) in a child process, then
// runs the measurement generation on the demo exchange file into the job's
// empty measurement archive, and once more on the same file (a re-run with
// no change). Prints the quantity rows per second of each run, the re-run
// to first-run ratio and the peak memory of this process.
#include "BenchGeneraDemo.h"

#include "CLumoServerApp.h"
#include "CGeneraCmpCnt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0; // kilobytes on Linux
}

struct Run {
    int result = 0;
    double read = 0;
    double seconds = 0;
    long rows = 0;
    CGeneraCmpCntRighe::Contatori c;
};

Run generate(CLumoServerApp &app, long archive, const QString &input, const QString &work)
{
    Run r;
    QFile::remove(work);
    QFile::copy(input, work);
    CGeneraCmpCnt g(&app, work);
    QElapsedTimer t;
    t.start();
    g.Inizializza();
    r.read = t.nsecsElapsed() / 1e9;
    if (!g.SelezionaArchivio(archive))
        return r;
    t.restart();
    r.result = g.OnOK();
    r.seconds = t.nsecsElapsed() / 1e9;
    r.c = g.GetContatori();
    r.rows = r.c.create + r.c.aggiornate;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    return BenchGeneraMain(argc, argv, QStringLiteral("LumoBenchGeneration"), [](BenchGenera b) {
        const QString input = b.demo.GeneraFile();
        const QString work = b.demo.Path(QStringLiteral("genera-lavoro.txt"));
        const Run first = generate(b.app, b.archive, input, work);
        const Run again = generate(b.app, b.archive, input, work);
        int rc = 0;
        if (first.result != 1 || again.result != 1 || first.c.create == 0 || again.c.create != 0 || again.c.aggiornate != first.c.create
            || b.prompt.others) {
            std::fprintf(stderr, "generation failed: results %d %d, created %ld then %ld, updated %ld\n", first.result, again.result,
                         first.c.create, again.c.create, again.c.aggiornate);
            rc = 4;
        }
        std::printf("bench_generation: %d articles, %d elements, %ld quantity rows (demo data in %.1f s)\n", b.articoli, b.elementi,
                    first.c.create, b.demo.seconds);
        std::printf("  reading the exchange file:       %.2f s\n", first.read);
        std::printf("  first run, empty archive:        %.0f rows/s (%.2f s)\n", first.rows / first.seconds, first.seconds);
        std::printf("  re-run, no change:               %.0f rows/s (%.2f s)\n", again.rows / again.seconds, again.seconds);
        std::printf("  re-run / first run:              %.2f\n", again.seconds / first.seconds);
        std::printf("  peak memory: %.0f MB\n", peakMegabytes());
        return rc;
    });
}
