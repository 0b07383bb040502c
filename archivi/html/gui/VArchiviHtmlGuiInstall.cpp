#include "VArchiviHtmlGuiInstall.h"
#include "VDockingPaneWizardView.h"
#include "VHelpWindow.h"

#include "VArchivi.h"
#include "VArchiviComponentSelectWizardSheet.h"
#include "VArchiviComponentWizardSheet.h"
#include "VArchiviStartup.h"

#include <QCoreApplication>

void VArchiviHtmlGuiInstall()
{
    VArchivi::SetComponentWizard([](VArchivi *archive, int component) {
        VDockingPaneWizardSheet *sheet = nullptr;
        if (component == 0)
            sheet = new VArchiviComponentSelectWizardSheet(archive);
        else
            sheet = new VArchiviComponentWizardSheet(archive, component);
        if (!VDockingPaneWizardView::Create(sheet))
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

void VArchiviHtmlGuiPluginInstall()
{
    VArchiviHtmlGuiInstall();
}
