// The archive browser's pieces that other windows host: the model page in
// another module's wizard and the lists' multi-line tool tip.
#include "Gallery.h"

#include "CToolTip2.h"
#include "DemoData.h"
#include "DemoModels.h"
#include "VArchiviSelectModelsPPage.h"

#include <QWizard>

namespace {

GalleryRegistrar modelsPage({QStringLiteral("archivi-models-wizard-page"), QSize(720, 460), {"VArchiviSelectModelsPPage", "bar", "models"},
                             [](GalleryContext &c) {
                                 auto *wizard = new QWizard;
                                 wizard->setWindowTitle(QStringLiteral("Procedura di un modulo"));
                                 const QString models = DemoModels::Folder(c.DemoFolder());
                                 VArchiviAddSelectModelsPPage(4, wizard, &models);
                                 wizard->restart();
                                 return static_cast<QWidget *>(wizard);
                             }});

GalleryRegistrar tip({QStringLiteral("archivi-browser-tooltip"), QSize(), {}, [](GalleryContext &) {
                          auto *tip = new CToolTip2(nullptr);
                          tip->SetText(QStringLiteral("Computo della variante di giugno\nRevisione 2: aggiunti i serramenti\n"
                                                      "Da controllare con la direzione lavori"));
                          return static_cast<QWidget *>(tip);
                      }});

} // namespace
