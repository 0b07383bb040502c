#pragma once
#include "lumolink_export.h"
#include "CTreeElemsGroupInfo.h"

// One node per element, after the last child of its parent; it counts
// itself in the element count of the node and of every ancestor.
class LUMOLINK_EXPORT CTreeElemsGroupInfoElemento : public CTreeElemsGroupInfo {
public:
    CTreeElemsGroupInfoElemento() : CTreeElemsGroupInfo(6) {}
    int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent) override;
};
