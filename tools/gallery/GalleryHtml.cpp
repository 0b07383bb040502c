// Windows of the HTML part: the help pane, an HTML dialog and the pages of
// the component wizard. Web pages draw themselves once loaded: each entry
// waits for its page before the gallery takes the picture.
#include "Gallery.h"

#include "VArchivi.h"
#include "VArchiviComponentWizardSheet.h"
#include "VDHtmlDialog.h"
#include "VDHtmlDialogWnd.h"
#include "VDHtmlLanguageFolder.h"
#include "VDHtmlView.h"
#include "VDockingPaneHelpView.h"
#include "VDockingPaneWizardView.h"
#include "VRegistry.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

namespace {

// Until done answers true (at most 20 s), then a moment for the page to
// be drawn.
template<typename F>
void settle(F done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QElapsedTimer drawn;
    drawn.start();
    while (drawn.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

class GalleryArchivio : public VArchivi {
public:
    int GetType() override { return 1; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};

QWidget *componentWizard(bool on)
{
    // Kept to the end of the process: an archive outlives its windows.
    static auto *archive = new GalleryArchivio;
    archive->GetComponents().RemoveAll();
    if (on)
        archive->GetComponents().Add(33);
    auto *sheet = new VArchiviComponentWizardSheet(archive, 33);
    sheet->SetComponentDescription(QStringLiteral("Il libretto raccoglie le misure dei lavori eseguiti, riga per riga."));
    auto *view = new VDockingPaneWizardView(sheet);
    view->resize(760, 460);
    view->show();
    sheet->LoadPage();
    settle([view] { return view->PageView() && view->PageView()->IsLoaded(); });
    return view;
}

GalleryRegistrar helpPane({QStringLiteral("html-help-pane"), QSize(380, 520), {"helpToolBar", "helpShow", "helpPage"},
                           [](GalleryContext &) -> QWidget * {
                               VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("HelpShow"), 1);
                               auto *pane = new VDockingPaneHelpView;
                               pane->resize(380, 520);
                               pane->show();
                               settle([pane] { return pane->View()->IsLoaded(); });
                               return pane;
                           }});

GalleryRegistrar htmlDialog({QStringLiteral("html-dialog"), QSize(520, 420), {"htmlView"}, [](GalleryContext &) -> QWidget * {
                                 static auto *dialog = new VDHtmlDialog;
                                 dialog->SetHtmlUrl(VDHtmlLanguageFolder::PageUrl(QStringLiteral("Help.htm")));
                                 auto *window = new VDHtmlDialogWnd(dialog);
                                 window->resize(520, 420);
                                 window->show();
                                 settle([window] { return window->View()->IsLoaded(); });
                                 return window;
                             }});

GalleryRegistrar enablePage({QStringLiteral("html-component-enable"), QSize(760, 460), {"wizardSheet", "wizardPage"},
                             [](GalleryContext &) -> QWidget * { return componentWizard(false); }});

GalleryRegistrar disablePage({QStringLiteral("html-component-disable"), QSize(760, 460), {"wizardSheet", "wizardPage"},
                              [](GalleryContext &) -> QWidget * { return componentWizard(true); }});

} // namespace
