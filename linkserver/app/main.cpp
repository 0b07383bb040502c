#include "CServerWindowsLoader.h"
#include "LumoServerMain.h"

int main(int argc, char **argv)
{
    // The application object comes first, the bus name next, the windows'
    // operations last.
    return LumoServerMain(argc, argv, CServerOperations::Program(), &CServerWindowsLoader::MakeApplication,
                          &CServerWindowsLoader::AddWindows);
}
