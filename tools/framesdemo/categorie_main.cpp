// lumo_categorie_demo [--opere] [--lavoro | folder]: the standard-category frames of
// the demo job's measurement archive, on the demo data of the folder (made
// there first when missing; a temporary folder without argument). With
// --opere also the archive's rows filtered by the category tree and a list
// of works with their DM 143/2013 work. With --lavoro the job database is
// the one LumoServerN's settings name, a server database too, where its
// "Strumenti" menu exports and imports the rights of groups and users.
#include "DemoCategorieHost.h"
#include "DemoCategorieStart.h"
#include "DemoEndOnSignal.h"
#include "DemoOpereDM14313.h"
#include "DemoRigheCategorie.h"
#include "VGuiApplication.h"
#include "VQtTexts.h"

#include "VException.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // A failure that a window's handler lets through is told and the
    // program goes on, as LumoServerN does.
    VGuiApplication app(argc, argv);
    VQtTexts::Install(VResourceLanguage::GetLanguage());
    // Told to end (SIGTERM, SIGHUP), it ends as when its windows are
    // closed: the archive closes and leaves the table of open archives.
    DemoEndOnSignal endOnSignal;
    QObject::connect(&endOnSignal, &DemoEndOnSignal::Ending, &app, [](int signal) {
        std::fprintf(stderr, "lumo_categorie_demo: %s: ending\n", strsignal(signal));
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    try {
        DemoCategorieStart start(app.arguments().mid(1));
        QString error;
        if (!start.Open(error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // A signal that came while it opened: nothing left to wait for.
        if (endOnSignal.Received())
            return 0;
        std::unique_ptr<DemoRigheCategorie> righe;
        std::unique_ptr<DemoOpereDM14313> works;
        if (start.Opere()) {
            righe = std::make_unique<DemoRigheCategorie>(start.Host()->GetArchive());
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
