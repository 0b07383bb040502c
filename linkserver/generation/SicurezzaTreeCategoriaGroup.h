#pragma once
#include "lumolink_export.h"
#include "SicurezzaTreeGroup.h"

// Grouping level 3, "Categoria Revit": one group phase per category name;
// an element's categories make a chain of nested nodes in list order, and
// an element without categories goes under "Altro".
class LUMOLINK_EXPORT SicurezzaTreeCategoriaGroup : public SicurezzaTreeGroup {
public:
    using SicurezzaTreeGroup::SicurezzaTreeGroup;

    Node *FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &type, Node *node) override;

protected:
    QString Formato() const override;
};
