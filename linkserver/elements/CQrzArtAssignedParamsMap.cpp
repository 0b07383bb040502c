#include "CQrzArtAssignedParamsMap.h"

QString CQrzArtAssignedParamsMap::MakeKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo)
{
    return QStringLiteral("%1-%2-%3").arg(uint(bancaDati)).arg(idArchivio).arg(idArticolo);
}

bool CQrzArtAssignedParamsMap::IsParamAssigned(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo, const QString &name) const
{
    const CQrzArtAssignedParams *entry = Lookup(MakeKey(bancaDati, idArchivio, idArticolo));
    return entry && entry->HasParam(name);
}

const CQrzArtAssignedParams *CQrzArtAssignedParamsMap::Lookup(const QString &key) const
{
    const auto it = m_map.constFind(key);
    return it == m_map.cend() ? nullptr : &*it;
}

void CQrzArtAssignedParamsMap::UpdateArtParams(const CQrzElemInfo &record, const CQrzElemInfo::CQrzArtInfo &row)
{
    const QString key = MakeKey(row.bancaDati, row.idArchivio, row.idArticolo);
    const auto found = m_map.constFind(key);
    const bool existed = found != m_map.cend();
    CQrzArtAssignedParams entry = existed ? *found : CQrzArtAssignedParams();
    entry.SetKey(row.bancaDati, row.idArchivio, row.idArticolo);
    const int id = record.elemNumber.toInt();
    bool changed = false;
    for (const CQrzElemInfo::CQrzParamInfo &param : record.params) {
        if (entry.IsParamUsedByArticle(record, param.name)) {
            entry.AddParamUse(record.elemKey, id, param);
            changed = true;
        } else if (existed) {
            entry.RemoveParamUse(record.elemKey, param.name);
            changed = true;
        }
    }
    if (changed)
        m_map.insert(key, entry);
}
