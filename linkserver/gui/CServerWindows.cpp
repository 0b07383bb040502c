#include "CServerWindows.h"

#include "CAssignDataServer.h"
#include "CGeneraServer.h"
#include "CServerWindowsApp.h"
#include "CQuickSetServer.h"

#include "VArchiviHtmlLoader.h"
#include "VCommand.h"

void LumoServerWindowsInstall(CServerOperations &operations)
{
    // The application object's last stop of a failure that a window's
    // handler let through: the windows' own.
    LumoServerWindowsOnFailure(&VCommand::LastStop);
    CAssignDataServer::InstallServices();
    CAssignDataServer::Install(operations);
    CGeneraServer::Install(operations);
    CQuickSetServer::Install(operations);
    // The HTML windows (help, component wizards): their library, and the
    // web engine with it, is loaded when the first of them opens, so that
    // a call that shows none (a recalculation) never loads it.
    VArchiviHtmlLoader::Install();
}
