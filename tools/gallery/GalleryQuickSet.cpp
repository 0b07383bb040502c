// The quick-set dialog, its four pickers and the file dialog of imports and
// exports, on the demo model.
#include "Gallery.h"
#include "GalleryImportExport.h"

#include "CImportExportQSDlg.h"
#include "CLumoServerApp.h"
#include "CSelectedArtsGridView.h"
#include "CSelectedCapsTreeView.h"
#include "CSelectedMansTreeView.h"
#include "CSelectedSicsTreeView.h"
#include "DemoData.h"
#include "VArchiviImportExport.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QTreeView>

namespace {

// The application object behind a window, freed with it.
class QuickSetAppHolder : public QObject {
public:
    // The application object is built in the initializer list, from a path inside the demo folder;
    // its own database can be opened only after that, in the body.
    QuickSetAppHolder(const QString &folder, QObject *parent)
        : QObject(parent), app(QDir(folder).filePath(QStringLiteral("LumoServerN")))
    {
        app.GetOwnDatabase().Open(DemoData::JobFile(folder));
    }
    // Held by value, so its address stays the same for the dialog that points to it, and it goes
    // when the holder is deleted.
    CLumoServerApp app;
};

// A type with something of every kind, so that each picker shows items:
// the demo types carry no specifications of their own, and a wall has
// either safety phases or maintenance units.
void giveEveryKind(CImportExportQSModel &model, const QString &typeKey, const QString &safetyFrom)
{
    CImportExportQSModel::TypeMap &tipi = model.GetTipi();
    // Tested first because operator[] on the map would otherwise add an empty type under an
    // unknown key.
    if (!tipi.contains(typeKey))
        return;
    // Replaces the safety items, while the specifications below are appended to those already
    // there. value() works on a copy and adds nothing to the map, so an unknown safetyFrom simply
    // leaves the list empty.
    tipi[typeKey].sicInfos = tipi.value(safetyFrom).sicInfos;
    const QStringList texts{QStringLiteral("01 Opere murarie"), QStringLiteral("01.02 Murature in blocchi di laterizio"),
                            QStringLiteral("01.02.03 Intonaco civile per interni")};
    for (int i = 0; i < texts.size(); ++i) {
        CQrzElemInfo::CQrzCapInfo cap;
        cap.bancaDati = 1;
        // The three texts form one branch, from chapter to item: entries 0 and 1 have children,
        // and entry 2, "01.02.03", is the leaf.
        cap.hasChildren = i < 2;
        cap.itemText = texts.at(i);
        tipi[typeKey].capInfos.append(cap);
    }
}

// Makes the dialog in the order its parts need: settings and application object, then the dialog,
// its data, the added items, and last the tree and the views.
CImportExportQSDlg *qsDemoDialog(GalleryContext &context, int esporta)
{
    const QString folder = context.DemoFolder();
    // Written before the application object and the dialog are made, so the settings are in the
    // folder from the start.
    DemoData::WriteBankSettings(folder);
    // The dialog needs the application object in its constructor, so the holder is made first and
    // without a parent.
    auto *holder = new QuickSetAppHolder(folder, nullptr);
    auto *dialog = new CImportExportQSDlg(&holder->app, DemoData::QuickSetInputFile(folder), esporta);
    // From here the dialog owns the holder. Qt deletes children in the base class destructor,
    // after the dialog's own destructor has run, so the application object is still there while
    // the dialog closes down.
    holder->setParent(dialog);
    dialog->Load();
    // Has to come between Load, which brings in the types, and FillTypesTree, which builds the
    // tree from them. Run before Load it would find no "Tipo-1" and do nothing.
    giveEveryKind(dialog->GetModel(), QStringLiteral("Tipo-1"), QStringLiteral("Tipo-2"));
    dialog->GetModel().FillTypesTree();
    dialog->Fill();
    return dialog;
}

// Compares the whole caption and gives the first row that matches, counted from 0, or -1 when
// there is none.
int qsRowOf(CImportExportQSModel &model, const QString &caption)
{
    for (int row = 0; row < model.GetGrid().GetRowCount(); ++row)
        if (model.GetGrid().GetRow(row).caption == caption)
            return row;
    return -1;
}

GalleryRegistrar quickSetExport({QStringLiteral("linkserver-quickset-esporta"), QSize(1200, 718),
                                 {"typesGrid", "detailView", "saveButton", "cancelButton", "CSelectedArtsGridQS"},
                                 [](GalleryContext &context) -> QWidget * {
                                     CImportExportQSDlg *dialog = qsDemoDialog(context, 1);
                                     const int row = qsRowOf(dialog->GetModel(), QStringLiteral("Laterizio 12 cm"));
                                     // The row is made current before its box is cleared, so the
                                     // detail view already follows this type.
                                     dialog->GetTypesView()->setCurrentIndex(dialog->GetModel().GetGrid().IndexOfRow(row));
                                     // One box cleared, as a user choosing.
                                     dialog->GetModel().GetGrid().SetKind(row, 2, false);
                                     return dialog;
                                 }});

// The four pickers of one type side by side, each with its label.
GalleryRegistrar quickSetPickers({QStringLiteral("linkserver-quickset-pickers"), QSize(1200, 520),
                                  {"CSelectedArtsGridQS", "CSelectedCapsTreeView", "CSelectedSicsTreeView",
                                   "CSelectedMansTreeView"},
                                  [](GalleryContext &context) -> QWidget * {
                                      // The dialog itself is not shown here; it supplies the
                                      // pickers and the model behind them, so it has to live as
                                      // long as the page.
                                      CImportExportQSDlg *dialog = qsDemoDialog(context, 1);
                                      CImportExportQSModel &model = dialog->GetModel();
                                      auto *page = new QWidget;
                                      // The page becomes the owner, so the dialog goes when the
                                      // page does. Qt::Window keeps it a separate window; without
                                      // that flag it would be a child inside the page's area.
                                      dialog->setParent(page, Qt::Window);
                                      auto *grid = new QGridLayout(page);
                                      const struct {
                                          long pane;
                                          const char *label;
                                      } pickers[] = {{CImportExportQSDlg::PaneArticoli, "Articoli (tipo Generico - 30 cm)"},
                                                     {CImportExportQSDlg::PaneCapitolati, "Capitolati (tipo Generico - 30 cm)"},
                                                     {CImportExportQSDlg::PaneSicurezza, "Sicurezza (tipo Generico - 30 cm)"},
                                                     {CImportExportQSDlg::PaneManutenzione, "Manutenzione (tipo Generico - 30 cm)"}};
                                      int cell = 0;
                                      for (const auto &p : pickers) {
                                          // Adding the view to the grid moves it out of the dialog
                                          // and makes it a child of the page.
                                          QWidget *view = dialog->GetPaneWindow(p.pane);
                                          // Two pickers side by side, each taking two grid rows,
                                          // the label above the view. Cell 1 has its label at row
                                          // 0, column 1; cell 3 has it at row 2, column 1, and its
                                          // view at row 3.
                                          grid->addWidget(new QLabel(QString::fromUtf8(p.label)), (cell / 2) * 2, cell % 2);
                                          grid->addWidget(view, (cell / 2) * 2 + 1, cell % 2);
                                          ++cell;
                                      }
                                      // Spare width is shared 3 to 2 in favour of the left column,
                                      // which holds the articles and the safety items.
                                      grid->setColumnStretch(0, 3);
                                      grid->setColumnStretch(1, 2);
                                      // Set once the four views are in place, to make all of them
                                      // show the type that the labels name.
                                      model.OnSetRow(qsRowOf(model, QStringLiteral("Generico - 30 cm")));
                                      return page;
                                  }});

// The file dialog of the quick-set import, with a few more kinds of entry
// (an archive kind would add "<name> Quarzel (*.ext)").
GalleryRegistrar importExportDialog({QStringLiteral("archivi-import-export"), QSize(760, 460),
                                     {"fileTypeCombo", "fileNameEdit"},
                                     [](GalleryContext &context) -> QWidget * {
                                         // The dialog keeps working on this object after the
                                         // function has returned, so it is static.
                                         static VArchiviImportExport logic(1, nullptr);
                                         static bool filled = false;
                                         // As the object stays from one opening to the next,
                                         // filling it again would list each entry twice.
                                         if (!filled) {
                                             logic.AddType(1, QStringLiteral("Lumolink QuickSet (*.lqs)"), QStringLiteral("*.lqs"),
                                                           QStringLiteral(".lqs"));
                                             logic.AddTypeXML(2);
                                             // An entry with neither a file pattern nor an
                                             // extension, beside those that stand for a kind of
                                             // file.
                                             logic.AddType(3, QStringLiteral("Pubblica sul sito"), QString(), QString());
                                             filled = true;
                                         }
                                         return GalleryImportExportDialog(logic, context.DemoFolder());
                                     }});

} // namespace
