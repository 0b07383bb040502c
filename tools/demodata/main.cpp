// lumo_demodata <folder> [articles elements] [--settings] [--job <connection>] [--replace] | --help
// Writes the demo databases and the exchange files (recalculation,
// generations, assign-data dialog) into the folder, unless they are there
// already. With sizes, the price list of data
// bank 1 gets that many articles and the exchange file that many elements.
// With --settings, the program's settings that name no database yet are
// pointed at the folder: the job database as LumoServerN's own database,
// the two files as the reference data banks, its Modelli folder as the
// models of new archives. With --job, the job database is made new on the
// server the connection text names instead of in the folder, and the
// settings are not pointed at it; a demo made so stays the folder's demo
// (the settings then name its banks and models).
// A folder that holds a demo's files otherwise (part of a demo, or --job
// asked on a folder with a demo) is refused, nothing overwritten, unless
// --replace asks to make the demo again whole. The new demo takes the old
// one's place only once it is whole: when it cannot be made (a connection
// that fails), the old one stays as it was.
#include "DemoData.h"
#include "DemoModels.h"
#include "DemoStaging.h"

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
                            "[--job <connessione/connection>] [--replace]\n";

// What becomes of the folder's demo.
enum class Demo { Make, Keep, KeepWithServerJob, Refuse };

Demo decide(const QString &folder, const DemoData::Options &options, bool replace)
{
    if (replace || DemoData::FilesThere(folder).isEmpty())
        return Demo::Make;
    if (!options.job.isEmpty())
        return Demo::Refuse;
    if (DemoData::Exists(folder))
        return Demo::Keep;
    return DemoData::ExistsBesideTheJob(folder) ? Demo::KeepWithServerJob : Demo::Refuse;
}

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
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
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
    const QString &folder = args[1];
    const Demo demoThere = decide(folder, options, replace);
    if (demoThere == Demo::Refuse) {
        // Its banks and exchange files may be all a user has of it (a job
        // on a server keeps using them): nothing is overwritten unasked.
        std::fprintf(stderr,
                     "%s: la cartella contiene già file di una demo, che non vengono sovrascritti; --replace rifà la demo "
                     "intera / the folder already holds a demo's files, which are not overwritten; --replace makes the "
                     "demo again whole\n",
                     qPrintable(folder));
        return 1;
    }
    try {
        if (demoThere == Demo::Make) {
            // Made whole beside the old demo, which goes only then: a demo
            // that cannot be made leaves the folder as it was.
            DemoStaging staging(folder);
            DemoData demo(staging.Path(), options);
            demo.Create();
            staging.Commit();
            std::printf("%s: %lld articoli, %d elementi\n", qPrintable(folder), qlonglong(demo.Articoli(1).size()), demo.ElementiScritti());
        } else {
            std::printf("%s: demo già presente, lasciata com'è / demo already there, left as it is\n", qPrintable(folder));
        }
        if (demoThere == Demo::KeepWithServerJob)
            std::printf("%s: il lavoro di questa demo è su un server: indicarlo nelle impostazioni / this demo's job is "
                        "on a server: name it in the settings\n",
                        qPrintable(folder));
        if (settings)
            writeMissingSettings(folder, options.job.isEmpty() && demoThere != Demo::KeepWithServerJob);
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }
    return 0;
}
