/*
 * Groups elements by family name; search, key order and phase writing come from the base class,
 * under a reference prefix of its own.
 */
#include "SicurezzaTreeFamigliaGroup.h"

#include "CQrzElemInfo.h"

SicurezzaTreeGroup::Node *SicurezzaTreeFamigliaGroup::FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &,
                                                                     Node *node)
{
    return FindOrCreateText(tree, node, elem.family);
}

QString SicurezzaTreeFamigliaGroup::Formato() const
{
    return QStringLiteral("RvtFa\u00A7%1");
}
