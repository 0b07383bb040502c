#pragma once

class VdbTableMaps;

// What a copy of phases carries from row to row: the id maps, under
// "SicurezzaFasi" (phases) and "TipiRischi" (risk types), set by the caller.
class VSicurezzaCopy {
public:
    VdbTableMaps *m_pMaps = nullptr;
};
