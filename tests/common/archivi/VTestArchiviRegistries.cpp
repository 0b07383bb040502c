// The archive library's part of the reset between test classes: the hooks a
// test may install, and the databases it left to the library.
#include "VTestRegistries.h"

#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviDatabases.h"
#include "VArchiviLeggi.h"
#include "VArchiviOpen.h"
#include "VArchiviTable.h"
#include "VArchiviValues.h"
#include "VDockingPaneFrameManager.h"

#include <cstdio>

namespace {

// The hooks the library installs for itself when it is loaded, before any
// test runs: the reset puts them back rather than leaving them empty, so that
// a class finds them whether it runs alone or after others.
struct StartUpHooks {
    std::function<int()> leggi = VArchiviGetLeggiWindow();
    std::function<int()> marcatori = VArchiviGetMarcatoriWindow();
};

const StartUpHooks &startUpHooks()
{
    static const StartUpHooks hooks;
    return hooks;
}

void resetArchivi()
{
    if (const qsizetype open = VArchiviAperti::s_listArchivi.size())
        std::fprintf(stderr, "warning: the test class left %d archive(s) open\n", int(open));
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    dbs.FreeAll();
    dbs.SetCurrent(nullptr);
    dbs.SetOptionDialog({});
    VArchiviAperti::SetWhoHasItDialog(nullptr);
    VArchivi::SetComponentWizard({});
    VArchivi::SetFormatDialog({});
    VArchivi::SetPrinterHooks({});
    VArchiviSetLeggiWindow(startUpHooks().leggi);
    VArchiviSetMarcatoriWindow(startUpHooks().marcatori);
    VArchiviSetFrameHost({});
    VArchiviSetUniqueCreator(nullptr);
    VArchiviTable::SetProgressFactory(nullptr);
    VDockingPaneFrameManager::SetSplitterSettings(nullptr, nullptr);
}

const bool s_added = (startUpHooks(), VTestRegistries::AddReset(resetArchivi), true);

} // namespace
