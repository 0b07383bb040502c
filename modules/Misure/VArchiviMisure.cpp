#include "VArchiviMisure.h"
#include "VMisure.h"

VArchiviMisure::VArchiviMisure(int type)
    : m_nKind(type)
{
}

VArchiviMisure::~VArchiviMisure()
{
    // The measurement object needs this class to close.
    Close();
}

int VArchiviMisure::Import(VArchive &, VdbTableMaps *, VProgress *)
{
    return 0; // the stand-in imports nothing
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
