#include "CAssignDataServer.h"
#include "CGeneraServer.h"
#include "CQuickSetServer.h"
#include "LumoServerMain.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    CServerOperations operations = CServerOperations::Program();
    CAssignDataServer::Install(operations);
    CGeneraServer::Install(operations);
    CQuickSetServer::Install(operations);
    return LumoServerMain(argc, argv, operations, &CAssignDataServer::MakeApplication);
}
