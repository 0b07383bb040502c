// Filters N rows (default 100,000) of price-list descriptions through the
// text criteria with a search of three terms, as a list view reloading under
// an applied text filter does, and prints rows per second.
#include "VFilterTextData.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// CPU time of this thread: the figure stays meaningful on a busy machine.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Descriptions of the shape a price list holds: a few words of work, material
// and measure, 60 to 150 characters.
QStringList makeRows(long n)
{
    static const char *const words[] = {
        "Muratura", "di", "mattoni", "pieni", "forati", "in", "malta", "cementizia", "spessore", "cm",
        "Intonaco", "civile", "per", "interni", "esterni", "Pavimento", "gres", "porcellanato", "posato",
        "colla", "Fornitura", "posa", "opera", "tubazione", "PVC", "diametro", "mm", "compreso", "ogni",
        "onere", "magistero", "Calcestruzzo", "classe", "resistenza", "armato", "Scavo", "sezione",
        "obbligata", "terreno", "qualsiasi", "natura", "Tinteggiatura", "pareti", "soffitti", "idropittura",
        "lavabile", "due", "mani", "Serramento", "alluminio", "vetrocamera", "finestra", "porta", "legno"};
    const int count = int(sizeof words / sizeof *words);
    QRandomGenerator rng(12345);
    QStringList rows;
    rows.reserve(n);
    for (long i = 0; i < n; ++i) {
        QString row;
        const int target = 60 + int(rng.bounded(90));
        while (row.size() < target) {
            if (!row.isEmpty())
                row += u' ';
            row += QLatin1String(words[rng.bounded(count)]);
            if (rng.bounded(6) == 0)
                row += QStringLiteral(" %1").arg(rng.bounded(100));
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    if (n <= 0) {
        std::fprintf(stderr, "usage: bench_textsearch [rows]\n");
        return 2;
    }
    const QStringList rows = makeRows(n);

    VFilterTextData criteria;
    criteria.SetApplied(1);
    criteria.SetText(QStringLiteral("mattoni MALTA cm"));

    // Repeat whole passes until the timing is long enough to trust.
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    long passes = 0;
    long kept = 0;
    do {
        kept = 0;
        for (const QString &row : rows) {
            int match = 1;
            criteria.Select(match, row);
            kept += match;
        }
        ++passes;
    } while (timer.elapsed() < 1000 && passes < 1000);
    const double wall = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    const double tested = double(n) * double(passes);
    std::printf("textsearch: %ld rows x %ld passes, %ld rows kept per pass, %.0f rows/s (CPU time), %.0f rows/s (wall)\n",
                n, passes, kept, tested / cpu, tested / wall);
    return kept > 0 ? 0 : 1;
}
