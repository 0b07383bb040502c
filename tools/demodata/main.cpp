// lumo_demodata <folder> [articles elements]: writes the demo databases and
// the recalculation exchange file into the folder (which must not hold them
// yet). With sizes, the price list of data bank 1 gets that many articles and
// the exchange file that many elements.
#include "DemoData.h"

#include <vfc/VException.h>

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4) {
        std::fprintf(stderr, "uso / usage: lumo_demodata <cartella/folder> [articoli/articles elementi/elements]\n");
        return 2;
    }
    DemoData::Options options;
    if (args.size() == 4) {
        options.articoli = args[2].toInt();
        options.elementi = args[3].toInt();
        if (options.articoli <= 0 || options.elementi <= 0) {
            std::fprintf(stderr, "dimensioni non valide / invalid sizes\n");
            return 2;
        }
    }
    try {
        DemoData demo(args[1], options);
        demo.Create();
        std::printf("%s: %lld articoli, %d elementi\n", qPrintable(args[1]), qlonglong(demo.Articoli(1).size()), demo.ElementiScritti());
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }
    return 0;
}
