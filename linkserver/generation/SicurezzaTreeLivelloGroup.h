#pragma once
#include "lumolink_export.h"
#include "SicurezzaTreeGroup.h"

#include "CQrzDocLivInfos.h"

// Grouping level 2, "Livello Revit": one group phase per level of the
// model, in the order of the level list ("Altro" first for an element
// whose level is not listed).
class LUMOLINK_EXPORT SicurezzaTreeLivelloGroup : public SicurezzaTreeGroup {
public:
    SicurezzaTreeLivelloGroup(QHash<long, quint8> *touched, const CQrzDocLivInfos *livelli)
        : SicurezzaTreeGroup(touched), m_pLivelli(livelli)
    {
    }

    Node *FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &type, Node *node) override;

protected:
    QString KeyText(const SicurezzaTreeItem &item) const override;
    QString Formato() const override;
    QString PhaseText(const SicurezzaTreeItem &item) const override;

private:
    const CQrzDocLivInfos *m_pLivelli;
};
