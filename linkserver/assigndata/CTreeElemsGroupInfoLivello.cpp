/*
 * Places elements under level nodes: the level id decides which node, its position in the level
 * list decides the order among siblings.
 */
#include "CTreeElemsGroupInfoLivello.h"
#include "CTreeElemsTree.h"

#include "CQrzDocLivInfos.h"

int CTreeElemsGroupInfoLivello::FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent)
{
    // The kNone answer makes AddElem skip the remaining strategies for this element.
    if (!m_pList)
        return CTreeElemsTree::kNone;
    return FindOrAddSorted(tree, elemIndex, catIndex, parent);
}

int CTreeElemsGroupInfoLivello::GetLivelloIndex(const CQrzElemInfo &elem) const
{
    if (!m_pList)
        return -1;
    for (qsizetype i = 0; i < m_pList->infos.size(); ++i) {
        if (m_pList->infos.at(i).id == elem.levelId)
            return int(i);
    }
    return -1;
}

bool CTreeElemsGroupInfoLivello::GetKey(const CTreeElemsTree &, const CQrzElemInfo &elem, int, QString &key) const
{
    key = elem.levelId;
    return true;
}

bool CTreeElemsGroupInfoLivello::SortsAfter(const CTreeElemsTree &tree, int child, const CQrzElemInfo &elem,
                                         const QString &) const
{
    const CQrzElemInfo *other = tree.GetElem(child);
    // A new level at position 2 among siblings at 0, 1 and 3 stops at the 3 and goes in after the
    // 1.
    return other && GetLivelloIndex(*other) > GetLivelloIndex(elem);
}
