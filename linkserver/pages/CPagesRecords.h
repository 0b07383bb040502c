#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QList>

class VArchive;

// The clipboard and drag records of the article pages: one archive stream
// per format, every record preceded by the int32 1 and the stream ended by
// the int32 0, texts in the archive's length-prefixed Windows-1252 form.
//
// Records come from outside (another window, another program): every
// length is checked against the bytes present by the stream, and a stream
// that announces more than kMaxRecords records is refused, so that a
// damaged or hostile stream cannot make the reader allocate without bound.
// A refused stream throws VArchiveException and hands back nothing.
class LUMOLINK_EXPORT CPagesRecords {
public:
    static constexpr int kMaxRecords = 100000;

    // The registered clipboard formats: the price-list rows (the tree grid's
    // own format named "LumoArticoli"), the rows of the selected-articles
    // grid, and the items of the three tree families.
    static unsigned FormatArticoli();
    static unsigned FormatGrid();
    static unsigned FormatCapitolati();
    static unsigned FormatManutenzione();
    static unsigned FormatSicurezza();
    static QString FormatArticoliName();

    // Price-list article (format "LumoArticoli"): bank, archive, article,
    // price table, price-table name, code, texts, unit, price, price format.
    static void WriteArticolo(VArchive &ar, const CQrzElemInfo::CQrzArtInfo &art);
    static QList<CQrzElemInfo::CQrzArtInfo> ReadArticoli(VArchive &ar);
    // A row of the selected-articles grid (format "VarnelCorpLumoServerGrid").
    static void WriteRiga(VArchive &ar, const CQrzElemInfo::CQrzArtInfo &art);
    static QList<CQrzElemInfo::CQrzArtInfo> ReadRighe(VArchive &ar);
    // Specification, maintenance and safety items.
    static void WriteCap(VArchive &ar, const CQrzElemInfo::CQrzCapInfo &cap);
    static QList<CQrzElemInfo::CQrzCapInfo> ReadCaps(VArchive &ar);
    static void WriteMan(VArchive &ar, const CQrzElemInfo::CQrzManInfo &man);
    static QList<CQrzElemInfo::CQrzManInfo> ReadMans(VArchive &ar);
    static void WriteSic(VArchive &ar, const CQrzElemInfo::CQrzSicInfo &sic);
    static QList<CQrzElemInfo::CQrzSicInfo> ReadSics(VArchive &ar);

    // The end marker after the last record.
    static void WriteEnd(VArchive &ar);
};
