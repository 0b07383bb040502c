#pragma once
#include "lumolink_export.h"
#include "CQrzDocFasiInfos.h"
#include "CTreeElemsGroupInfoDocList.h"

// Groups by the element's creation-phase id, in the order of the
// document's phase list.
class LUMOLINK_EXPORT CTreeElemsGroupInfoFase : public CTreeElemsGroupInfoDocList<CQrzDocFasiInfos> {
public:
    explicit CTreeElemsGroupInfoFase(const CQrzDocFasiInfos *list = nullptr)
        : CTreeElemsGroupInfoDocList(1, &CQrzElemInfo::creationPhaseId, list) {}
    // Position of the element's creation phase in the list; -1 when absent.
    int GetFaseIndex(const CQrzElemInfo &elem) const { return GetIndex(elem); }
};
