/*
 * Runs an open safety plan: opening loads the phase and zone tables, closing releases them, and
 * import and export go through the shared module code. The static methods work on a database and
 * an archive id, so they need no open plan.
 */
#include "VSicurezza.h"
#include "VModuleArchiveData.h"
#include "VModuleTables.h"
#include "VSicurezzaFasiTable.h"
#include "VSicurezzaRevitData.h"
#include "VSicurezzaZoneTable.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"

// Constructor and destructor are defined here, where the table classes held by the unique pointers
// are complete types.
VSicurezza::VSicurezza() = default;
VSicurezza::~VSicurezza() = default;

int VSicurezza::Import(VArchive &archive, VdbTableMaps *maps, VProgress *)
{
    return VModuleArchiveData::Import(*this, archive, maps);
}

int VSicurezza::Export(VArchive &archive, VProgress *)
{
    return VModuleArchiveData::Export(*this, archive);
}

int VSicurezza::OnOpenArchive()
{
    auto table = std::make_unique<VSicurezzaFasiTable>(GetDatabase());
    if (!table->Open(GetId()))
        return 0;
    auto zone = std::make_unique<VSicurezzaZoneTable>(GetDatabase());
    zone->Open(GetId());
    // The members are set only after the phases have opened, so a failed open leaves them
    // untouched. The result of opening the zones does not decide the outcome.
    m_fasi = std::move(table);
    m_zone = std::move(zone);
    return 1;
}

void VSicurezza::OnCloseArchive()
{
    // Pointers handed out by GetFasiTable and GetZoneTable are invalid from here on.
    m_zone.reset();
    m_fasi.reset();
}

int VSicurezza::LoadRevitData(VdbDatabase *database, long idArchivio, VSicurezzaRevitData &data)
{
    data.Azzera();
    QByteArray bytes;
    // Load runs only when a block was found; with none stored, the data stays as Azzera left it
    // and the result is 0.
    return VModuleTables::LoadBlock(database, QStringLiteral("SicurezzaRevitData"), idArchivio, bytes) && data.Load(bytes) ? 1 : 0;
}

void VSicurezza::SaveRevitData(VdbDatabase *database, long idArchivio, const VSicurezzaRevitData &data)
{
    VModuleTables::SaveBlock(database, QStringLiteral("SicurezzaRevitData"), idArchivio, data.Save());
}
