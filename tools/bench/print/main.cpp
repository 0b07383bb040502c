// bench_print [articles]: generates the demo data with a price list of that
// many articles (23,500 by default, about a thousand pages) in a child
// process, then prints the price list through a template with a head and
// page numbers into a PDF file, measuring text with the real fonts. Prints
// the pages, pages per second of the whole run and of its two halves
// (laying out the pages, then drawing and writing them), and the file size.
#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviDatabases.h"
#include "VArchiviOpen.h"
#include "VArchiviPrintTemplate.h"
#include "VException.h"
#include "VPMeasureQt.h"
#include "VPOutputPdf.h"
#include "VPPageCollector.h"
#include "VPrinter.h"
#include "VdbDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

const char *const Body = "Elenco dei prezzi di {Elenco prezzi.Nome} al {Stampa.Data}\n{Elenco prezzi.Articoli}\n"
                         "Fine dell'elenco.";
const char *const Head = "{Elenco prezzi.Nome}";
const char *const PageFoot = "Pagina {Stampa.Numero Pagina} di {Stampa.Numero Totale Pagine}";

// Prints the price list into the output; answers the pages.
int printInto(VArchivi &elenco, VPMeasure &measure, VPOutput &output)
{
    VPrinter printer(&measure);
    VArchiviPrintTemplate t;
    t.SetTemplate(Body, Head, QByteArray(), PageFoot);
    return t.Print(&elenco, printer, output, QStringLiteral("Elenco prezzi"));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication qapp(argc, argv);
    const int articoli = argc > 1 ? std::atoi(argv[1]) : 23500;
    QTemporaryDir dir;
    if (!dir.isValid() || articoli <= 0)
        return 2;
    const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumo_demodata"));
    if (QProcess::execute(generator, {dir.path(), QString::number(articoli), QStringLiteral("1")}) != 0) {
        std::fprintf(stderr, "demo data not generated\n");
        return 3;
    }
    int rc = 0;
    try {
        VdbDatabase bank;
        bank.Open(DemoData::BankFile(dir.path(), 1));
        // The price list is the first archive of type 0 in the bank.
        long id = 0;
        bank.Lookup(id, QStringLiteral("MIN(Id)"), QStringLiteral("Dedezov"), QStringLiteral("Type=0"));
        std::unique_ptr<VArchivi> elenco(VArchiviOpen(&bank, id, 1));
        if (!elenco) {
            std::fprintf(stderr, "price list not opened\n");
            return 4;
        }
        VPMeasureQt measure;
        const QString path = dir.filePath(QStringLiteral("elenco.pdf"));

        QElapsedTimer t;
        t.start();
        VPPageCollector pages;
        const int laid = printInto(*elenco, measure, pages);
        const double layout = t.nsecsElapsed() / 1e9;

        t.restart();
        VPOutputPdf pdf(path, QStringLiteral("Elenco prezzi"));
        const int printed = printInto(*elenco, measure, pdf);
        const double whole = t.nsecsElapsed() / 1e9;
        if (laid <= 0 || printed != laid) {
            std::fprintf(stderr, "print failed: %d and %d pages\n", laid, printed);
            rc = 5;
        }
        std::printf("bench_print: %d articles, %d pages, PDF of %.1f MB\n", articoli, printed,
                    QFileInfo(path).size() / 1048576.0);
        std::printf("  to PDF (layout, drawing, writing): %.1f pages/s (%.2f s)\n", printed / whole, whole);
        std::printf("  layout alone:                      %.1f pages/s (%.2f s)\n", laid / layout, layout);
        elenco->Close();
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        rc = 1;
    }
    VArchiviDatabases::Instance().FreeAll();
    return rc;
}
