#pragma once
#include "lumolink_export.h"
#include "SicurezzaTreeGroup.h"

// Grouping level 5, "Tipo Revit": one group phase per type name (the type
// record's name, without regard to case).
class LUMOLINK_EXPORT SicurezzaTreeTipoGroup : public SicurezzaTreeGroup {
public:
    using SicurezzaTreeGroup::SicurezzaTreeGroup;

    Node *FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &type, Node *node) override;

protected:
    QString Formato() const override;
};
