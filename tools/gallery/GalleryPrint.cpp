// Windows of printing: the list of an archive's prints, a print's settings
// sheet with the chooser and the euro page, the options of a report group,
// the properties of a print column, and the preview of a printed template.
#include "Gallery.h"

#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviColumnRtfPage.h"
#include "VArchiviDatabases.h"
#include "VArchiviOpen.h"
#include "VArchiviPrintColumnRtf.h"
#include "VArchiviPrintGui.h"
#include "VArchiviPrintTemplate.h"
#include "VPrintEuroPage.h"
#include "VPrintOption.h"
#include "VPrintOptionSheet.h"
#include "VPrintOptionViewDlg.h"
#include "VReportOption.h"
#include "VReportOptionDialog.h"

#include "VPPColProperty.h"
#include "VPPageCollector.h"
#include "VPPreview.h"
#include "VPrinter.h"
#include "VdbDatabase.h"

#include <QPrintPreviewDialog>
#include <QTabWidget>

#include <memory>

namespace {

// Entries of a price list's prints, as an archive keeps them.
VPrintOption &demoOptions()
{
    // One list for the whole run, shared by the three windows that show it, so a change made in
    // one is seen by the next. It is filled on the first call, and again if it has been emptied
    // since.
    static VPrintOption options;
    if (options.IsEmpty()) {
        options.AddPrint(QStringLiteral("Elenco prezzi.Articoli"), QStringLiteral("GE"));
        options.AddPrint(QStringLiteral("Elenco prezzi.Capitoli"), QStringLiteral("G"));
        options.AddPrint(QStringLiteral("Elenco prezzi.Analisi dei prezzi"), QStringLiteral("GCE"));
    }
    return options;
}

// A euro page over settings that live as long as the gallery.
VPrintEuroPage *demoEuroPage()
{
    // Static because the page works on these variables after the function has returned. Each page
    // made here gets the same four.
    static int flag = 1;
    static QString format;
    static double factor = 0;
    static VByteBuffer description;
    VPrintEuro::Init(flag, format, factor, description);
    // Set after Init, which is handed the flag too, so that the page starts with it at 1 each
    // time, whatever an earlier page left there.
    flag = 1;
    // The page has no parent yet: it is either the window itself or is handed to a sheet by the
    // caller.
    return new VPrintEuroPage(flag, format, factor, description);
}

GalleryRegistrar printOptions({QStringLiteral("print-options"), QSize(460, 280),
                               {"list8022", "button8090", "button8167"}, [](GalleryContext &) -> QWidget * {
                                   // The list as a dialog of its own. The last argument is null
                                   // here, while the page mode below passes a flag.
                                   return new VPrintOptionViewDlg(demoOptions(), nullptr, VPrintOptionView::DialogMode,
                                                                  nullptr);
                               }});

GalleryRegistrar printOptionsPage({QStringLiteral("print-options-page"), QSize(460, 260),
                                   {"check8013", "list8022"}, [](GalleryContext &) -> QWidget * {
                                       // The view gets the address of this flag and outlives the
                                       // function, so a local variable would not do. Being static,
                                       // it also keeps its value from one opening to the next.
                                       static int use = 1;
                                       auto *tabs = new QTabWidget;
                                       tabs->addTab(new VPrintOptionViewDlg(demoOptions(), nullptr,
                                                                            VPrintOptionView::PageMode, &use),
                                                    QStringLiteral("Stampe"));
                                       return tabs;
                                   }});

GalleryRegistrar printOptionSheet({QStringLiteral("print-option-sheet"), QSize(520, 340),
                                   {"list8022", "check8092", "edit8098", "number8094"},
                                   [](GalleryContext &) -> QWidget * {
                                       // Points at the first entry of the shared list, "Elenco
                                       // prezzi.Articoli". The list is static, so the entry is
                                       // still there after this function returns.
                                       VPrintOptionPrint *print = demoOptions().GetPrint(0);
                                       auto *sheet = new VPrintOptionSheet(1, print);
                                       // An empty widget takes the place of the general page, so
                                       // that the sheet shows more than one page title.
                                       sheet->AddPage(new QWidget, QStringLiteral("Generale"));
                                       auto *euro = demoEuroPage();
                                       sheet->AddPage(euro, euro->windowTitle());
                                       // Called once all pages are in, as the last step before the
                                       // sheet is shown.
                                       sheet->Prepare();
                                       return sheet;
                                   }});

// The same page that the sheet above holds, here as a window of its own over the same settings.
GalleryRegistrar printEuro({QStringLiteral("print-euro"), QSize(480, 220), {"check8092", "button8101", "button8100"},
                            [](GalleryContext &) -> QWidget * { return demoEuroPage(); }});

// QSize() is an invalid size, -1 by -1, so unlike the other entries this one asks for no
// particular size.
GalleryRegistrar reportOptions({QStringLiteral("report-options"), QSize(), {"newPage", "inHead", "breve"},
                                [](GalleryContext &) -> QWidget * {
                                    // Static, so it outlives the function along with the dialog.
                                    // The three fields below are set again at each opening; the
                                    // others keep what they had.
                                    static VReportOption option;
                                    option.m_bAllowNewPage = option.m_bAllowBreve = 1;
                                    option.m_bNewPage = 1;
                                    return new VReportOptionDialog(option, QStringLiteral("VIVAReportOptionDialog"));
                                }});

GalleryRegistrar columnProperties({QStringLiteral("column-properties"), QSize(560, 300),
                                   {"pages", "carry", "carryFormat"}, [](GalleryContext &) -> QWidget * {
                                       // The sheet is built over this column and outlives the
                                       // function, so the column is static. Its size and carry are
                                       // set again each time the window is made.
                                       static VArchiviPrintColumnRtf column(1, QStringLiteral("Importo"));
                                       column.SetSize(VPSize(1420));
                                       // Switched on before the sheet is built, so that the carry
                                       // page starts with it enabled.
                                       column.Carry().SetEnabled(true);
                                       auto *sheet = new VPPColProperty(column);
                                       sheet->AddType(QStringLiteral("Tipo di colonna"));
                                       sheet->AddSize();
                                       sheet->AddCarry();
                                       sheet->AddBorder();
                                       auto *alignment = new VArchiviColumnRtfPage(column.GetAlignment());
                                       sheet->AddPage(alignment, alignment->windowTitle());
                                       // Counts from 0 in the order of the calls above: type 0,
                                       // size 1, carry 2. A page added before the carry page means
                                       // changing this number.
                                       sheet->Tabs()->setCurrentIndex(2);
                                       return sheet;
                                   }});

GalleryRegistrar printPreview({QStringLiteral("print-preview"), QSize(900, 700), {"VPPreview"},
                               [](GalleryContext &context) -> QWidget * {
                                   // The bank is local, so everything that reads from it has to
                                   // finish within this function: the archive is printed into
                                   // pages, closed and released before the bank goes.
                                   VdbDatabase bank;
                                   bank.Open(DemoData::BankFile(context.DemoFolder(), 1));
                                   long id = 0;
                                   // MIN(Id) settles on the lowest Id when the bank holds several
                                   // lists of this type.
                                   bank.Lookup(id, QStringLiteral("MIN(Id)"), QStringLiteral("Dedezov"),
                                               QStringLiteral("Type=0"));
                                   std::unique_ptr<VArchivi> elenco(VArchiviOpen(&bank, id, 1));
                                   VPPageCollector pages;
                                   // If the archive cannot be opened nothing is printed, and the
                                   // preview is made over an empty collection.
                                   if (elenco) {
                                       VPrinter printer(&VArchiviPrintMeasure());
                                       VArchiviPrintTemplate t;
                                       t.SetTemplate("{Elenco prezzi.Articoli}", "{Elenco prezzi.Nome}", QByteArray(),
                                                     "Pagina {Stampa.Numero Pagina} di {Stampa.Numero Totale Pagine}");
                                       t.Print(elenco.get(), printer, pages, QStringLiteral("Elenco prezzi"));
                                       elenco->Close();
                                   }
                                   // Stands outside the block, so it also runs when no archive was
                                   // opened, and still before the bank is destroyed.
                                   VArchiviDatabases::Instance().FreeAll();
                                   auto *preview = new VPPreview(pages);
                                   QPrintPreviewDialog *dialog = preview->CreateDialog(nullptr);
                                   // The dialog becomes the owner of the preview: both live
                                   // equally long, and the caller has only the dialog to delete.
                                   preview->setParent(dialog);
                                   // The same name as in the registration above; the two have to
                                   // stay equal.
                                   dialog->setObjectName(QStringLiteral("VPPreview"));
                                   return dialog;
                               }});

} // namespace
