#include "CAssignDataServer.h"
#include "CGeneraServer.h"
#include "CQuickSetServer.h"
#include "LumoServerMain.h"

#include "VArchiviHtmlLoader.h"

#include <QApplication>

namespace {
// The HTML windows (help, component wizards) once the application object
// exists, when it shows windows at all; their library, and the web engine
// with it, is loaded when the first of them opens, so that a call that
// shows none (a recalculation) never loads it.
void installHtmlWindows()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        VArchiviHtmlLoader::Install();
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
