#pragma once
#include "lumolink_export.h"
#include "CQrzArtAssignedParams.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

// Which parameters the rows of each assigned article name, and on which
// elements: kept by the assign-data dialog so that its grid offers an
// article's parameters first. Keyed by "bank-archive-article".
//
// The elements are numbered once in an element table of the map (id text
// to place, in the order they are first recorded); the articles' entries
// hold those places in flat lists.
class LUMOLINK_EXPORT CQrzArtAssignedParamsMap {
public:
    static QString MakeKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo);

    bool IsParamAssigned(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo, const QString &name) const;
    // Brings the entry of the row's article up to date for one element or
    // type record. The record's id text is its key, its numeric id its
    // element number.
    void UpdateArtParams(const CQrzElemInfo &record, const CQrzElemInfo::CQrzArtInfo &row);
    // Every row once, the elements in order then the types (if any), as a
    // price list's pass would.
    void UpdateAll(const QList<CQrzElemInfo> &elementi, const QMap<QString, CQrzElemInfo> *tipi);

    const CQrzArtAssignedParams *Lookup(const QString &key) const;
    int Count() const { return int(m_map.size()); }
    void RemoveAll();

    // The id text of an element of the table (CQrzAssignedParam::Use).
    const QString &GetElementText(int element) const { return m_elementTexts.at(element); }
    // The place of an id text in the element table; -1 when it was never recorded.
    int FindElement(const QString &idText) const;

private:
    // The place of an id text, added to the table when new.
    int AddElement(const QString &idText);

    QHash<QString, CQrzArtAssignedParams> m_map;
    QHash<QString, int> m_elements;
    QList<QString> m_elementTexts;
};
