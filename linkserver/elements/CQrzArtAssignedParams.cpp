/*
 * Gathers the expression texts of one article's rows in a record, tests them for parameter names,
 * and keeps the list of parameters in use with their elements. The key set by SetKey decides which
 * rows count, so it must be set before the texts are gathered. Additions and removals find their
 * entry by exact name, and each name has one entry.
 */
#include "CQrzArtAssignedParams.h"

void CQrzArtAssignedParams::SetKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo)
{
    m_bancaDati = bancaDati;
    m_idArchivio = idArchivio;
    m_idArticolo = idArticolo;
}

void CQrzArtAssignedParams::Reset()
{
    // Bank 255 lies outside the 0 to 2 that the row parsers accept, so after a reset no row they
    // make matches.
    SetKey(255, 0, 0);
    m_params.clear();
}

CQrzArtAssignedParams::Texts CQrzArtAssignedParams::GetArticleTexts(const CQrzElemInfo &record) const
{
    Texts texts;
    for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos) {
        if (row.bancaDati != m_bancaDati || row.idArchivio != m_idArchivio || row.idArticolo != m_idArticolo)
            continue;
        for (const CQrzSharedText *text : {&row.formula, &row.partiUguali, &row.lunghezza, &row.larghezza, &row.altezza})
            texts.append(&text->toString());
    }
    return texts;
}

bool CQrzArtAssignedParams::IsNameIn(const Texts &texts, const QString &name)
{
    for (const QString *text : texts) {
        // A part is enough: "H" is also found in "H1*2".
        if (text->contains(name, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool CQrzArtAssignedParams::IsParamUsedByArticle(const CQrzElemInfo &record, const QString &name) const
{
    return IsNameIn(GetArticleTexts(record), name);
}

qsizetype CQrzArtAssignedParams::IndexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_params.size(); ++i) {
        if (m_params.at(i).GetParam().name == name)
            return i;
    }
    return -1;
}

const CQrzAssignedParam *CQrzArtAssignedParams::FindParam(const QString &name) const
{
    const qsizetype i = IndexOf(name);
    return i < 0 ? nullptr : &m_params.at(i);
}

bool CQrzArtAssignedParams::HasParam(const QString &name) const
{
    const CQrzAssignedParam *param = FindParam(name);
    return param && param->HasElements();
}

void CQrzArtAssignedParams::AddParamUse(int element, int id, const CQrzElemInfo::CQrzParamInfo &param)
{
    qsizetype i = IndexOf(param.name);
    if (i < 0) {
        i = m_params.size();
        m_params.emplace_back();
    }
    // Taken only after the append above, which may move the entries.
    CQrzAssignedParam &entry = m_params[i];
    entry.SetParam(param);
    entry.AddElement(element, id);
}

bool CQrzArtAssignedParams::RemoveParamUse(int element, const QString &name)
{
    const qsizetype i = IndexOf(name);
    if (i < 0)
        return false;
    CQrzAssignedParam &entry = m_params[i];
    entry.RemoveElement(element);
    if (!entry.HasElements())
        m_params.removeAt(i);
    // True even when this element was not among the parameter's uses.
    return true;
}
