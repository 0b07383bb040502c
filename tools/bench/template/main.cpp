// bench_template [copies]: prints "{Stampa.Ripeti(n)}ab{Stampa.Fine Ripeti}"
// with the real fonts for a tenth of the copies and for all of them (100,000
// by default), and prints copies per second and the ratio of the two times
// (10 when the repetition is linear). Then times templates past the limits:
// 5,000 nested conditions, Ripeti(2147483647) and 20 nested Ripeti(2).
#include "VArchiviPrintTemplate.h"
#include "VPMeasureQt.h"
#include "VPPageCollector.h"
#include "VPrinter.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

struct Run {
    int pages = 0;
    double seconds = 0;
    QString error;
};

Run print(const QString &body)
{
    VPMeasureQt measure;
    VPrinter printer(&measure);
    VPPageCollector out;
    VArchiviPrintTemplate t;
    t.SetTemplate(body.toUtf8());
    QElapsedTimer timer;
    timer.start();
    Run r;
    r.pages = t.Print(nullptr, printer, out, QStringLiteral("Prova"));
    r.seconds = timer.nsecsElapsed() / 1e9;
    if (!t.GetErrors().isEmpty())
        r.error = t.GetErrors().first();
    return r;
}

QString repeat(int copies)
{
    return QStringLiteral("{Stampa.Ripeti(%1)}ab{Stampa.Fine Ripeti}").arg(copies);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int copies = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (copies < 10)
        return 2;
    const Run small = print(repeat(copies / 10));
    const Run large = print(repeat(copies));
    if (!small.error.isEmpty() || !large.error.isEmpty() || large.pages <= 0) {
        std::fprintf(stderr, "repetition failed: %s\n", qPrintable(small.error + large.error));
        return 3;
    }
    std::printf("bench_template: Ripeti(%d) %d pages in %.3f s (%.0f copies/s)\n", copies / 10, small.pages,
                small.seconds, copies / 10 / small.seconds);
    std::printf("                Ripeti(%d) %d pages in %.3f s (%.0f copies/s)\n", copies, large.pages, large.seconds,
                copies / large.seconds);
    std::printf("  time ratio for ten times the copies: %.1f\n", large.seconds / small.seconds);

    const struct {
        const char *name;
        QString body;
    } refused[] = {
        {"5,000 nested conditions",
         QStringLiteral("{Stampa.Se(1)}").repeated(5000) + u'x' + QStringLiteral("{Stampa.Fine Se}").repeated(5000)},
        {"Ripeti(2147483647)", QStringLiteral("{Stampa.Ripeti(2147483647)}x{Stampa.Fine Ripeti}")},
        {"20 nested Ripeti(2)",
         QStringLiteral("{Stampa.Ripeti(2)}").repeated(20) + u'x' + QStringLiteral("{Stampa.Fine Ripeti}").repeated(20)},
    };
    int rc = 0;
    for (const auto &c : refused) {
        const Run r = print(c.body);
        std::printf("  %-24s refused in %.3f s: %s\n", c.name, r.seconds, qPrintable(r.error));
        if (r.error.isEmpty())
            rc = 4;
    }
    return rc;
}
