/*
 * Places elements by family text; an empty family is a key too, so such elements share a node
 * under a parent.
 */
#include "CTreeElemsGroupInfoFamiglia.h"
#include "CTreeElemsTree.h"

int CTreeElemsGroupInfoFamiglia::FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent)
{
    return FindOrAddSorted(tree, elemIndex, catIndex, parent);
}

bool CTreeElemsGroupInfoFamiglia::GetKey(const CTreeElemsTree &, const CQrzElemInfo &elem, int, QString &key) const
{
    key = elem.family;
    return true;
}
