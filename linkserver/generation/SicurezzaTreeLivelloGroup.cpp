/*
 * Groups elements by model level, keyed by the level's position, so the groups follow the list and
 * not the alphabet. The list is held by pointer and read again when phases are written, so it must
 * outlive this object and keep its order.
 */
#include "SicurezzaTreeLivelloGroup.h"
#include "GeneraTesti_p.h"

#include "CQrzElemInfo.h"

SicurezzaTreeGroup::Node *SicurezzaTreeLivelloGroup::FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &,
                                                                    Node *node)
{
    int key = -1;
    // The first match ends the loop: an id at position 2 gives key 2, an unlisted one leaves -1,
    // which sorts first.
    for (qsizetype i = 0; i < m_pLivelli->infos.size() && key < 0; ++i)
        if (m_pLivelli->infos.at(i).id == elem.levelId)
            key = int(i);
    return FindOrCreateIndex(tree, node, key);
}

QString SicurezzaTreeLivelloGroup::KeyText(const SicurezzaTreeItem &item) const
{
    if (item.indexKey < 0 || item.indexKey >= m_pLivelli->infos.size())
        return GeneraTesti::Testo(GeneraTesti::SicurezzaAltro);
    return m_pLivelli->infos.at(item.indexKey).id;
}

QString SicurezzaTreeLivelloGroup::Formato() const
{
    return QStringLiteral("RvtLvl\u00A7%1");
}

// The name is only the text; an existing phase is recognised by the id from KeyText.
QString SicurezzaTreeLivelloGroup::PhaseText(const SicurezzaTreeItem &item) const
{
    if (item.indexKey < 0 || item.indexKey >= m_pLivelli->infos.size())
        return GeneraTesti::Testo(GeneraTesti::SicurezzaAltro);
    return m_pLivelli->infos.at(item.indexKey).name;
}
