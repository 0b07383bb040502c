#include "VArchiviHtmlGuiInstall.h"
#include "VDockingPaneWizardView.h"
#include "VHelpWindow.h"

#include "VArchivi.h"
#include "VArchiviComponentSelectWizardSheet.h"
#include "VArchiviComponentWizardSheet.h"
#include "VArchiviStartup.h"

#include <QCoreApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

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
    // Loaded after the application object exists, the engine has not set
    // up the drawing context it shares with the windows (it does so before
    // the application object when linked): done now, before any window.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        QtWebEngineQuick::initialize();
    VArchiviHtmlGuiInstall();
}
