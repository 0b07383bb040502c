// The archive browser's pieces that other windows host: the model page in
// another module's wizard and the lists' multi-line tool tip.
#include "Gallery.h"

#include "CToolTip2.h"
#include "DemoData.h"
#include "DemoModels.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviSelectModelsPPage.h"

#include <QWizard>

namespace {

GalleryRegistrar modelsPage({QStringLiteral("archivi-models-wizard-page"), QSize(720, 460), {"VArchiviSelectModelsPPage", "bar", "models"},
                             [](GalleryContext &c) {
                                 // A module's wizard, with the new-archive sheet's texts.
                                 auto *wizard = new QWizard;
                                 // The title and button captions belong to the wizard and not to
                                 // the page, so a host has to set them itself.
                                 wizard->setWindowTitle(VArchiviBrowserString(15001));
                                 wizard->setButtonText(QWizard::BackButton, VArchiviBrowserString(15515));
                                 wizard->setButtonText(QWizard::NextButton, VArchiviBrowserString(15516));
                                 wizard->setButtonText(QWizard::FinishButton, VArchiviBrowserString(15517));
                                 wizard->setButtonText(QWizard::CancelButton, VArchiviBrowserString(15503));
                                 const QString models = DemoModels::Folder(c.DemoFolder());
                                 // Adds the model page to the wizard for type 4, the same type the
                                 // new-archive sheet is pictured with.
                                 VArchiviAddSelectModelsPPage(4, wizard, &models);
                                 // Goes to the first page at once, which also initialises it, so
                                 // the page is ready before the wizard is shown. It has to follow
                                 // the adding of the page, as an empty wizard has no page to start
                                 // on.
                                 wizard->restart();
                                 return static_cast<QWidget *>(wizard);
                             }});

GalleryRegistrar tip({QStringLiteral("archivi-browser-tooltip"), QSize(), {}, [](GalleryContext &) {
                          // Built without a parent, so it stands as a window of its own. The two
                          // line breaks in the text give three lines.
                          auto *tip = new CToolTip2(nullptr);
                          tip->SetText(QStringLiteral("Computo della variante di giugno\nRevisione 2: aggiunti i serramenti\n"
                                                      "Da controllare con la direzione lavori"));
                          return static_cast<QWidget *>(tip);
                      }});

} // namespace
