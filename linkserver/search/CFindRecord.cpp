/*
 * Converts a search hit into the item description of its family, copying just the fields that
 * family uses. The record does not say which family it belongs to, so the caller must pick the
 * matching conversion.
 */
#include "CFindRecord.h"

CQrzElemInfo::CQrzArtInfo CFindRecord::ToArtInfo() const
{
    CQrzElemInfo::CQrzArtInfo info;
    info.bancaDati = bancaDati;
    info.idArchivio = idArchivio;
    info.idArticolo = idArticolo;
    // codeInternal is left out, as price-list hits are identified by article and price table.
    info.prezzoTable = prezzoTable;
    return info;
}

CQrzElemInfo::CQrzCapInfo CFindRecord::ToCapInfo() const
{
    CQrzElemInfo::CQrzCapInfo info;
    info.bancaDati = bancaDati;
    info.idArchivio = idArchivio;
    info.codeInternal = codeInternal;
    return info;
}

CQrzElemInfo::CQrzSicInfo CFindRecord::ToSicInfo() const
{
    CQrzElemInfo::CQrzSicInfo info;
    info.bancaDati = bancaDati;
    info.idArchivio = idArchivio;
    info.codeInternal = codeInternal;
    return info;
}

CQrzElemInfo::CQrzManInfo CFindRecord::ToManInfo() const
{
    CQrzElemInfo::CQrzManInfo info;
    info.bancaDati = bancaDati;
    info.idArchivio = idArchivio;
    info.codeInternal = codeInternal;
    info.image = image;
    return info;
}
