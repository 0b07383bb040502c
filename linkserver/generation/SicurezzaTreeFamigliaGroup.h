#pragma once
#include "lumolink_export.h"
#include "SicurezzaTreeGroup.h"

// Grouping level 4, "Famiglia Revit": one group phase per family name
// (without regard to case).
class LUMOLINK_EXPORT SicurezzaTreeFamigliaGroup : public SicurezzaTreeGroup {
public:
    using SicurezzaTreeGroup::SicurezzaTreeGroup;

    Node *FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &type, Node *node) override;

protected:
    QString Formato() const override;
};
