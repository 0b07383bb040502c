// lumo_categorie_demo [--opere] [folder]: the standard-category frames of
// the demo job's measurement archive, on the demo data of the folder (made
// there first when missing; a temporary folder without argument). With
// --opere also the archive's rows filtered by the category tree and a list
// of works with their DM 143/2013 work.
#include "DemoCategorieHost.h"
#include "VQtTexts.h"
#include "DemoData.h"
#include "DemoOpereDM14313.h"
#include "DemoRigheCategorie.h"

#include "VArchiviStartup.h"
#include "VArchiviDatabases.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VException.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    VQtTexts::Install(VResourceLanguage::GetLanguage());
    QTemporaryDir temporary;
    QStringList args = app.arguments().mid(1);
    const bool opere = args.removeAll(QStringLiteral("--opere")) > 0;
    const QString folder = args.isEmpty() ? temporary.path() : args.first();
    try {
        if (!DemoData::Exists(folder)) {
            DemoData::Remove(folder);
            DemoData(folder).Create();
        }
        // The job is the library's current database, as in the suite: the
        // laws and markers summaries open on it.
        VdbConnectionString cs;
        cs.SetProviderMSJet();
        cs.SetDataSource(QFileInfo(DemoData::JobFile(folder)).absoluteFilePath());
        VdbDatabase *db = VArchiviGetDatabase(cs.GetText(), 1);
        if (!db) {
            std::fprintf(stderr, "%s: database non apribile / cannot open the database\n", qPrintable(DemoData::JobFile(folder)));
            return 1;
        }
        long id = 0;
        db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        DemoCategorieHost host(db, id);
        host.show();
        std::unique_ptr<DemoRigheCategorie> righe;
        std::unique_ptr<DemoOpereDM14313> works;
        if (opere) {
            righe = std::make_unique<DemoRigheCategorie>(host.GetArchive());
            righe->resize(900, 400);
            righe->show();
            works = std::make_unique<DemoOpereDM14313>();
            works->resize(1100, 520);
            works->show();
        }
        return app.exec();
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
