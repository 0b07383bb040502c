#pragma once
#include "lumolink_export.h"
#include "SicurezzaTreeGroup.h"

#include "CQrzDocFasiInfos.h"

// Grouping level 1, "Fase Revit": one group phase per creation phase of
// the model, in the order of the phase list ("Altro" first for an element
// whose phase is not listed).
class LUMOLINK_EXPORT SicurezzaTreeFaseGroup : public SicurezzaTreeGroup {
public:
    SicurezzaTreeFaseGroup(QHash<long, quint8> *touched, const CQrzDocFasiInfos *fasi) : SicurezzaTreeGroup(touched), m_pFasi(fasi) {}

    Node *FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &type, Node *node) override;

protected:
    QString KeyText(const SicurezzaTreeItem &item) const override;
    QString Formato() const override;
    QString PhaseText(const SicurezzaTreeItem &item) const override;

private:
    const CQrzDocFasiInfos *m_pFasi;
};
