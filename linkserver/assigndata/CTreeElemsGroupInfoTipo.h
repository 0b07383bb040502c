#pragma once
#include "lumolink_export.h"
#include "CTreeElemsGroupInfo.h"

// Groups by the name of the element's type record (empty when the type key is empty or has no record).
class LUMOLINK_EXPORT CTreeElemsGroupInfoTipo : public CTreeElemsGroupInfo {
public:
    CTreeElemsGroupInfoTipo() : CTreeElemsGroupInfo(5) {}
    int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent) override;

protected:
    bool GetKey(const CTreeElemsTree &tree, const CQrzElemInfo &elem, int catIndex, QString &key) const override;
};
