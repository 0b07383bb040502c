/*
 * Keys an element by one of its category names; an element with three categories passes here with
 * catIndex 0, 1 and 2, each node the parent of the next.
 */
#include "CTreeElemsGroupInfoCategoria.h"
#include "CTreeElemsTree.h"

int CTreeElemsGroupInfoCategoria::FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent)
{
    return FindOrAddSorted(tree, elemIndex, catIndex, parent);
}

bool CTreeElemsGroupInfoCategoria::GetKey(const CTreeElemsTree &, const CQrzElemInfo &elem, int catIndex,
                                          QString &key) const
{
    if (catIndex < 0 || catIndex >= elem.revitCats.size())
        return false;
    key = elem.revitCats.at(catIndex).name;
    return true;
}
