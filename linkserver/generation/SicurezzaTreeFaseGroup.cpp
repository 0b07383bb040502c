/*
 * Groups elements by creation phase, with the phase's position in the model's list as node key.
 * Writing turns that position back into an id and a name, so the list must stay alive and
 * unchanged until then.
 */
#include "SicurezzaTreeFaseGroup.h"
#include "GeneraTesti_p.h"

#include "CQrzElemInfo.h"

SicurezzaTreeGroup::Node *SicurezzaTreeFaseGroup::FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &, Node *node)
{
    int key = -1;
    for (qsizetype i = 0; i < m_pFasi->infos.size() && key < 0; ++i)
        if (m_pFasi->infos.at(i).id == elem.creationPhaseId)
            key = int(i);
    return FindOrCreateIndex(tree, node, key);
}

// The reference carries the id, not the name, so a renamed phase still finds its group phase
// again.
QString SicurezzaTreeFaseGroup::KeyText(const SicurezzaTreeItem &item) const
{
    if (item.indexKey < 0 || item.indexKey >= m_pFasi->infos.size())
        return GeneraTesti::Testo(GeneraTesti::SicurezzaAltro);
    return m_pFasi->infos.at(item.indexKey).id;
}

QString SicurezzaTreeFaseGroup::Formato() const
{
    return QStringLiteral("RvtFC\u00A7%1");
}

QString SicurezzaTreeFaseGroup::PhaseText(const SicurezzaTreeItem &item) const
{
    if (item.indexKey < 0 || item.indexKey >= m_pFasi->infos.size())
        return GeneraTesti::Testo(GeneraTesti::SicurezzaAltro);
    return m_pFasi->infos.at(item.indexKey).name;
}
