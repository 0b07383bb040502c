#include "CQrzArtAssignedParams.h"

void CQrzArtAssignedParams::SetKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo)
{
    m_bancaDati = bancaDati;
    m_idArchivio = idArchivio;
    m_idArticolo = idArticolo;
}

void CQrzArtAssignedParams::Reset()
{
    SetKey(255, 0, 0);
    m_params.clear();
}

bool CQrzArtAssignedParams::IsParamUsedByArticle(const CQrzElemInfo &record, const QString &name) const
{
    for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos) {
        if (row.bancaDati != m_bancaDati || row.idArchivio != m_idArchivio || row.idArticolo != m_idArticolo)
            continue;
        for (const CQrzSharedText *text : {&row.formula, &row.partiUguali, &row.lunghezza, &row.larghezza, &row.altezza}) {
            if (text->contains(name, Qt::CaseSensitive))
                return true;
        }
    }
    return false;
}

bool CQrzArtAssignedParams::HasParam(const QString &name) const
{
    const auto it = m_params.constFind(name);
    return it != m_params.cend() && it->HasElements();
}

void CQrzArtAssignedParams::AddParamUse(const QString &idText, int id, const CQrzElemInfo::CQrzParamInfo &param)
{
    CQrzAssignedParam &entry = m_params[param.name];
    entry.SetParam(param);
    entry.AddElement(idText, id);
}

bool CQrzArtAssignedParams::RemoveParamUse(const QString &idText, const QString &name)
{
    const auto it = m_params.find(name);
    if (it == m_params.end())
        return false;
    it->RemoveElement(idText);
    if (!it->HasElements())
        m_params.erase(it);
    return true;
}
