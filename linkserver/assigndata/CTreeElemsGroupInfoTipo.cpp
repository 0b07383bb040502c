/*
 * Keys on the type's name, not on its type key, so two types of equal name under one parent share
 * a node.
 */
#include "CTreeElemsGroupInfoTipo.h"
#include "CTreeElemsTree.h"

int CTreeElemsGroupInfoTipo::FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent)
{
    return FindOrAddSorted(tree, elemIndex, catIndex, parent);
}

bool CTreeElemsGroupInfoTipo::GetKey(const CTreeElemsTree &tree, const CQrzElemInfo &elem, int, QString &key) const
{
    const CQrzElemInfo *tipo = tree.GetTipo(elem);
    key = tipo ? tipo->name.toString() : QString();
    return true;
}
