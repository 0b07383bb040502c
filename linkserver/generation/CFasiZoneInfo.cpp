/*
 * Keeps one zone map per phase, made at the first SetZone for that phase; a later entry for the
 * same zone replaces the earlier.
 */
#include "CFasiZoneInfo.h"

CFasiZoneInfo::ZoneMap *CFasiZoneInfo::GetZoneMap(long idFase, bool create)
{
    if (const auto it = m_fasi.constFind(idFase); it != m_fasi.cend())
        return it->get();
    if (!create)
        return nullptr;
    auto map = std::make_shared<ZoneMap>();
    m_fasi.insert(idFase, map);
    return map.get();
}

void CFasiZoneInfo::SetZone(long idFase, long idZona, const ZonaFaseInfo &info)
{
    GetZoneMap(idFase, true)->insert(idZona, info);
}
