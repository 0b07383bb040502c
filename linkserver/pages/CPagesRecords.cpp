/*
 * Writes and reads the records that the pages exchange, and registers the clipboard formats for
 * them. A list is a run of records, each preceded by a marker of 1, with a 0 after the last; the
 * caller writes the records one by one and then calls WriteEnd. The stream holds no field names or
 * lengths of its own, so every writer and its reader must list the same fields in the same order
 * and types.
 */
#include "CPagesRecords.h"
#include "PagesTesti_p.h"

#include "VArchive.h"
#include "VGridCore.h"
#include "VRegisteredNames.h"

namespace {

// Reads records while the continue marker is not 0, each with readOne.
template<typename T, typename Fn>
QList<T> readRecords(VArchive &ar, Fn readOne)
{
    // Two records arrive as 1, record, 1, record, 0; an empty list is a lone 0.
    QList<T> out;
    qint32 more = 0;
    ar >> more;
    while (more != 0) {
        // Checked before the next record is read: exactly kMaxRecords records pass, and a marker
        // announcing one more throws. The records read so far are then lost, so a caller gets the
        // full list or none.
        if (out.size() >= CPagesRecords::kMaxRecords)
            throw VArchiveException(VArchiveException::BadFormat,
                                    PagesTesti::Testo(PagesTesti::TroppeRighe).arg(CPagesRecords::kMaxRecords));
        T record;
        readOne(record);
        out.append(std::move(record));
        ar >> more;
    }
    return out;
}

void beginRecord(VArchive &ar)
{
    // Any value but 0 would tell readRecords to go on; the writers use 1.
    ar << qint32(1);
}

} // namespace

QString CPagesRecords::FormatArticoliName()
{
    // Unlike the other formats, whose names are fixed strings, this name is derived by the grid
    // from its base name.
    return VGridCore::GetDataDatabaseFormatName(QStringLiteral("LumoArticoli"));
}

unsigned CPagesRecords::FormatArticoli()
{
    // The static registers the format on the first call and returns the same number from then on.
    static const unsigned format = VRegisterClipboardFormat(FormatArticoliName());
    return format;
}

unsigned CPagesRecords::FormatGrid()
{
    static const unsigned format = VRegisterClipboardFormat(QStringLiteral("VarnelCorpLumoServerGrid"));
    return format;
}

unsigned CPagesRecords::FormatCapitolati()
{
    static const unsigned format = VRegisterClipboardFormat(QStringLiteral("LumoServerCapitolatiArticoli"));
    return format;
}

unsigned CPagesRecords::FormatManutenzione()
{
    static const unsigned format = VRegisterClipboardFormat(QStringLiteral("LumoServerManutenzioneArticoli"));
    return format;
}

unsigned CPagesRecords::FormatSicurezza()
{
    static const unsigned format = VRegisterClipboardFormat(QStringLiteral("LumoServerSicurezzaArticoli"));
    return format;
}

void CPagesRecords::WriteEnd(VArchive &ar)
{
    // Needed after the last record, and also when there was none; otherwise the reader would take
    // whatever follows as a marker.
    ar << qint32(0);
}

// The short form of an article, without dimensions, formula or quantity. Its counterpart is
// ReadArticoli; ReadRighe expects another layout for the same type.
void CPagesRecords::WriteArticolo(VArchive &ar, const CQrzElemInfo::CQrzArtInfo &art)
{
    beginRecord(ar);
    ar << art.bancaDati << art.idArchivio << art.idArticolo << art.prezzoTable << art.tipologiaName << art.codice
       << art.descrizione << art.unita << art.prezzo << art.prezzoFormat;
}

namespace {

// The record's texts are read as the QStrings they are written from.
VArchive &operator>>(VArchive &ar, CQrzSharedText &text)
{
    // Goes through a QString because the writers' stream layout is that of a QString. The operator
    // has to be declared above the readers that use it.
    QString read;
    ar >> read;
    text = std::move(read);
    return ar;
}

} // namespace

QList<CQrzElemInfo::CQrzArtInfo> CPagesRecords::ReadArticoli(VArchive &ar)
{
    // Fields outside the short form keep the values of a newly made record.
    return readRecords<CQrzElemInfo::CQrzArtInfo>(ar, [&](CQrzElemInfo::CQrzArtInfo &art) {
        ar >> art.bancaDati >> art.idArchivio >> art.idArticolo >> art.prezzoTable >> art.tipologiaName >> art.codice
            >> art.descrizione >> art.unita >> art.prezzo >> art.prezzoFormat;
    });
}

// The full form of an article row, with dimensions, formula and quantity. Note that prezzoFormat
// comes before prezzo here, the reverse of WriteArticolo, so the two forms cannot share a reader.
void CPagesRecords::WriteRiga(VArchive &ar, const CQrzElemInfo::CQrzArtInfo &art)
{
    beginRecord(ar);
    ar << art.bancaDati << art.idArchivio << art.idArticolo << art.prezzoTable << art.partiUguali << art.lunghezza
       << art.larghezza << art.altezza << art.formula << art.qtaFormat << art.quantita << art.prezzoFormat << art.prezzo
       << art.spare << art.codice << art.descrizione << art.unita << art.tipologiaName;
}

QList<CQrzElemInfo::CQrzArtInfo> CPagesRecords::ReadRighe(VArchive &ar)
{
    return readRecords<CQrzElemInfo::CQrzArtInfo>(ar, [&](CQrzElemInfo::CQrzArtInfo &art) {
        ar >> art.bancaDati >> art.idArchivio >> art.idArticolo >> art.prezzoTable >> art.partiUguali >> art.lunghezza
            >> art.larghezza >> art.altezza >> art.formula >> art.qtaFormat >> art.quantita >> art.prezzoFormat
            >> art.prezzo >> art.spare >> art.codice >> art.descrizione >> art.unita >> art.tipologiaName;
    });
}

void CPagesRecords::WriteCap(VArchive &ar, const CQrzElemInfo::CQrzCapInfo &cap)
{
    beginRecord(ar);
    ar << cap.bancaDati << cap.idArchivio << cap.codeInternal << cap.itemText << cap.hasChildren << cap.codStampaDesc;
}

QList<CQrzElemInfo::CQrzCapInfo> CPagesRecords::ReadCaps(VArchive &ar)
{
    return readRecords<CQrzElemInfo::CQrzCapInfo>(ar, [&](CQrzElemInfo::CQrzCapInfo &cap) {
        ar >> cap.bancaDati >> cap.idArchivio >> cap.codeInternal >> cap.itemText >> cap.hasChildren >> cap.codStampaDesc;
    });
}

// Carries the image number itself, so a list of assigned units can show it without opening the
// archive.
void CPagesRecords::WriteMan(VArchive &ar, const CQrzElemInfo::CQrzManInfo &man)
{
    beginRecord(ar);
    ar << man.bancaDati << man.idArchivio << man.codeInternal << man.itemText << man.image;
}

QList<CQrzElemInfo::CQrzManInfo> CPagesRecords::ReadMans(VArchive &ar)
{
    return readRecords<CQrzElemInfo::CQrzManInfo>(ar, [&](CQrzElemInfo::CQrzManInfo &man) {
        ar >> man.bancaDati >> man.idArchivio >> man.codeInternal >> man.itemText >> man.image;
    });
}

void CPagesRecords::WriteSic(VArchive &ar, const CQrzElemInfo::CQrzSicInfo &sic)
{
    beginRecord(ar);
    // The kind stands between the internal code and the text, and the marker comes last; ReadSics
    // depends on both places.
    ar << sic.bancaDati << sic.idArchivio << sic.codeInternal << sic.tipo << sic.itemText << sic.hasChildren
       << sic.marker;
}

QList<CQrzElemInfo::CQrzSicInfo> CPagesRecords::ReadSics(VArchive &ar)
{
    return readRecords<CQrzElemInfo::CQrzSicInfo>(ar, [&](CQrzElemInfo::CQrzSicInfo &sic) {
        ar >> sic.bancaDati >> sic.idArchivio >> sic.codeInternal >> sic.tipo >> sic.itemText >> sic.hasChildren
            >> sic.marker;
    });
}
