#pragma once
#include "lumolink_export.h"
#include "CTreeElemsGroupInfo.h"

// Groups by the name of the element's category at the node's category index; the categories of one element nest one level each.
class LUMOLINK_EXPORT CTreeElemsGroupInfoCategoria : public CTreeElemsGroupInfo {
public:
    CTreeElemsGroupInfoCategoria() : CTreeElemsGroupInfo(3) {}
    int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent) override;

protected:
    bool GetKey(const CTreeElemsTree &tree, const CQrzElemInfo &elem, int catIndex, QString &key) const override;
};
