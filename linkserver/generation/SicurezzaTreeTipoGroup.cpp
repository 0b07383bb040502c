/*
 * Groups elements by type name; unlike the other levels it reads the type record and not the
 * element itself.
 */
#include "SicurezzaTreeTipoGroup.h"

#include "CQrzElemInfo.h"

SicurezzaTreeGroup::Node *SicurezzaTreeTipoGroup::FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &, const CQrzElemInfo &type,
                                                                 Node *node)
{
    return FindOrCreateText(tree, node, type.name);
}

QString SicurezzaTreeTipoGroup::Formato() const
{
    return QStringLiteral("RvtTi\u00A7%1");
}
