/*
 * Keeps attribute definitions in a database table, turns a definition and a stored value into a
 * number or a text, and moves definitions between databases. The type column decides which value
 * field is read, while the extra blob supplies the display format or the choices of a list. Export
 * writes rows through a versioned record and import reads them back, relating the ids of the file
 * to the new ones. A copy between two databases chains export and import over one stream, then
 * hands the id pairs to the caller's map.
 */
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiRecord_p.h"
#include "VCategorieStandardAttributiTableUpgrade.h"
#include "VCategorieStandardAttributiValueTable.h"

#include "VArchiviImportExport.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VArchiviCodedTable_p.h"
#include "VArchiviCopyMap.h"
#include "VArchiviReferenceFile_p.h"
#include "VArchiviReferenceTable_p.h"
#include "VCapitoliStandardTable.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VEditorDocument.h"
#include "VArchive.h"
#include "VByteBuffer.h"
#include "VDate.h"
#include "VException.h"
#include "VNumber.h"
#include "VProgress.h"

#include <array>
#include <memory>

namespace {

const QString kAttrTable = QStringLiteral("CategorieStandardAttributi");
constexpr int kAttrMsgName = 15310;
constexpr int kAttrMsgBadSign = 15311;
constexpr int kAttrMsgBadVersion = 15312;
constexpr int kAttrFileExtension = 15313;
constexpr int kAttrFileFilter = 15314;
// Written at the head of each extra-data blob. LoadDataExtra expects a list of choices from this
// version on and takes only the format from an older blob.
constexpr qint32 kAttrExtraVersion = 101;

} // namespace

const char *const VCategorieStandardAttributiTable::s_lpszTableName = "CategorieStandardAttributi";
const char *const VCategorieStandardAttributiTable::s_lpszCategorieStandardAttributiImportExportFileSign =
    "Quarzel CategorieStandardAttributi";
VSinkServer VCategorieStandardAttributiTable::s_Sink;

VCategorieStandardAttributiTable::IEData_t::IEData_t(VdbTableMaps *shared)
    : m_pMaps(VArchiviReferenceFile_p::OwnMaps(m_pOwn, shared))
{
    m_pAttributes = m_pMaps->GetMap(kAttrTable, 1, 2999);
}

VCategorieStandardAttributiTable::VCategorieStandardAttributiTable(VdbDatabase *database) : VCategorieStandardCodedTable(database)
{
    SetOpenTable(kAttrTable, 1);
    AddColumn(m_Id, "Id");
    SetIdName(QStringLiteral("Id"));
    AddColumn(m_InsOrder, "InsOrder");
    SetInsOrderName(QStringLiteral("InsOrder"));
    AddColumn(m_Suddivisione, "Suddivisione");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Text, "Text");
    AddColumn(m_ViewText, "ViewText");
    AddColumn(m_TipoDato, "TipoDato");
    AddColumn(m_ExtraDato, "ExtraDato");
    AddColumn(m_FormatoCalcolo, "FormatoCalcolo");
    AddColumn(m_FormulaCalcolo, "FormulaCalcolo");
    AddColumn(m_UMisura, "UMisura");
    AddColumn(m_VisCatStd, "VisCatStd");
    BufferCodes();
}

VCategorieStandardAttributiTable::~VCategorieStandardAttributiTable()
{
    // Closes while the columns declared in this class still exist; they are destroyed before the
    // base destructor runs.
    Close();
}

void VCategorieStandardAttributiTable::Open(unsigned char n)
{
    SetOpenOn(n);
    VdbRecordset::Open();
}

void VCategorieStandardAttributiTable::Open()
{
    SetOpenAll();
    VdbRecordset::Open();
}

// A list counts as numeric because each of its choices carries a value; a text or a date does not.
int VCategorieStandardAttributiTable::IsNumeric() const
{
    const int type = m_TipoDato.GetValue();
    return type == Intero || type == Decimale || type == Lista;
}

bool VCategorieStandardAttributiTable::Exist(VdbDatabase *database, long id, unsigned char n)
{
    if (!database || id == 0)
        return false;
    long found = 0;
    // The id alone is not enough: an attribute that exists under another subdivision counts as
    // missing.
    return database->Lookup(found, QStringLiteral("[Id]"), QStringLiteral("[CategorieStandardAttributi]"),
                            QStringLiteral("[Id]=? AND [Suddivisione]=?"), {qlonglong(id), int(n)});
}

// Translates an id of the source into the id of the attribute with the same code here, within
// subdivision n. Ids are local to a database, so the code is the link: source id 7 with code "A1"
// gives 12 when this table holds "A1" as 12, and 0 when it has no such code.
long VCategorieStandardAttributiTable::Lookup(VCategorieStandardAttributiTable *source, long id, unsigned char n) const
{
    if (!source || id == 0)
        return 0;
    // Within one database an id is its own translation. The same answer is given when either table
    // is closed or has no database, so an unchanged id does not prove that a match was found.
    if (!IsOpen() || !source->IsOpen() || !GetDatabase() || !source->GetDatabase()
        || GetDatabase()->IsSame(*source->GetDatabase()))
        return id;
    const VdbBookmark there = source->GetBookmark(id);
    if (there.IsNull())
        return 0;
    const VdbBookmark here = FindCodice(source->GetBufferedCodice(there), n);
    return here.IsNull() ? 0 : GetId(here);
}

long VCategorieStandardAttributiTable::Lookup(VdbDatabase *sourceDb, long id, VdbDatabase *targetDb, unsigned char n)
{
    VCategorieStandardAttributiTable target(targetDb), source(sourceDb);
    // The target is opened for the wanted subdivision, the source with all its rows, so that the
    // id is found whatever subdivision it belongs to there.
    target.Open(n);
    source.Open();
    return target.Lookup(&source, id, n);
}

void VCategorieStandardAttributiTable::SaveDataExtra(VByteBuffer &buffer, const DataExtra &extra)
{
    QByteArray bytes;
    {
        // The inner block ends the archive's life before the bytes are handed over, so they are
        // taken only once writing is finished.
        VArchive ar(&bytes, VArchive::store);
        // LoadDataExtra reads these fields back in exactly this order: version, format, count,
        // then id, code, text and value of each choice. A changed layout needs a new version
        // number and a branch for it there.
        ar << kAttrExtraVersion << extra.format << qint32(extra.items.size());
        for (const DataExtraListItem &item : extra.items)
            ar << item.id << item.code << item.text << item.value;
    }
    buffer.Set(bytes);
}

void VCategorieStandardAttributiTable::LoadDataExtra(const VByteBuffer &buffer, DataExtra &extra)
{
    extra.format.clear();
    // An attribute without extra data is valid and ends up with an empty format.
    if (buffer.IsEmpty())
        return;
    QByteArray bytes = buffer.Bytes();
    VArchive ar(&bytes, VArchive::load);
    qint32 version = 0;
    ar >> version >> extra.format;
    // An older blob ends after the format, so no count may be read from it.
    if (version < 101)
        return;
    qint32 count = 0;
    ar >> count;
    // A negative count has to be refused here, because its product in the size check below would
    // be under any size and pass.
    if (count < 0)
        throw VArchiveException(VArchiveException::BadFormat, QStringLiteral("Lista non valida / Invalid list"));
    // Every choice is at least 14 bytes: a count beyond what the blob holds
    // is refused before anything is read.
    if (qint64(count) * 14 > bytes.size())
        throw VArchiveException(VArchiveException::EndOfFile, QStringLiteral("Lista troncata / Truncated list"));
    for (qint32 i = 0; i < count; ++i) {
        DataExtraListItem item;
        ar >> item.id >> item.code >> item.text >> item.value;
        extra.items.append(item);
    }
}

void VCategorieStandardAttributiTable::GetDataExtra(DataExtra &extra)
{
    // The blob may not have been fetched with the row, so it is loaded before its value is read.
    if (!m_ExtraDato.IsLoaded())
        m_ExtraDato.Load(1);
    LoadDataExtra(VByteBuffer(m_ExtraDato.GetValue()), extra);
}

void VCategorieStandardAttributiTable::SetDataExtra(const DataExtra &extra)
{
    VByteBuffer buffer;
    SaveDataExtra(buffer, extra);
    m_ExtraDato.SetValue(buffer.Bytes());
}

// Gives 0 for an attribute that is not numeric, for one without a stored value and for a list id
// that matches no choice. A caller cannot tell these from a stored 0. The value set is left on the
// row that was found.
double VCategorieStandardAttributiTable::GetNumericValue(VCategorieStandardAttributiValueTable &values)
{
    if (!IsNumeric() || !values.MoveToAttributo(m_Id.GetValue()))
        return 0;
    switch (m_TipoDato.GetValue()) {
    case Intero:
        return values.m_ValoreIntero.GetValue();
    case Decimale:
        return values.m_ValoreDouble.GetValue();
    // The stored integer is the id of a choice, not its value: with a choice of id 3 and value
    // 2.5, a stored 3 gives 2.5.
    case Lista: {
        DataExtra extra;
        GetDataExtra(extra);
        for (const DataExtraListItem &item : extra.items)
            if (item.id == values.m_ValoreIntero.GetValue())
                return item.value;
        return 0;
    }
    default:
        return 0;
    }
}

double VCategorieStandardAttributiTable::GetNumericValue(long idArchivio, long idCategoria)
{
    // Tested before the value table is opened, so a text or date attribute costs no database
    // access.
    if (!IsNumeric())
        return 0;
    VCategorieStandardAttributiValueTable values(GetDatabase());
    values.Open(idArchivio, idCategoria);
    return GetNumericValue(values);
}

// Formats the value by its type. An attribute without a stored value gives an empty text, so
// unlike in GetNumericValue it differs from a stored integer 0, which gives "0".
QString VCategorieStandardAttributiTable::GetTextValue(VCategorieStandardAttributiValueTable &values)
{
    if (!values.MoveToAttributo(m_Id.GetValue()))
        return {};
    DataExtra extra;
    switch (m_TipoDato.GetValue()) {
    case Testo:
        return values.m_ValoreTesto.GetValue();
    case Intero:
        return QString::number(values.m_ValoreIntero.GetValue());
    // The blob is decoded only in the branches that need it: decimals and dates take their format
    // from it, lists their choices.
    case Decimale:
        GetDataExtra(extra);
        return VNumber(values.m_ValoreDouble.GetValue(), extra.format);
    case Data:
        GetDataExtra(extra);
        return VDate(values.m_ValoreDate.GetValue(), extra.format);
    // The text shown for a list is the code of the choice, not its description; an id that matches
    // no choice gives an empty text.
    case Lista:
        GetDataExtra(extra);
        for (const DataExtraListItem &item : extra.items)
            if (item.id == values.m_ValoreIntero.GetValue())
                return item.code;
        return {};
    default:
        return {};
    }
}

QString VCategorieStandardAttributiTable::GetTextValue(long idArchivio, long idCategoria)
{
    VCategorieStandardAttributiValueTable values(GetDatabase());
    values.Open(idArchivio, idCategoria);
    return GetTextValue(values);
}

void VCategorieStandardAttributiTable::OnExport(VArchive &ar, void *)
{
    // Comes before the write because m_Text is among the fields written.
    GetText();
    // The record binds references by position, so the columns must stand in the order of its
    // members. Several share a type, and swapping two of those, such as the format and the
    // formula, would still build while mixing up the stream.
    VCategorieStandardAttributiRecord_p{m_Id,       m_Suddivisione,   m_Codice,         m_Text,     m_TipoDato,
                                        m_ExtraDato, m_UMisura,       m_FormatoCalcolo, m_FormulaCalcolo, m_VisCatStd}
        .Write(ar);
}

// The layer records the file's id -> the new id.
void VCategorieStandardAttributiTable::OnImport(unsigned version, VArchive &ar, VdbTableMaps *)
{
    // The id in the file goes into a loose column and leaves m_Id alone, since the imported row
    // gets an id of this database.
    VdbLongColumn fileId;
    const unsigned char n = VCategorieStandardAttributiRecord_p{fileId,      m_Suddivisione, m_Codice,
                                                                m_Text,      m_TipoDato,     m_ExtraDato,
                                                                m_UMisura,   m_FormatoCalcolo, m_FormulaCalcolo,
                                                                m_VisCatStd}
                                .Read(version, ar);
    // Read returned the subdivision instead of setting the column, with 0 for a file before
    // version 104; the decision on how to apply it is taken here.
    StoreImported(n);
}

long VCategorieStandardAttributiTable::OnCopy(VdbRecordset &source, VdbTableMaps *maps)
{
    // The cast is unchecked: the source must be a table of this same class, placed on the row to
    // copy.
    auto &from = static_cast<VCategorieStandardAttributiTable &>(source);
    CopyCoded(from);
    m_TipoDato = from.m_TipoDato;
    if (!from.m_ExtraDato.IsLoaded())
        from.m_ExtraDato.Load(1);
    m_ExtraDato = from.m_ExtraDato;
    m_FormatoCalcolo = from.m_FormatoCalcolo;
    m_FormulaCalcolo = from.m_FormulaCalcolo;
    m_UMisura = from.m_UMisura;
    m_VisCatStd = from.m_VisCatStd;
    // The new id is known only after the update, so the pair is recorded last: source row 5 stored
    // as 21 is entered as 5 -> 21. Without maps the copy is made all the same.
    const long id = Update();
    if (maps)
        maps->Set(kAttrTable, from.m_Id.GetValue(), id);
    return id;
}

// Adds a duplicate of the source's row bm after the row given by "after" and returns what the
// update gives. The source is left positioned on bm.
long VCategorieStandardAttributiTable::AddNewCopy(VCategorieStandardAttributiTable &source, VdbBookmark bm, long after)
{
    // One column list serves both sides, so the value at index i returns to the column it came
    // from. Id, InsOrder and Suddivisione are left out on purpose of the copy: they belong to the
    // new row. A new definition column must be added here and the array size of 9 raised in all
    // places.
    const auto definition = [](VCategorieStandardAttributiTable &t) {
        return std::array<VdbColumn *, 9>{&t.m_Codice,    &t.m_UMisura,        &t.m_Text,
                                          &t.m_ViewText,  &t.m_TipoDato,       &t.m_ExtraDato,
                                          &t.m_FormatoCalcolo, &t.m_FormulaCalcolo, &t.m_VisCatStd};
    };
    // The move comes first, as the text and the blob are then fetched for the row that has become
    // current.
    source.MoveBookmark(bm);
    source.GetText();
    if (!source.m_ExtraDato.IsLoaded())
        source.m_ExtraDato.Load(1);
    // Taken before the new row begins: the source may be this table.
    std::array<QVariant, 9> values;
    const auto from = definition(source);
    for (size_t i = 0; i < from.size(); ++i)
        values[i] = from[i]->GetVariant();
    AddNewAfter(after);
    const auto to = definition(*this);
    for (size_t i = 0; i < to.size(); ++i)
        to[i]->SetVariant(values[i]);
    SetText();
    return Update();
}

int VCategorieStandardAttributiTable::OnDelete(VdbBookmark bm)
{
    // The stored values refer to the attribute by id, so they are deleted before it. An exception
    // there does not stop the attribute's own deletion.
    if (VdbDatabase *db = GetDatabase()) {
        try {
            db->Delete(QStringLiteral("[CategorieStandardAttributiValore]"), QStringLiteral("[IdCategorieStandardAttributo]=?"),
                       {qlonglong(GetId(bm))});
        } catch (const VException &) {
        }
    }
    return VdbRecordset::OnDelete(bm);
}

QString VCategorieStandardAttributiTable::GetDeleteMessage(VdbRecordset &, VdbBookmark bm, const DeleteEntry &entry,
                                                           long referringRowId) const
{
    const VResourceLanguage &res = VArchiviResource();
    const QString message = res.LoadString(kAttrMsgName).arg(GetBufferedCodice(bm));
    const QString archive = VArchiviCodedTable_p::ArchiveOfRow(GetDatabase(), entry, referringRowId);
    // The second line appears only when an archive was found for the referring row.
    return archive.isEmpty() ? message : message + QLatin1Char('\n') + archive;
}

int VCategorieStandardAttributiTable::Export(VdbDatabase *database, VArchive &ar, const QString &selection,
                                             long idArchivio, VProgress *progress)
{
    try {
        // Constructing and opening the table inside the try means that a failure to open is
        // reported too and ends as 0, like one while writing.
        VCategorieStandardAttributiTable table(database);
        table.Open();
        return VArchiviReferenceFile_p::ExportRows(table, ar,
                                                   QString::fromLatin1(s_lpszCategorieStandardAttributiImportExportFileSign),
                                                   s_nFileVersion, selection, idArchivio, progress);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VCategorieStandardAttributiTable::Import(VdbDatabase *database, VArchive &ar, IEData_t *data, long,
                                             VProgress *progress)
{
    VCategorieStandardAttributiTable table(database);
    // Used when the caller passes no data: the import always needs maps to record ids in, and
    // these are dropped on return. A caller that wants the id pairs afterwards passes its own.
    IEData_t local;
    VCategorieStandardAttributiTableUpgrade upgrade;
    return VArchiviReferenceFile_p::ImportTable(
        database, table, [&table] { table.Open(); }, ar,
        {QString::fromLatin1(s_lpszCategorieStandardAttributiImportExportFileSign), kAttrMsgBadSign, kAttrMsgBadVersion,
         s_nFileVersion},
        (data ? data : &local)->Maps(), upgrade, progress, s_Sink);
}

int VCategorieStandardAttributiTable::ExportFile(VdbDatabase *database, const QString &path, VProgress *progress)
{
    return VArchiviReferenceFile_p::ExportFile(
        path, [database, progress](VArchive &ar) { return Export(database, ar, QString(), 0, progress); });
}

namespace {

QString attrChooseFile(int open)
{
    const VResourceLanguage &res = VArchiviResource();
    return VArchiviImportExport::ChooseFile(open, res.LoadString(kAttrFileFilter), res.LoadString(kAttrFileExtension));
}

} // namespace

int VCategorieStandardAttributiTable::Export(VdbDatabase *database)
{
    const QString path = attrChooseFile(0);
    // Ends with 0 before a progress object is created when there is no database or no path.
    if (!database || path.isEmpty())
        return 0;
    const std::unique_ptr<VProgress> progress = VProgress::Create();
    return ExportFile(database, path, progress.get());
}

int VCategorieStandardAttributiTable::Import(VdbDatabase *database)
{
    const QString path = attrChooseFile(1);
    if (!database || path.isEmpty())
        return 0;
    return ImportFile(database, path);
}

int VCategorieStandardAttributiTable::ImportFile(VdbDatabase *database, const QString &path)
{
    // No data is passed, so the id pairs live only as long as the import, and no progress is
    // shown.
    return VArchiviReferenceFile_p::ImportFile(
        path, [database](VArchive &ar) { return Import(database, ar, nullptr, 0, nullptr); });
}

int VCategorieStandardAttributiTable::Copy(VdbDatabase *target, long targetArchive, VdbDatabase *source,
                                           long sourceArchive, const QString &selection, VArchiviCopyMap &map,
                                           VProgress *progress)
{
    if (!target || !source)
        return 0;
    // Within one database nothing is exported. The attributes are entered in the map under their
    // own ids, 7 as 7, so the caller can translate references in the same way as after a real
    // copy. The result is then 1 for success, not a number of rows.
    if (target->IsSame(*source)) {
        try {
            VCategorieStandardAttributiTable table(source);
            table.Open();
            VArchiviReferenceFile_p::MapToItself(table, map, kAttrTable);
        } catch (const VException &e) {
            e.ReportError();
            return 0;
        }
        return 1;
    }
    // Import fills the maps of this object and CopyMapped is given the same ones, which is how the
    // new ids reach the caller's map. The two lambdas capture locals by reference and are valid
    // only during the call.
    IEData_t data;
    const int copied = VArchiviReferenceFile_p::CopyMapped(
        QStringLiteral("actst"), [&](VArchive &ar) { return Export(source, ar, selection, sourceArchive, progress); },
        [&](VArchive &ar) { return Import(target, ar, &data, targetArchive, progress); }, data.Maps(), kAttrTable,
        &map);
    s_Sink.SinkAdvise(qintptr(0));
    return copied;
}
