// Windows of the archive library's core services: the about box and the
// message window shown while long work runs.
#include "Gallery.h"

#include "CAboutDlg.h"
#include "MessageModlessDlg.h"

namespace {

GalleryRegistrar about({QStringLiteral("archivi-about"), QSize(460, 340), {"version", "types", "IDOK"},
                        [](GalleryContext &) -> QWidget * { return new CAboutDlg(QStringLiteral("LumoServerN "), QIcon()); }});

GalleryRegistrar message({QStringLiteral("archivi-message-modless"), QSize(360, 110), {"text"},
                          [](GalleryContext &) -> QWidget * {
                              auto *window = new MessageModlessDlg;
                              window->SetText(QStringLiteral("Aggiornamento dei prezzi dell'elenco \"Regionale 2024\" in "
                                                             "corso, attendere..."));
                              return window;
                          }});

} // namespace
