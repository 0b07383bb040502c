/*
 * Places elements under phase nodes ordered by position in the phase list, not by id text. The id
 * is the key that keeps nodes unique, while SortsAfter ranks siblings by list position.
 */
#include "CTreeElemsGroupInfoFase.h"
#include "CTreeElemsTree.h"

#include "CQrzDocFasiInfos.h"

int CTreeElemsGroupInfoFase::FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent)
{
    if (!m_pList)
        return CTreeElemsTree::kNone;
    return FindOrAddSorted(tree, elemIndex, catIndex, parent);
}

int CTreeElemsGroupInfoFase::GetFaseIndex(const CQrzElemInfo &elem) const
{
    if (!m_pList)
        return -1;
    for (qsizetype i = 0; i < m_pList->infos.size(); ++i) {
        if (m_pList->infos.at(i).id == elem.creationPhaseId)
            return int(i);
    }
    return -1;
}

bool CTreeElemsGroupInfoFase::GetKey(const CTreeElemsTree &, const CQrzElemInfo &elem, int, QString &key) const
{
    key = elem.creationPhaseId;
    return true;
}

bool CTreeElemsGroupInfoFase::SortsAfter(const CTreeElemsTree &tree, int child, const CQrzElemInfo &elem,
                                         const QString &) const
{
    const CQrzElemInfo *other = tree.GetElem(child);
    // An id the list lacks ranks -1, before position 0; two such ids tie, so the later one goes in
    // after the earlier.
    return other && GetFaseIndex(*other) > GetFaseIndex(elem);
}
