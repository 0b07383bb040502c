#include "VArchiviMisure.h"
#include "VMisure.h"
#include "VElenco.h"
#include "VElencoArchiveDef.h"
#include "VModuleArchiveData.h"

#include "VCategorieStandardTable.h"

VArchiviMisure::VArchiviMisure(int type)
    : m_nKind(type)
{
}

VArchiviMisure::~VArchiviMisure()
{
    // The measurement object needs this class to close.
    Close();
}

namespace {
// The price lists and articles a measurement archive uses live in other
// archives: a job import maps them through the shared maps.
QList<VdbArchiveRows::ExtraRef> misureRefs()
{
    return QList<VdbArchiveRows::ExtraRef>{{"MisureElenchi", "IdElenco", "Dedezov"},
                                           {"Misure", "IdArchivio", "Dedezov"},
                                           {"Misure", "IdArticolo", "Elenco"},
                                           {"MisureQuantita", "IdZona", "MisureZone"}}
           + VElenco::ArchiveRefs();
}
// The archive's internal price list: price-list rows of the archive's own id.
VModuleArchiveData::Defs internalList()
{
    return {VElencoGetArchiveDef()};
}
} // namespace

int VArchiviMisure::Import(VArchive &archive, VdbTableMaps *maps, VProgress *)
{
    // The standard categories the measurements are filed under follow the rows.
    return VModuleArchiveData::Import(*this, archive, maps, misureRefs(), internalList())
           && VCategorieStandardTable::Import(GetDatabase(), archive, nullptr, GetId(), nullptr);
}

int VArchiviMisure::Export(VArchive &archive, VProgress *)
{
    return VModuleArchiveData::Export(*this, archive, misureRefs(), internalList())
           // An empty selection: the archive's own categories only.
           && VCategorieStandardTable::Export(GetDatabase(), archive, QLatin1String(""), GetId(), nullptr);
}

int VArchiviMisure::OnOpenArchive()
{
    auto misure = std::make_unique<VMisure>(this);
    if (!misure->Open())
        return 0;
    m_misure = std::move(misure);
    return 1;
}

void VArchiviMisure::OnCloseArchive()
{
    m_misure.reset();
}
