#include "CQrzArtAssignedParamsMap.h"

#include <algorithm>
#include <cstdio>

QString CQrzArtAssignedParamsMap::MakeKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo)
{
    // One text per row of every element: made without the three passes of arg().
    char key[40];
    const int n = std::snprintf(key, sizeof key, "%u-%d-%d", unsigned(bancaDati), int(idArchivio), int(idArticolo));
    return QString::fromLatin1(key, n);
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
    // The entry is changed where it is: an article of many elements holds
    // long lists, which a copy per row would copy again and again.
    auto it = m_map.find(key);
    const bool existed = it != m_map.end();
    if (!existed) {
        CQrzArtAssignedParams probe;
        probe.SetKey(row.bancaDati, row.idArchivio, row.idArticolo);
        const bool used = std::any_of(record.params.cbegin(), record.params.cend(), [&](const CQrzElemInfo::CQrzParamInfo &param) {
            return probe.IsParamUsedByArticle(record, param.name);
        });
        if (!used)
            return;
        it = m_map.insert(key, probe);
    }
    CQrzArtAssignedParams &entry = *it;
    entry.SetKey(row.bancaDati, row.idArchivio, row.idArticolo);
    const int id = record.elemNumber.toInt();
    for (const CQrzElemInfo::CQrzParamInfo &param : record.params) {
        if (entry.IsParamUsedByArticle(record, param.name))
            entry.AddParamUse(record.elemKey, id, param);
        else if (existed)
            entry.RemoveParamUse(record.elemKey, param.name);
    }
}
