#include "archivi/core/VArchiviVersion.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%s\n", VArchiviVersion());
    return 0;
}
