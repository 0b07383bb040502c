// Opens databases through the library and returns without freeing them:
// two new ones (argument 1 and a sibling file), the second made current.
#include "VArchiviDatabases.h"

#include "VdbDatabase.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    VArchiviDatabaseInit();
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString second = path + QStringLiteral("-2");
    try {
        VArchiviCreateDatabase(path);
        VArchiviCreateDatabase(second);
    } catch (...) {
        return 3;
    }
    VdbDatabase *current = VArchiviGetDatabase(second, 1);
    if (!current || VArchiviGetCurDatabase(0) != current || VArchiviDatabases::Instance().List().size() != 2)
        return 4;
    // Seen by the caller even when the exit fails.
    std::puts("open");
    std::fflush(stdout);
    return 0;
}
