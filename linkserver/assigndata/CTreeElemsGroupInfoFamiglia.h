/*
 * Supplies the family text as the key for the base class's sorted placement.
 */
#pragma once
#include "lumolink_export.h"
#include "CTreeElemsGroupInfo.h"

// Groups by the element's family.
class LUMOLINK_EXPORT CTreeElemsGroupInfoFamiglia : public CTreeElemsGroupInfo {
public:
    // Kind 4 sorts after sibling categories (3) and before types (5).
    CTreeElemsGroupInfoFamiglia() : CTreeElemsGroupInfo(4) {}
    int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent) override;

protected:
    bool GetKey(const CTreeElemsTree &tree, const CQrzElemInfo &elem, int catIndex, QString &key) const override;
};
