// lumo_categorie_demo [folder]: the standard-category frames of the demo
// job's measurement archive, on the demo data of the folder (made there
// first when missing; a temporary folder without argument).
#include "DemoCategorieHost.h"
#include "DemoData.h"

#include "VArchiviStartup.h"
#include "VdbDatabase.h"
#include "VException.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    try {
        if (!DemoData::Exists(folder)) {
            DemoData::Remove(folder);
            DemoData(folder).Create();
        }
        VdbDatabase db;
        db.Open(DemoData::JobFile(folder));
        long id = 0;
        db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        DemoCategorieHost host(&db, id);
        host.show();
        return app.exec();
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
