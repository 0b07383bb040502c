#include "CServerWindows.h"

#include "CAssignDataServer.h"
#include "CGeneraServer.h"
#include "CQuickSetServer.h"

#include "VArchiviHtmlLoader.h"

#include <QApplication>

void LumoServerWindowsInstall(CServerOperations &operations, CApplicationFactory &makeApplication)
{
    CAssignDataServer::Install(operations);
    CGeneraServer::Install(operations);
    CQuickSetServer::Install(operations);
    makeApplication = [](int &argc, char **argv, bool serve) {
        std::unique_ptr<QCoreApplication> application = CAssignDataServer::MakeApplication(argc, argv, serve);
        // The HTML windows (help, component wizards): their library, and the
        // web engine with it, is loaded when the first of them opens, so that
        // a call that shows none (a recalculation) never loads it.
        if (qobject_cast<QApplication *>(application.get()))
            VArchiviHtmlLoader::Install();
        return application;
    };
}
