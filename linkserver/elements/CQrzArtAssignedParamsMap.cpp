#include "CQrzArtAssignedParamsMap.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstdio>

namespace {

// Whether a text of the record's rows is at least as long as the shortest
// of its parameters' names: a row can name a parameter only then. Most
// elements' rows hold no expression, and this spares them the key, the
// look-up and the search of every name.
bool MayNameParams(const CQrzElemInfo &record)
{
    if (record.params.isEmpty())
        return false;
    qsizetype shortest = record.params.constFirst().name.size();
    for (const CQrzElemInfo::CQrzParamInfo &param : record.params)
        shortest = std::min(shortest, param.name.size());
    for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos) {
        for (const CQrzSharedText *text : {&row.formula, &row.partiUguali, &row.lunghezza, &row.larghezza, &row.altezza}) {
            if (text->size() >= shortest)
                return true;
        }
    }
    return false;
}

} // namespace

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

void CQrzArtAssignedParamsMap::RemoveAll()
{
    m_map.clear();
    m_elements.clear();
    m_elementTexts.clear();
}

int CQrzArtAssignedParamsMap::FindElement(const QString &idText) const
{
    // The rows of one record come one after another: its place is the last one.
    if (!m_elementTexts.isEmpty() && m_elementTexts.constLast() == idText)
        return int(m_elementTexts.size() - 1);
    return m_elements.value(idText, -1);
}

int CQrzArtAssignedParamsMap::AddElement(const QString &idText)
{
    int element = FindElement(idText);
    if (element < 0) {
        element = int(m_elementTexts.size());
        m_elements.insert(idText, element);
        m_elementTexts.append(idText);
    }
    return element;
}

void CQrzArtAssignedParamsMap::UpdateAll(const QList<CQrzElemInfo> &elementi, const QMap<QString, CQrzElemInfo> *tipi)
{
    for (const CQrzElemInfo &record : elementi) {
        for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos)
            UpdateArtParams(record, row);
    }
    if (tipi) {
        for (const CQrzElemInfo &record : *tipi) {
            for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos)
                UpdateArtParams(record, row);
        }
    }
}

void CQrzArtAssignedParamsMap::UpdateArtParams(const CQrzElemInfo &record, const CQrzElemInfo::CQrzArtInfo &row)
{
    // A row that names no parameter changes nothing unless the element
    // has uses to take back.
    if (!MayNameParams(record) && FindElement(record.elemKey) < 0)
        return;
    const QString key = MakeKey(row.bancaDati, row.idArchivio, row.idArticolo);
    // The entry is changed where it is: an article of many elements holds
    // long lists, which a copy per row would copy again and again.
    auto it = m_map.find(key);
    const bool existed = it != m_map.end();
    CQrzArtAssignedParams probe;
    probe.SetKey(row.bancaDati, row.idArchivio, row.idArticolo);
    // Which of the record's parameters the rows name: their texts gathered once.
    const CQrzArtAssignedParams::Texts texts = probe.GetArticleTexts(record);
    QVarLengthArray<bool, 64> used(record.params.size());
    bool any = false;
    for (qsizetype i = 0; i < record.params.size(); ++i) {
        used[i] = CQrzArtAssignedParams::IsNameIn(texts, record.params.at(i).name);
        any = any || used[i];
    }
    if (!existed) {
        if (!any)
            return;
        it = m_map.insert(key, probe);
    }
    CQrzArtAssignedParams &entry = *it;
    entry.SetKey(row.bancaDati, row.idArchivio, row.idArticolo);
    const int id = record.elemNumber.toInt();
    const int element = any ? AddElement(record.elemKey) : FindElement(record.elemKey);
    for (qsizetype i = 0; i < record.params.size(); ++i) {
        const CQrzElemInfo::CQrzParamInfo &param = record.params.at(i);
        if (used[i])
            entry.AddParamUse(element, id, param);
        else if (existed && element >= 0)
            entry.RemoveParamUse(element, param.name);
    }
}
