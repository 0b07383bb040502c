#pragma once
#include "lumolink_export.h"
#include "CTreeElemsGroupInfo.h"

class CQrzDocLivInfos;

// Groups by the element's level id, in the order of the document's level list;
// ids the list lacks come first, each in a node of its own id.
class LUMOLINK_EXPORT CTreeElemsGroupInfoLivello : public CTreeElemsGroupInfo {
public:
    explicit CTreeElemsGroupInfoLivello(const CQrzDocLivInfos *list = nullptr) : CTreeElemsGroupInfo(2), m_pList(list) {}
    void SetList(const CQrzDocLivInfos *list) { m_pList = list; }
    const CQrzDocLivInfos *GetList() const { return m_pList; }

    int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent) override;
    // Position of the element's level id in the list (exact text); -1 when
    // absent or without a list.
    int GetLivelloIndex(const CQrzElemInfo &elem) const;

protected:
    bool GetKey(const CTreeElemsTree &tree, const CQrzElemInfo &elem, int catIndex, QString &key) const override;
    bool SortsAfter(const CTreeElemsTree &tree, int child, const CQrzElemInfo &elem, const QString &key) const override;

private:
    const CQrzDocLivInfos *m_pList;
};
