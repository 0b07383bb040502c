#include "CServerWindows.h"

#include "CAssignDataServer.h"
#include "CGeneraServer.h"
#include "CServerFailures.h"
#include "CQuickSetServer.h"

#include "VArchiviHtmlLoader.h"

void LumoServerWindowsInstall(CServerOperations &operations)
{
    CServerFailures::Install();
    CAssignDataServer::InstallServices();
    CAssignDataServer::Install(operations);
    CGeneraServer::Install(operations);
    CQuickSetServer::Install(operations);
    // The HTML windows (help, component wizards): their library, and the
    // web engine with it, is loaded when the first of them opens, so that
    // a call that shows none (a recalculation) never loads it.
    VArchiviHtmlLoader::Install();
}
