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
    VArchiviSetLeggiWindow({});
    VArchiviSetMarcatoriWindow({});
    VArchiviSetFrameHost({});
    VArchiviSetUniqueCreator(nullptr);
    VArchiviTable::SetProgressFactory(nullptr);
    VDockingPaneFrameManager::SetSplitterSettings(nullptr, nullptr);
}

const bool s_added = (VTestRegistries::AddReset(resetArchivi), true);

} // namespace
