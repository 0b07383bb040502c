// Windows of the web access: the proxy login, the web archive list and the
// settings pages.
#include "Gallery.h"

#include "COptionAdvanced.h"
#include "VArchiviConnection.h"
#include "VArchiviHttpStatus.h"
#include "VArchiviImportWizardDlgWeb.h"
#include "VArchiviLoginUserDlg.h"
#include "VArchiviOptionSheet.h"
#include "VConfigRegistry.h"
#include "VPromptScript.h"
#include "VWizardButtons.h"

#include <QDate>
#include <QTabWidget>
#include <QWizard>

namespace {

// Adds the four pages to a new sheet and opens it on one of them. Settings that a page should
// display have to be written before this is called, as the advanced and connection windows do.
QWidget *sheetOn(int page)
{
    auto *sheet = new VArchiviOptionSheet;
    VArchiviOptionAdvanced(sheet);
    VArchiviOptionBancheDati(sheet);
    VArchiviOptionConnection(sheet);
    VArchiviOptionDirectory(sheet);
    // The index counts the tabs in the order of the four calls above: 0 advanced, 1 banche dati, 2
    // connection, 3 directory. Moving one of those calls changes what the windows below open on.
    // QTabWidget ignores an index out of range, which would leave the first page in front.
    sheet->Tabs()->setCurrentIndex(page);
    return sheet;
}

GalleryRegistrar login({QStringLiteral("web-login"), QSize(), {"message", "user", "password"}, [](GalleryContext &) -> QWidget * {
                            auto *dlg = new VArchiviLoginUserDlg;
                            dlg->m_user = QStringLiteral("mario.rossi");
                            return dlg;
                        }});

// Differs from the plain login in its refused state, so "refused" joins the listed names.
GalleryRegistrar loginRefused({QStringLiteral("web-login-refused"), QSize(), {"message", "refused", "user", "password"},
                               [](GalleryContext &) -> QWidget * {
                                   auto *dlg = new VArchiviLoginUserDlg;
                                   dlg->m_user = QStringLiteral("mario.rossi");
                                   // Sets the state only; the label is made visible separately
                                   // below. It is looked up by object name, and findChild gives
                                   // null when no child has that name, so the name in the dialog
                                   // and the one here must stay the same.
                                   dlg->m_refused = true;
                                   // What DoModal shows, without its modal loop.
                                   dlg->findChild<QWidget *>(QStringLiteral("refused"))->setVisible(true);
                                   return dlg;
                               }});

// The list asked of a service that refuses the connection (nothing listens
// on port 1 of this machine): the page says what failed beside "Riprova".
GalleryRegistrar webListFailed({QStringLiteral("web-archive-list-failed"), QSize(760, 480), {"tree", "failure", "retry"},
                                [](GalleryContext &) -> QWidget * {
                                    // The page is made to live in a wizard, so a bare QWizard
                                    // hosts it. The classic style is set because QWizard's default
                                    // style depends on the platform, and the window would look
                                    // different from one system to another.
                                    auto *wizard = new QWizard;
                                    wizard->setWizardStyle(QWizard::ClassicStyle);
                                    VWizardButtonTexts(*wizard);
                                    auto *page = new VArchiviImportWizardDlgWeb;
                                    // The wizard takes ownership of the page, while the pointer
                                    // stays usable for the call to LoadList below.
                                    wizard->addPage(page);
                                    // The connection window switches the proxy on and leaves it
                                    // on. Without this line the request could go to that proxy and
                                    // fail in another way, depending on which window was built
                                    // before.
                                    SetProxyUse(0);
                                    // Must be written before LoadList, which is to ask this
                                    // service and not the usual one.
                                    VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("WebService"),
                                                                         QStringLiteral("https://127.0.0.1:1"));
                                    {
                                        // The message the failure shows first, answered.
                                        VPromptScript answered;
                                        // Runs inside the block so that the scripted answer exists
                                        // for the whole call and ends right after it. Outside the
                                        // block the message would wait for somebody to close it.
                                        page->LoadList();
                                    }
                                    // The entry is needed only for the call above. Left in place,
                                    // it would send later requests to the refusing service too. It
                                    // is deleted, not set back to an earlier value.
                                    VConfigRegistry().DeleteEntry(QStringLiteral("Program"), QStringLiteral("WebService"));
                                    return wizard;
                                }});

GalleryRegistrar webList({QStringLiteral("web-archive-list"), QSize(760, 480), {"tree", "details", "count", "size"},
                          [](GalleryContext &) -> QWidget * {
                              auto *wizard = new QWizard;
                              wizard->setWizardStyle(QWizard::ClassicStyle);
                              VWizardButtonTexts(*wizard);
                              auto *page = new VArchiviImportWizardDlgWeb;
                              QList<VArchiviWebArchiveList::ArchivioInfo_t> list;
                              // Fills the list from a text in the form of a service's reply, so no
                              // network is needed. A [NewRecord] line opens a record and the
                              // fields follow as [tag]value lines. The first record carries dates,
                              // versions and a note; the other three leave them out, so the window
                              // covers full and sparse records.
                              VArchiviWebArchiveList::Parse(
                                  "(c) 2002 Varnel Corp Srl ArchiveList- All Rights Reserved\n[FileVersion]1\n"
                                  "[NewRecord]\n[TArch]0\n[ANome]Prezzario Regione Lombardia 2026.dce\n[ADataP]15/01/2026\n"
                                  "[ADataR]02/03/2026\n[AVers1]19\n[AVers2]20\n[ADim]18432000\n[ANote]Edizione aggiornata con le opere stradali\n"
                                  "[NewRecord]\n[TArch]0\n[ANome]Prezzario DEI impianti elettrici.dce\n[ADim]7340032\n"
                                  "[NewRecord]\n[TArch]4\n[ANome]Capitolato speciale opere edili.dca\n[ADim]2097152\n"
                                  "[NewRecord]\n[TArch]5\n[ANome]Fasi di lavoro per cantieri edili.dsi\n[ADim]1048576\n",
                                  list);
                              // The positions follow the order of the records in the text, and
                              // there must be at least three. Ticked are the first and the third,
                              // whose [ADim] values add up to 18432000 + 2097152 = 20529152.
                              list[0].checked = 1;
                              list[2].checked = 1;
                              // The ticks are set before the list is handed over, so the page
                              // receives them with it.
                              page->SetList(list);
                              wizard->addPage(page);
                              return wizard;
                          }});

// A list whose last type the service answered with an error: what came is
// listed and may be ticked, the page says the rest is missing beside
// "Riprova".
GalleryRegistrar webListPart({QStringLiteral("web-archive-list-part"), QSize(760, 480), {"tree", "failure", "retry", "count"},
                              [](GalleryContext &) -> QWidget * {
                                  auto *wizard = new QWizard;
                                  wizard->setWizardStyle(QWizard::ClassicStyle);
                                  VWizardButtonTexts(*wizard);
                                  auto *page = new VArchiviImportWizardDlgWeb;
                                  QList<VArchiviWebArchiveList::ArchivioInfo_t> list;
                                  // Records of types 0 and 4 only. The full list above also has
                                  // one of type 5, which is the kind of record absent here.
                                  VArchiviWebArchiveList::Parse(
                                      "(c) 2002 Varnel Corp Srl ArchiveList- All Rights Reserved\n[FileVersion]1\n"
                                      "[NewRecord]\n[TArch]0\n[ANome]prezzi.dce\n[ADim]5120000\n"
                                      "[NewRecord]\n[TArch]4\n[ANome]Capitolato speciale opere edili.dca\n[ADim]2097152\n",
                                      list);
                                  list[0].checked = 1;
                                  // The second argument is what sets this window apart from the
                                  // full list: the text for HTTP status 500, an internal server
                                  // error. The records are passed all the same, and the first one
                                  // is already ticked.
                                  page->SetList(list, VArchiviHttpStatusText(500));
                                  wizard->addPage(page);
                                  return wizard;
                              }});

GalleryRegistrar advanced({QStringLiteral("web-options-advanced"), QSize(560, 360), {"frame", "update", "interval", "lastRun"},
                           [](GalleryContext &) -> QWidget * {
                               // Written before sheetOn builds the page, so that the value is in
                               // the configuration when the sheet is made. It stays there
                               // afterwards.
                               VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("AutoUpdateLastRun"),
                                                                    QStringLiteral("01//12//2026"));
                               return sheetOn(0);
                           }});

GalleryRegistrar banks({QStringLiteral("web-options-banks"), QSize(560, 360), {"combo0", "button0", "combo1", "text1"},
                        [](GalleryContext &) -> QWidget * { return sheetOn(1); }});

GalleryRegistrar connection({QStringLiteral("web-options-connection"), QSize(560, 360), {"noProxy", "proxy", "url", "httpPassword"},
                             [](GalleryContext &) -> QWidget * {
                                 // The three proxy settings are made before the sheet is built, so
                                 // that its connection page finds them. They are program settings
                                 // and not part of the sheet, so they remain in force after this
                                 // window; the failed list switches the proxy off again for
                                 // itself.
                                 SetProxyUse(1);
                                 SetProxyName(QStringLiteral("proxy.studio.local:3128"));
                                 SetProxyUserName(QStringLiteral("mario.rossi"));
                                 return sheetOn(2);
                             }});

// Tab 3 is the last one, added by VArchiviOptionDirectory.
GalleryRegistrar folders({QStringLiteral("web-options-folders"), QSize(560, 360), {"models", "help", "systemModels", "esempi"},
                          [](GalleryContext &) -> QWidget * { return sheetOn(3); }});

} // namespace
