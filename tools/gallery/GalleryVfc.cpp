// Windows of the foundation services: message boxes and progress.
#include "Gallery.h"

#include "VProgressDialog.h"
#include "VPromptMessageBox.h"
#include "VAskDropEffect.h"
#include "VDateSelect.h"
#include "VNumberSelect.h"
#include "VPopupInfo.h"

#include <QMenu>

#include <QMessageBox>

namespace {

// CreateBox hands back the box itself and not an answer, which lets the factory return it as a
// window. The flags combine a button set with an icon, and the listed names are the three buttons
// of MB_YESNOCANCEL.
GalleryRegistrar question({QStringLiteral("vfc-prompt-question"), QSize(), {"IDYES", "IDNO", "IDCANCEL"},
                           [](GalleryContext &) -> QWidget * {
                               return VPromptMessageBox::CreateBox(
                                   QStringLiteral("Salvare le modifiche all'archivio \"Elenco prezzi 2024\" prima "
                                                  "di chiuderlo?"),
                                   VPrompt::MB_YESNOCANCEL | VPrompt::MB_ICONQUESTION);
                           }});

// The counterpart with a single button: MB_OK leaves only IDOK to list. The long path and the
// source position at the end give the box a text that needs more than one line.
GalleryRegistrar error({QStringLiteral("vfc-prompt-error"), QSize(), {"IDOK"}, [](GalleryContext &) -> QWidget * {
                            return VPromptMessageBox::CreateBox(
                                QStringLiteral("Impossibile aprire il database \"C:/Dati/Lavori/Scuola "
                                               "media.qdb\": il file è in uso da un altro utente. (VArchiviOpen.cpp:212)"),
                                VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
                        }});

GalleryRegistrar progress({QStringLiteral("vfc-progress"), QSize(), {"title", "text", "bar", "cancel"},
                           [](GalleryContext &) -> QWidget * {
                               auto *dialog = new VProgressDialog;
                               dialog->SetTitle(QStringLiteral("Copia dell'archivio in corso"));
                               dialog->SetText(QStringLiteral("Articoli: 350 di 1200"));
                               // The range goes in before the position, so 350 is placed within 0
                               // to 1200, about 29 percent. The text above is a separate string,
                               // so its "350 di 1200" must be changed by hand along with these
                               // numbers.
                               dialog->SetRange(0, 1200);
                               dialog->SetPos(350);
                               return dialog;
                           }});

} // namespace

// Pickers, notes and questions of the foundation library.
namespace {

GalleryRegistrar numberSelect({QStringLiteral("vfc-number-select"), QSize(360, 420), {"patterns", "pattern", "preview", "IDOK"},
                               [](GalleryContext &) -> QWidget * {
                                   auto *dialog = new VNumberSelect;
                                   // The pattern follows Italian notation, with a point between
                                   // thousands and a comma before two fixed decimals: 1234.5 would
                                   // read 1.234,50 €.
                                   dialog->SetText(QStringLiteral("#.##0,00 €"));
                                   return dialog;
                               }});

GalleryRegistrar dateSelect({QStringLiteral("vfc-date-select"), QSize(360, 400), {"patterns", "pattern", "preview", "IDOK"},
                             [](GalleryContext &) -> QWidget * {
                                 auto *dialog = new VDateSelect;
                                 // The letters are the Italian ones, g for the day and a for the
                                 // year, where Qt's own formats use d and y. A date in this
                                 // pattern looks like 5 marzo 2026.
                                 dialog->SetText(QStringLiteral("g MMMM aaaa"));
                                 return dialog;
                             }});

// 3 is 1 and 2 combined as bits, the numbers that end effect1 and effect2; effect0 is listed
// besides them.
GalleryRegistrar dropEffect({QStringLiteral("vfc-drop-effect"), QSize(), {"effect1", "effect2", "effect0"},
                             [](GalleryContext &) -> QWidget * { return VCreateDropEffectMenu(3); }});

GalleryRegistrar popupInfo({QStringLiteral("vfc-popup-info"), QSize(), {"text"}, [](GalleryContext &) -> QWidget * {
                                // Show is static and returns the note it made, so there is no
                                // object to construct first.
                                VPopupInfo *note = VPopupInfo::Show(
                                    QStringLiteral("Il filtro è applicato: l'elenco mostra solo le righe che lo "
                                                   "soddisfano."));
                                // Whatever Show did with the note, it leaves here hidden, and
                                // showing it is up to the caller.
                                note->hide();
                                return note;
                            }});

} // namespace
