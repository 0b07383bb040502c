#pragma once
#include "lumolink_export.h"
#include "CQrzArtAssignedParams.h"

#include <QHash>

// Which parameters the rows of each assigned article name, and on which
// elements: kept by the assign-data dialog so that its grid offers an
// article's parameters first. Keyed by "bank-archive-article".
class LUMOLINK_EXPORT CQrzArtAssignedParamsMap {
public:
    static QString MakeKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo);

    bool IsParamAssigned(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo, const QString &name) const;
    // Brings the entry of the row's article up to date for one element or
    // type record. The record's id text is its key, its numeric id its
    // element number.
    void UpdateArtParams(const CQrzElemInfo &record, const CQrzElemInfo::CQrzArtInfo &row);

    const CQrzArtAssignedParams *Lookup(const QString &key) const;
    int Count() const { return int(m_map.size()); }
    void RemoveAll() { m_map.clear(); }

private:
    QHash<QString, CQrzArtAssignedParams> m_map;
};
