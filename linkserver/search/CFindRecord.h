#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QString>
#include <QtGlobal>

// What a hit of a search refers to: the item of a data bank that the
// assign-data dialog goes to when the user chooses the row. Price-list hits
// name the article and the price table; the other families the item's
// internal code (GUID text).
struct LUMOLINK_EXPORT CFindRecord {
    quint8 bancaDati = 0;
    qint32 idArchivio = 0;
    qint32 idArticolo = 0;   // price list only
    qint32 prezzoTable = 0;  // price list only: price-type id, 0 the archive's own
    QString codeInternal;    // specifications, safety, maintenance
    qint32 image = 0;        // maintenance: image of the node

    CQrzElemInfo::CQrzArtInfo ToArtInfo() const;
    CQrzElemInfo::CQrzCapInfo ToCapInfo() const;
    CQrzElemInfo::CQrzSicInfo ToSicInfo() const;
    CQrzElemInfo::CQrzManInfo ToManInfo() const;
};
