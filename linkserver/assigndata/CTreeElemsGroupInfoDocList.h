#pragma once
#include "CQrzElemInfo.h"
#include "CTreeElemsGroupInfo.h"
#include "CTreeElemsTree.h"

// The levels that group by an id of the element found in a list of the
// model document (phases, levels): nodes in the order of the list, ids the
// list lacks first, each in a node of its own id. Without a list the level
// places nothing.
template<typename List>
class CTreeElemsGroupInfoDocList : public CTreeElemsGroupInfo {
public:
    CTreeElemsGroupInfoDocList(int kind, CQrzSharedText CQrzElemInfo::*id, const List *list)
        : CTreeElemsGroupInfo(kind), m_id(id), m_pList(list) {}
    void SetList(const List *list) { m_pList = list; }
    const List *GetList() const { return m_pList; }

    int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent) override
    {
        if (!m_pList)
            return CTreeElemsTree::kNone;
        return FindOrAddSorted(tree, elemIndex, catIndex, parent);
    }

protected:
    // Position of the element's id in the list (exact text); -1 when absent
    // or without a list.
    int GetIndex(const CQrzElemInfo &elem) const
    {
        if (!m_pList)
            return -1;
        for (qsizetype i = 0; i < m_pList->infos.size(); ++i) {
            if (m_pList->infos.at(i).id == elem.*m_id)
                return int(i);
        }
        return -1;
    }
    bool GetKey(const CTreeElemsTree &, const CQrzElemInfo &elem, int, QString &key) const override
    {
        key = elem.*m_id;
        return true;
    }
    bool SortsAfter(const CTreeElemsTree &tree, int child, const CQrzElemInfo &elem, const QString &) const override
    {
        const CQrzElemInfo *other = tree.GetElem(child);
        return other && GetIndex(*other) > GetIndex(elem);
    }

private:
    CQrzSharedText CQrzElemInfo::*m_id;
    const List *m_pList;
};
