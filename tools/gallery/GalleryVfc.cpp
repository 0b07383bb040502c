// Windows of the foundation services: message boxes and progress.
#include "Gallery.h"

#include <vfc/gui/VProgressDialog.h>
#include <vfc/gui/VPromptMessageBox.h>

#include <QMessageBox>

namespace {

GalleryRegistrar question({QStringLiteral("vfc-prompt-question"), QSize(), {"IDYES", "IDNO", "IDCANCEL"},
                           [](GalleryContext &) -> QWidget * {
                               return VPromptMessageBox::CreateBox(
                                   QStringLiteral("Salvare le modifiche all'archivio \"Elenco prezzi 2024\" prima "
                                                  "di chiuderlo?"),
                                   VPrompt::MB_YESNOCANCEL | VPrompt::MB_ICONQUESTION);
                           }});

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
                               dialog->SetRange(0, 1200);
                               dialog->SetPos(350);
                               return dialog;
                           }});

} // namespace
