#include "CServerWindowsApp.h"

#include <QApplication>

QCoreApplication *LumoServerWindowsApplication(int &argc, char **argv)
{
    return new QApplication(argc, argv);
}
