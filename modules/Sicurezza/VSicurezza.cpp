#include "VSicurezza.h"
#include "VSicurezzaFasiTable.h"

VSicurezza::VSicurezza() = default;
VSicurezza::~VSicurezza() = default;

int VSicurezza::Import(VArchive &, VdbTableMaps *, VProgress *)
{
    return 0; // the stand-in imports nothing
}

int VSicurezza::OnOpenArchive()
{
    auto table = std::make_unique<VSicurezzaFasiTable>(GetDatabase());
    if (!table->Open(GetId()))
        return 0;
    m_fasi = std::move(table);
    return 1;
}

void VSicurezza::OnCloseArchive()
{
    m_fasi.reset();
}
