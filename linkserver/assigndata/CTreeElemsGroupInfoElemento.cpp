/*
 * Appends a node for the element without any key lookup, then raises the counts along its path.
 */
#include "CTreeElemsGroupInfoElemento.h"
#include "CTreeElemsTree.h"

int CTreeElemsGroupInfoElemento::FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent)
{
    if (!IsUsable(tree, elemIndex, parent))
        return CTreeElemsTree::kNone;
    CTreeElemsNodeInfo info;
    info.elemIndex = elemIndex;
    info.catIndex = catIndex;
    info.strategy = this;
    const int node = tree->InsertAfter(parent, tree->GetLastChild(parent), info);
    // Ends past the root, whose parent is kNone, so the root counts the elements placed.
    for (int n = node; n != CTreeElemsTree::kNone; n = tree->GetParent(n))
        ++tree->GetInfo(n).elemCount;
    return node;
}
