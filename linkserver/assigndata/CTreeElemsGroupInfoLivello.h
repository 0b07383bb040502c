#pragma once
#include "lumolink_export.h"
#include "CQrzDocLivInfos.h"
#include "CTreeElemsGroupInfoDocList.h"

// Groups by the element's level id, in the order of the document's level
// list.
class LUMOLINK_EXPORT CTreeElemsGroupInfoLivello : public CTreeElemsGroupInfoDocList<CQrzDocLivInfos> {
public:
    explicit CTreeElemsGroupInfoLivello(const CQrzDocLivInfos *list = nullptr)
        : CTreeElemsGroupInfoDocList(2, &CQrzElemInfo::levelId, list) {}
    // Position of the element's level in the list; -1 when absent.
    int GetLivelloIndex(const CQrzElemInfo &elem) const { return GetIndex(elem); }
};
