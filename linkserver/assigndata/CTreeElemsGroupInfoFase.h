#pragma once
#include "lumolink_export.h"
#include "CTreeElemsGroupInfo.h"

class CQrzDocFasiInfos;

// Groups by the element's creation-phase id, in the order of the document's phase list;
// ids the list lacks come first, each in a node of its own id.
class LUMOLINK_EXPORT CTreeElemsGroupInfoFase : public CTreeElemsGroupInfo {
public:
    explicit CTreeElemsGroupInfoFase(const CQrzDocFasiInfos *list = nullptr) : CTreeElemsGroupInfo(1), m_pList(list) {}
    void SetList(const CQrzDocFasiInfos *list) { m_pList = list; }
    const CQrzDocFasiInfos *GetList() const { return m_pList; }

    int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent) override;
    // Position of the element's creation-phase id in the list (exact text); -1 when
    // absent or without a list.
    int GetFaseIndex(const CQrzElemInfo &elem) const;

protected:
    bool GetKey(const CTreeElemsTree &tree, const CQrzElemInfo &elem, int catIndex, QString &key) const override;
    bool SortsAfter(const CTreeElemsTree &tree, int child, const CQrzElemInfo &elem, const QString &key) const override;

private:
    const CQrzDocFasiInfos *m_pList;
};
