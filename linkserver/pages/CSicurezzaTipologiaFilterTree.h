#pragma once
#include "lumolink_export.h"
#include "CSicurezzaTipologiaFilterTreeData.h"
#include "VFilterItem.h"

#include <QList>

// The phase-type filter of the safety pages: a drop-down list on the item's
// node with an empty entry and the phase types; choosing a type applies it,
// the check box switches it off and on again.
class LUMOLINK_EXPORT CSicurezzaTipologiaFilterTree : public VFilterItem {
public:
    // The list of every phase type in display order.
    enum ListKind : quint8 { ListTuttiOrdinati = 2 };

    CSicurezzaTipologiaFilterTree();
    ~CSicurezzaTipologiaFilterTree() override;

    CSicurezzaTipologiaFilterTreeData *GetFilterData()
    {
        return static_cast<CSicurezzaTipologiaFilterTreeData *>(GetFilterDataInternal());
    }
    void SetListKind(quint8 kind) { m_nListKind = kind; }
    quint8 GetListKind() const { return m_nListKind; }
    // Fills the drop-down list for the list kind and selects the chosen type.
    void FillTipologie();
    // The phase type of each entry (entry 0, the empty one: -1).
    const QList<int> &GetTipi() const { return m_aTipi; }

    QObject *CreateControl() override;
    int IsApplied() override;
    void GetTooltip(QString &buffer) override;
    void OnCreate() override;
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    QString ItemExtraText(VFilterNode node) override;
    void LoadData() override;

protected:
    VFilterItemData *NewFilterData() override;

private:
    QList<int> m_aTipi;
    quint8 m_nListKind = 0;
};
