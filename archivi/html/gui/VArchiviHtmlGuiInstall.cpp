#include "VArchiviHtmlGuiInstall.h"
#include "VDockingPaneWizardView.h"
#include "VHelpWindow.h"

#include "VArchivi.h"
#include "VArchiviComponentWizardSheet.h"
#include "VArchiviStartup.h"

#include <QCoreApplication>

void VArchiviHtmlGuiInstall()
{
    VArchivi::SetComponentWizard([](VArchivi *archive, int component) {
        // The choice of all components (code 0) is not built yet.
        if (component == 0)
            return;
        if (!VDockingPaneWizardView::Create(new VArchiviComponentWizardSheet(archive, component)))
            VArchiviStartup::s_RESOURCE.MessageBoxId(8031);
    });
    static VHelpWindow *window = nullptr;
    if (!window) {
        window = new VHelpWindow;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            VHelpViewer::Install(nullptr);
            delete window;
            window = nullptr;
        });
    }
    VHelpViewer::Install(window);
}
