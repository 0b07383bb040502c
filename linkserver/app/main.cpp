#include "CAssignDataServer.h"
#include "CGeneraServer.h"
#include "CQuickSetServer.h"
#include "LumoServerMain.h"

#include "VArchiviHtmlGuiInstall.h"

#include <QApplication>

namespace {
// The HTML windows (help, component wizards) once the application object
// exists, when it shows windows at all.
void installHtmlWindows()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        VArchiviHtmlGuiInstall();
}
Q_COREAPP_STARTUP_FUNCTION(installHtmlWindows)
} // namespace

int main(int argc, char **argv)
{
    CServerOperations operations = CServerOperations::Program();
    CAssignDataServer::Install(operations);
    CGeneraServer::Install(operations);
    CQuickSetServer::Install(operations);
    return LumoServerMain(argc, argv, operations, &CAssignDataServer::MakeApplication);
}
