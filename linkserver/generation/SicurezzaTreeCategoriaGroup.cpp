/*
 * Places an element by its Revit categories, one nested node for each, through the text search of
 * the base class.
 */
#include "SicurezzaTreeCategoriaGroup.h"
#include "GeneraTesti_p.h"

#include "CQrzElemInfo.h"

SicurezzaTreeGroup::Node *SicurezzaTreeCategoriaGroup::FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &,
                                                                      Node *node)
{
    if (elem.revitCats.isEmpty())
        return FindOrCreateText(tree, node, GeneraTesti::Testo(GeneraTesti::SicurezzaAltro));
    // Each pass goes down into the node just returned: categories A, B give B inside A, while B, A
    // make another branch.
    for (const auto &c : elem.revitCats)
        node = FindOrCreateText(tree, node, c.name);
    return node;
}

QString SicurezzaTreeCategoriaGroup::Formato() const
{
    return QStringLiteral("RvtCa\u00A7%1");
}
