/*
 * Keeps the chapter tree and its exchange with files and other databases. The constructor binds
 * the columns, buffers code and type for the searches, and registers the tables whose rows refer
 * to a chapter. AddStandard, OnImport, OnCopy and the upgrade's Save fill the columns, call
 * SetText and then Update, where the type rule is applied. Import checks the whole stream into
 * memory before ImportTable stores rows; Copy between two databases runs Export, then Import.
 * GetID answers from a process-wide cache guarded by a mutex.
 */
#include "VCapitoliStandardTable.h"
#include "VArchiviCodedTable_p.h"
#include "VArchiviCopyMap.h"
#include "VArchiviReferenceFile_p.h"
#include "VArchiviReferenceTable_p.h"
#include "VArchiviTipologieTable.h"
#include "VCapitoliStandardFileCheck.h"
#include "VCapitoliStandardTableUpgrade.h"

#include "VArchiviNames.h"
#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "RtfAnalizeText.h"
#include "VEditorDocument.h"
#include "VArchive.h"
#include "VException.h"
#include "VPrompt.h"
#include "VText.h"
#include "VWin1252.h"

#include <QList>
#include <QMutex>
#include <array>

namespace {

const QString kCapTable = QStringLiteral("CapitoliStandard");
const QString kCapCacheProperty = QStringLiteral("CapitoliStandard");

constexpr int kCapMsgName = 15285;
constexpr int kCapMsgSecondTop = 15299;
constexpr int kCapMsgDeleteTop = 15300;
constexpr int kCapMsgBadSign = 15301;
constexpr int kCapMsgBadVersion = 15302;
constexpr int kCapMsgMerged = 15997;

// The main type of each index 0..4.
constexpr int kCapMainTypes[] = {0, 2, 3, 4, 1};

// The nine top chapters: type (= code) and the text's id.
constexpr int kCapTopTexts[] = {15292, 15293, 15294, 15295, 15296, 15297, 15298, 8217, 8219};

// Ids of the top chapters of type 0..9 per database, one record per
// database ever asked; a database's connection remembers its record.
using capCacheRecord = std::array<long, 10>;

// A stored index stays valid because records are only appended, by GetID while it holds its mutex.
// The reference is to the one shared list, so another use needs the same lock.
QList<capCacheRecord> &capCache()
{
    static QList<capCacheRecord> records;
    return records;
}

QString capText(int id)
{
    return VArchiviResource().LoadString(id);
}

// Texts for the refusal: which referring table says what.
struct capDetail {
    const char *table;
    int message;
    const char *column; // what is looked up, with the referring id
    const char *from;
    const char *where;
};

// GetDeleteMessage takes the first row whose table equals entry.from exactly. A null column means
// a message without a lookup; a table not listed, such as AnagraficaPrestazione, gets only the
// archive part.
const capDetail kCapDetails[] = {
    {"Elenco", 15286, "[Codice]", "[Elenco]", "[Id]=?"},
    {"ElencoAnalisi", 15287, "[Codice]", "[Elenco]", "[Id]=?"},
    {"CCRapportiniMat", 15288, "[Riferimento]", "[CCRapportini]", "[IdRapp]=?"},
    {"CCRapportiniMat INNER JOIN ListinoArticoli ON CCRapportiniMat.IdArticolo=ListinoArticoli.Id", 15288,
     "[Riferimento]", "[CCRapportini]", "[IdRapp]=?"},
    {"CCRapportiniAtt", 15289, "[Riferimento]", "[CCRapportini]", "[IdRapp]=?"},
    {"CCRapportiniMan", 15290, "[Riferimento]", "[CCRapportini]", "[IdRapp]=?"},
    {"LavoroBudgetDef", 8035, nullptr, nullptr, nullptr},
    {"LavoroAttivitaCosto", 8036, "[LavoroAttivita].[Codice]",
     "[LavoroAttivitaCosto] INNER JOIN [LavoroAttivita] ON [LavoroAttivitaCosto].[IdAttivita]=[LavoroAttivita].[Id]",
     "[LavoroAttivitaCosto].[Id]=?"},
};

} // namespace

const char *const VCapitoliStandardTable::s_lpszTableName = "CapitoliStandard";
const char *const VCapitoliStandardTable::s_lpszFileSign = "Quarzel CapitoliStandard";
VSinkServer VCapitoliStandardTable::s_Sink;

// m_pOwn is declared before m_pMaps, so it is already constructed when OwnMaps receives it;
// swapping the two members would break that.
VCapitoliStandardTable::IEData_t::IEData_t(VdbTableMaps *shared)
    : m_pMaps(VArchiviReferenceFile_p::OwnMaps(m_pOwn, shared))
{
    m_pChapters = m_pMaps->GetMap(kCapTable, 1, 2999);
}

VCapitoliStandardTable::VCapitoliStandardTable(VdbDatabase *database) : VdbRecordset(database)
{
    SetOpenTable(kCapTable, 1);
    VArchiviReferenceTable_p::BindTreeKeys(*this, m_Id, m_IdParent, m_InsOrder);
    AddColumn(m_Tipo, "Tipo");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Text, "Text");
    AddColumn(m_ViewText, "ViewText");
    DefineRecycled(QStringLiteral("RecycledCapitoliStd"), 101);
    m_nCodice = SetFieldBuffered(m_Codice);
    m_nTipo = SetFieldBuffered(m_Tipo);

    for (const char *table : {"Elenco", "ElencoAnalisi", "CCRapportiniMat", "CCRapportiniAtt", "CCRapportiniMan",
                              "LavoroBudgetDef", "LavoroAttivitaCosto", "AnagraficaPrestazione"}) {
        // The last argument of AddDelete by referring table; tables absent here fall back to "Id".
        // For ElencoAnalisi it is IdArticolo, which fits the lookup of [Elenco].[Id] in
        // kCapDetails.
        static const QHash<QString, const char *> ids{{QStringLiteral("ElencoAnalisi"), "IdArticolo"},
                                                      {QStringLiteral("CCRapportiniMat"), "IdRapp"},
                                                      {QStringLiteral("CCRapportiniAtt"), "IdRapportino"},
                                                      {QStringLiteral("CCRapportiniMan"), "IdRapportino"}};
        AddDelete("IdCapitoloStandard", table, nullptr, "IdArchivio", nullptr,
                  ids.value(QString::fromLatin1(table), "Id"));
    }
}

VCapitoliStandardTable::~VCapitoliStandardTable()
{
    // The column members are destroyed before the base class, so the recordset is closed here,
    // while the columns bound to it still exist.
    Close();
}

void VCapitoliStandardTable::Open(int addMissing)
{
    if (IsOpen())
        Close();
    VdbRecordset::Open();
    // Comes after the rows are loaded, since AddStandard looks among them for an existing chapter.
    // Type 1 gets code "1" and text 15292, type 9 gets code "9" and text 8219.
    if (addMissing)
        for (int type = 1; type <= 9; ++type)
            AddStandard(type, QString::number(type), capText(kCapTopTexts[type - 1]));
}

void VCapitoliStandardTable::AddStandard(int type, const QString &code, const QString &description)
{
    if (GetMainType(type))
        return;
    AddNewLast(0);
    m_Codice = code;
    m_ViewText = description;
    // SetText works on both m_Text and m_ViewText, so both are filled before it. The long text is
    // a binary column and takes the description as Windows-1252 bytes.
    m_Text.SetValue(VWin1252::Encode(description));
    SetText();
    m_Tipo = static_cast<unsigned char>(type);
    Update();
}

// A row below another takes its parent's type: a chapter set to type 5 under a parent of type 2 is
// stored as 2. A parent not found among the rows leaves the type as it is. On a server database
// the test for a second top chapter is skipped.
long VCapitoliStandardTable::Update()
{
    VdbDatabase *db = GetDatabase();
    const long parent = GetIdParentValue();
    if (parent == 0) {
        if (db && !db->IsServer()) {
            // A row being added has no id yet, so 0 lets every top chapter count; an edited row
            // leaves itself out, otherwise saving it unchanged would be refused.
            const long self = IsAdding() ? 0 : GetIdValue();
            // The walk has to stay on the top level: chapters further down share the type and
            // would pass for a second top chapter.
            for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm))
                if (GetBufferedTipo(bm) == m_Tipo.GetValue() && GetId(bm) != self)
                    VdbThrowException(capText(kCapMsgSecondTop));
        }
    } else {
        const VdbBookmark p = GetBookmark(parent);
        if (!p.IsNull() && GetBufferedTipo(p) != m_Tipo.GetValue())
            m_Tipo = static_cast<unsigned char>(GetBufferedTipo(p));
    }
    return VdbRecordset::Update();
}

int VCapitoliStandardTable::Delete()
{
    VdbDatabase *db = GetDatabase();
    if (db && !db->IsServer() && !GetBookmark().IsNull() && GetParent(GetBookmark()).IsNull())
        VdbThrowException(capText(kCapMsgDeleteTop));
    return VdbRecordset::Delete();
}

long VCapitoliStandardTable::GetMainType(int type) const
{
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm))
        if (GetBufferedTipo(bm) == type)
            return GetId(bm);
    return 0;
}

long VCapitoliStandardTable::GetMainTypeFromCapIncMan(int index) const
{
    if (index < 0 || index >= int(std::size(kCapMainTypes)))
        return 0;
    // Index 4 asks for type 1. Index 0 asks for type 0, which Open never creates, so the answer is
    // 0 unless the table holds such a chapter.
    return GetMainType(kCapMainTypes[index]);
}

int VCapitoliStandardTable::GetCapIncManFromType(VdbBookmark bm) const
{
    if (bm.IsNull())
        return 0;
    // The type is taken from the top chapter, not from the row itself. For type 3 the search below
    // stops at index 2; type 7 is not in kCapMainTypes and gives 0, the same answer as type 0.
    VdbBookmark top = bm;
    for (VdbBookmark p = GetParent(top); !p.IsNull(); p = GetParent(top))
        top = p;
    const int type = GetBufferedTipo(top);
    for (int i = 0; i < int(std::size(kCapMainTypes)); ++i)
        if (kCapMainTypes[i] == type)
            return i;
    return 0;
}

// The connection property holds the index of the database's record as text, and the ten ids are
// read together on the first request. A property that is empty, not a number or outside the list
// leads to a new record.
long VCapitoliStandardTable::GetID(VdbDatabase *database, int type)
{
    if (!database || type < 0 || type >= 10)
        return 0;
    static QMutex mutex;
    // Held while the table is opened and read, so nothing called from here may come back to GetID:
    // this QMutex is not recursive and the thread would block on itself.
    QMutexLocker lock(&mutex);
    QList<capCacheRecord> &records = capCache();
    const QString stored = database->GetConnectionProperty(kCapCacheProperty);
    bool ok = false;
    int index = stored.toInt(&ok);
    if (stored.isEmpty() || !ok || index < 0 || index >= records.size()) {
        records.append(capCacheRecord{});
        index = int(records.size()) - 1;
        try {
            VCapitoliStandardTable table(database);
            // Creates missing top chapters, so the loop can find types 1 to 9; slot 0 stays 0
            // unless a chapter of type 0 exists.
            table.Open(1);
            for (int t = 0; t < 10; ++t)
                records[index][size_t(t)] = table.GetMainType(t);
        } catch (const VException &e) {
            e.ReportError();
        }
        database->SetConnectionProperty(kCapCacheProperty, QString::number(index));
    }
    return records.at(index)[size_t(type)];
}

VdbBookmark VCapitoliStandardTable::FindCodice(const QString &code) const
{
    return VArchiviCodedTable_p::FindCode(*this, m_nCodice, -1, -1, code);
}

QString VCapitoliStandardTable::GetBufferedCodice(VdbBookmark bm) const
{
    return VArchiviCodedTable_p::BufferedText(*this, bm, m_nCodice);
}

int VCapitoliStandardTable::GetBufferedTipo(VdbBookmark bm) const
{
    return VArchiviCodedTable_p::BufferedInt(*this, bm, m_nTipo);
}

long VCapitoliStandardTable::Lookup(VCapitoliStandardTable *other, long id) const
{
    if (!other || id == 0)
        return 0;
    if (!IsOpen() || !other->IsOpen() || !GetDatabase() || !other->GetDatabase()
        || GetDatabase()->IsSame(*other->GetDatabase()))
        return id;
    const VdbBookmark there = other->GetBookmark(id);
    if (there.IsNull())
        return 0;
    // Only the code links the two tables, as ids may differ between databases: chapter 40 there
    // with code "A1" becomes 7 if the first row here coded "a1" has id 7.
    const VdbBookmark here = FindCodice(other->GetBufferedCodice(there));
    return here.IsNull() ? 0 : GetId(here);
}

QString VCapitoliStandardTable::ToString() const
{
    return m_Codice.GetValue() + QStringLiteral(" - ") + m_ViewText.GetValue();
}

QString VCapitoliStandardTable::AnalizeDescrizione(VEditorDocument &document)
{
    const QStringList languages{QStringLiteral("Standard")};
    RtfAnalizeText(document, &languages, 1, 1, 1);
    QString plain;
    document.WriteText(plain, -1, VEditorDocument::TextLines);
    // The limit equals the width of m_ViewText, so the result fits the column.
    return VLimitString(plain, 255);
}

QString VCapitoliStandardTable::AnalizeDescrizione(const QByteArray &rtf)
{
    VEditorDocument document;
    document.Load(rtf);
    return AnalizeDescrizione(document);
}

void VCapitoliStandardTable::GetText()
{
    VArchiviReferenceTable_p::GetDescr(m_Text);
}

void VCapitoliStandardTable::SetText()
{
    VArchiviReferenceTable_p::SetDescr(m_Text, m_ViewText);
}

// The order id, type, code, text is the row format: OnImport and the upgrade's Load read the same
// sequence. The view text is left out, because reading derives it again from m_Text.
void VCapitoliStandardTable::OnExport(VArchive &ar, void *)
{
    GetText();
    ar << m_Id << m_Tipo << m_Codice << m_Text;
}

// The layer records the file's id -> the new id under the table's name.
void VCapitoliStandardTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    VdbLongColumn fileId;
    ar >> fileId >> m_Tipo >> m_Codice >> m_Text;
    m_ViewText = AnalizeDescrizione(m_Text.GetValue());
    SetText();
    Update();
}

// The source must be a VCapitoliStandardTable, as the cast is unchecked; its GetText runs first so
// that m_Text is ready to copy. Update may replace the copied type with that of the new parent,
// and it yields the new id that the map needs.
long VCapitoliStandardTable::OnCopy(VdbRecordset &source, VdbTableMaps *maps)
{
    auto &from = static_cast<VCapitoliStandardTable &>(source);
    from.GetText();
    m_Tipo = from.m_Tipo;
    m_Codice = from.m_Codice.GetValue();
    m_Text = from.m_Text;
    m_ViewText = from.m_ViewText.GetValue();
    SetText();
    const long id = Update();
    if (maps)
        maps->Set(kCapTable, from.m_Id.GetValue(), id);
    return id;
}

QString VCapitoliStandardTable::GetRecycledName(VdbBookmark bm)
{
    QVariant view;
    GetFieldBufferedValue(bm, SetFieldBuffered(m_ViewText), view);
    return VArchiviReferenceTable_p::RecycledName(GetBufferedCodice(bm), view.toString());
}

QString VCapitoliStandardTable::GetDeleteMessage(VdbRecordset &, VdbBookmark bm, const DeleteEntry &entry,
                                                 long referringRowId) const
{
    const VResourceLanguage &res = VArchiviResource();
    VdbDatabase *db = GetDatabase();
    QString message = res.LoadString(kCapMsgName).arg(GetBufferedCodice(bm));
    QString detail;
    for (const capDetail &d : kCapDetails) {
        if (entry.from != QLatin1String(d.table))
            continue;
        QString found;
        if (d.column && db) {
            // A failed lookup must not take the place of the refusal: found stays empty and the
            // message is shown without the name.
            try {
                db->Lookup(found, QString::fromLatin1(d.column), QString::fromLatin1(d.from), QString::fromLatin1(d.where),
                           {qlonglong(referringRowId)});
            } catch (const VException &) {
            }
        }
        detail = d.column ? res.LoadString(d.message).arg(found) : res.LoadString(d.message);
        break;
    }
    // Then the archive of the referring row, whatever the table.
    detail += VArchiviCodedTable_p::ArchiveOfRow(db, entry, referringRowId);
    return detail.isEmpty() ? message : message + QLatin1Char('\n') + detail;
}

// The version is the one difference between Export and ExportLT; OnExport writes the same four
// fields for both. A failure is reported and answered with 0.
int VCapitoliStandardTable::ExportVersion(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio,
                                          VProgress *progress, qint32 version)
{
    try {
        VCapitoliStandardTable table(database);
        // The 0 keeps an export from writing missing top chapters into the source.
        table.Open(0);
        return VArchiviReferenceFile_p::ExportRows(table, ar, QString::fromLatin1(s_lpszFileSign), version, selection,
                                                   idArchivio, progress);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VCapitoliStandardTable::Export(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio,
                                   VProgress *progress)
{
    return ExportVersion(database, ar, selection, idArchivio, progress, s_nFileVersion);
}

int VCapitoliStandardTable::ExportLT(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio,
                                     VProgress *progress)
{
    return ExportVersion(database, ar, selection, idArchivio, progress, 100);
}

int VCapitoliStandardTable::Import(VdbDatabase *database, VArchive &ar, IEData_t *data, VProgress *progress)
{
    // The rows are read and checked whole first: a damaged file is refused
    // before anything of it is written. The missing top chapters are made
    // inside the import's transaction: a file refused there leaves the
    // table as it was, those included.
    QByteArray checked;
    int merged = 0;
    try {
        if (VCapitoliStandardFileCheck::Read(ar, QString::fromLatin1(s_lpszFileSign), s_nFileVersion, checked, &merged))
            VArchiviReferenceFile_p::ReadEnd(ar);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    // From here on the rows come from the checked copy in memory, which must outlive this archive.
    VArchive rows(&checked, VArchive::load);
    VCapitoliStandardTable table(database);
    IEData_t local;
    VCapitoliStandardTableUpgrade upgrade;
    const int result = VArchiviReferenceFile_p::ImportTable(
        database, table, [&table] { table.Open(1); }, rows,
        {QString::fromLatin1(s_lpszFileSign), kCapMsgBadSign, kCapMsgBadVersion, s_nFileVersion},
        (data ? data : &local)->Maps(), upgrade, progress, s_Sink);
    // Fewer chapters than the file holds: the user hears why.
    if (result == 1 && merged > 0)
        VPrompt::Current().MessageBox(VArchiviResource().LoadString(kCapMsgMerged).arg(merged),
                                      VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
    return result;
}

int VCapitoliStandardTable::ExportFile(VdbDatabase *database, const QString &path)
{
    return VArchiviReferenceFile_p::ExportFile(
        path, [database](VArchive &ar) { return Export(database, ar, QString(), 0, nullptr); });
}

int VCapitoliStandardTable::ImportFile(VdbDatabase *database, const QString &path)
{
    return VArchiviReferenceFile_p::ImportFile(path,
                                               [database](VArchive &ar) { return Import(database, ar, nullptr, nullptr); });
}

int VCapitoliStandardTable::Copy(VdbDatabase *target, VdbDatabase *source, long sourceArchive, const QString &selection,
                                 VArchiviCopyMap *map, VProgress *progress)
{
    if (!target || !source)
        return 0;
    // No rows are moved within one database: the chapters are already there, so only the map is
    // filled.
    if (target->IsSame(*source)) {
        try {
            VCapitoliStandardTable table(source);
            table.Open(0);
            if (map)
                VArchiviReferenceFile_p::MapToItself(table, *map, kCapTable);
        } catch (const VException &e) {
            e.ReportError();
            return 0;
        }
        return 1;
    }
    // Has to outlive both callbacks: Import works on its maps, and CopyMapped gets the same maps
    // along with the caller's map.
    IEData_t data;
    return VArchiviReferenceFile_p::CopyMapped(
        QStringLiteral("cst"), [&](VArchive &ar) { return Export(source, ar, selection, sourceArchive, progress); },
        [&](VArchive &ar) { return Import(target, ar, &data, progress); }, data.Maps(), kCapTable, map);
}
