#include "CServerWindowsLoader.h"
#include "LumoServerMain.h"

int main(int argc, char **argv)
{
    // The windows join the operations when the application is made with them.
    CServerOperations operations = CServerOperations::Program();
    return LumoServerMain(argc, argv, operations, CServerWindowsLoader::Factory(operations));
}
