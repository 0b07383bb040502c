/*
 * Empties the content and looks up an element's type record; the pointer it returns is into the
 * map, so it lasts no longer than that record.
 */
#include "CAssignDataContent.h"

void CAssignDataContent::Clear()
{
    elementi.clear();
    tipi.clear();
    livelli.infos.clear();
    fasi.infos.clear();
    worksets.infos.clear();
    parametri.infos.clear();
    materiali.infos.clear();
}

const CQrzElemInfo *CAssignDataContent::FindTipo(const CQrzElemInfo &elem) const
{
    if (elem.typeKey.isEmpty())
        return nullptr;
    const auto it = tipi.constFind(elem.typeKey);
    return it == tipi.cend() ? nullptr : &it.value();
}
