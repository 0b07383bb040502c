// lumo_demodata <folder> [articles elements] [--settings] [--job <connection>] | --help
// Writes the demo databases and the exchange files (recalculation,
// generations, assign-data dialog) into the folder, unless they are there
// already. With sizes, the price list of data
// bank 1 gets that many articles and the exchange file that many elements.
// With --settings, the program's settings that name no database yet are
// pointed at the folder: the job database as LumoServerN's own database,
// the two files as the reference data banks, its Modelli folder as the
// models of new archives. With --job, the job database is made new on the
// server the connection text names instead of in the folder (the demo is
// then made whole again), and the settings are not pointed at it.
#include "DemoData.h"
#include "DemoModels.h"

#include "VdbDatabase.h"
#include "VConfigRegistry.h"
#include "VException.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void writeMissingSettings(const QString &folder, bool job)
{
    const QString bank1 = VConfigRegistry().GetProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati1"));
    const QString bank2 = VConfigRegistry().GetProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati2"));
    if (bank1.isEmpty() && bank2.isEmpty())
        DemoData::WriteBankSettings(folder);
    if (VConfigRegistry().GetProfileString(QStringLiteral("Program"), QStringLiteral("Models")).isEmpty())
        DemoModels::WriteSettings(folder);
    // The program's own database is read under the program's name.
    QCoreApplication::setApplicationName(QStringLiteral("LumoServerN"));
    VdbDatabase db;
    if (job && (!db.LoadSettings() || db.GetName().isEmpty()))
        DemoData::WriteJobSettings(folder);
}

const char *const kUsage = "uso / usage: lumo_demodata <cartella/folder> [articoli/articles elementi/elements] [--settings] "
                            "[--job <connessione/connection>]\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::printf("%s", kUsage);
        return 0;
    }
    const bool settings = args.removeAll(QStringLiteral("--settings")) > 0;
    DemoData::Options options;
    if (const qsizetype at = args.indexOf(QStringLiteral("--job")); at > 0 && at + 1 < args.size()) {
        options.job = args.takeAt(at + 1);
        args.removeAt(at);
    }
    // Any other option is a mistake, not the name of a folder to fill.
    for (const QString &arg : args.mid(1)) {
        bool number = false;
        arg.toInt(&number);
        if (arg.startsWith(QLatin1Char('-')) && !number) {
            std::fprintf(stderr, "opzione sconosciuta / unknown option: %s\n%s", qPrintable(arg), kUsage);
            return 2;
        }
    }
    if (args.size() != 2 && args.size() != 4) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    if (args.size() == 4) {
        options.articoli = args[2].toInt();
        options.elementi = args[3].toInt();
        if (options.articoli <= 0 || options.elementi <= 0) {
            std::fprintf(stderr, "dimensioni non valide / invalid sizes\n");
            return 2;
        }
    }
    try {
        if (!options.job.isEmpty() || !DemoData::Exists(args[1])) {
            // A demo made by an older build lacks files: it is made again whole.
            DemoData::Remove(args[1]);
            DemoData demo(args[1], options);
            demo.Create();
            std::printf("%s: %lld articoli, %d elementi\n", qPrintable(args[1]), qlonglong(demo.Articoli(1).size()), demo.ElementiScritti());
        }
        if (settings)
            writeMissingSettings(args[1], options.job.isEmpty());
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }
    return 0;
}
