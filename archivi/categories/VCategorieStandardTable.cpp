/*
 * Keeps the standard categories and the links that say which archive uses them and with what
 * amount. The pertinence methods run SQL on the link table directly, so the static ones need no
 * open recordset. Export and Import share a stream of categories, attributes and values, in that
 * order, and Copy between two databases joins the two through id maps. Sync and the public
 * SyncAttrib calls open the outside database of the settings, match its rows to categories and its
 * columns to attributes by code, and write the results here.
 */
#include "VCategorieStandardTable.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardAttributiValueTableUpgrade.h"
#include "VCategorieStandardImportRegistry.h"
#include "VCategorieStandardPertinentiTable.h"
#include "VCategorieStandardTableUpgrade.h"

#include "VArchivi.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VArchiviCodedTable_p.h"
#include "VArchiviCopyMap.h"
#include "VArchiviReferenceFile_p.h"
#include "VArchiviReferenceTable_p.h"
#include "VCapitoliStandardTable.h"

#include "VdbDatabase.h"
#include "VdbDateColumn.h"
#include "VdbRecordsetBase.h"
#include "VdbTransaction.h"
#include "VEditorDocument.h"
#include "VArchive.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VWin1252.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kCatTable = QStringLiteral("CategorieStandard");
const QString kCatAttributes = QStringLiteral("CategorieStandardAttributi");

constexpr int kCatMsgName = 15339;
constexpr int kCatMsgMisure = 15340;
constexpr int kCatMsgForfait = 15352;
constexpr int kCatMsgBadSign = 15341;
constexpr int kCatMsgBadVersion = 15342;
constexpr int kCatMsgSyncTitle = 15346;
constexpr int kCatMsgSyncConnect = 15347;
constexpr int kCatMsgSyncQuery = 15348;
constexpr int kCatMsgSyncSettings = 15349;
constexpr int kCatMsgSyncRows = 15350;
constexpr int kCatMsgSyncNoRow = 15351;

QString catText(int id)
{
    return VArchiviResource().LoadString(id);
}

QString catRecycledTable(unsigned char n)
{
    // Subdivision 0 has the bare name and the others add their number counted from 1: n = 1 gives
    // RecycledCategorieStd2, so no table ends in 1 alone.
    return n == 0 ? QStringLiteral("RecycledCategorieStd") : QStringLiteral("RecycledCategorieStd%1").arg(n + 1);
}

// Which query column types an attribute type accepts.
bool catAccepts(int tipoDato, int columnType)
{
    // Testo takes each type listed for the others, as any of them can be written as text. Type 5
    // suits Decimale but not Intero, so SyncMapAttrib leaves out such a column for an Intero
    // attribute and no fraction is cut off.
    switch (tipoDato) {
    case VCategorieStandardAttributiTable::Testo:
        return columnType == 2 || columnType == 3 || columnType == 5 || columnType == 7 || columnType == 17
            || columnType == 202 || columnType == 203;
    case VCategorieStandardAttributiTable::Intero:
        return columnType == 2 || columnType == 3 || columnType == 17;
    case VCategorieStandardAttributiTable::Decimale:
        return columnType == 2 || columnType == 3 || columnType == 5 || columnType == 17;
    case VCategorieStandardAttributiTable::Data:
        return columnType == 7;
    case VCategorieStandardAttributiTable::Lista:
        return columnType == 2 || columnType == 3 || columnType == 17 || columnType == 202 || columnType == 203;
    default:
        return false;
    }
}

// Opens the outside database of the settings, telling the progress.
bool catSyncConnect(VdbDatabase &outside, VProgress *progress)
{
    if (progress) {
        progress->SetTitle(catText(kCatMsgSyncTitle));
        progress->SetText(catText(kCatMsgSyncConnect));
    }
    // OpenConnection gives its own messages, so the callers simply return on false.
    return VCategorieStandardImportRegistry().OpenConnection(outside);
}

} // namespace

const char *const VCategorieStandardTable::s_lpszTableName = "CategorieStandard";
const char *const VCategorieStandardTable::s_lpszCategorieStandardImportExportFileSign = "Quarzel CategorieStandard";
VSinkServer VCategorieStandardTable::s_Sink;
VSinkServer VCategorieStandardTable::s_SinkPertinenza;

VCategorieStandardTable::IEData_t::IEData_t(VdbTableMaps *shared)
    : m_pMaps(VArchiviReferenceFile_p::OwnMaps(m_pOwn, shared))
{
    m_pCategories = m_pMaps->GetMap(kCatTable, 1, 2999);
    // The attribute data works on the caller's maps or, without them, on those held here. The
    // value rows, imported last, can then translate both their category ids and their attribute
    // ids from one set.
    m_pAttributes = std::make_unique<VCategorieStandardAttributiTable::IEData_t>(shared ? shared : m_pMaps);
}

VCategorieStandardTable::VCategorieStandardTable(VdbDatabase *database) : VCategorieStandardCodedTable(database)
{
    SetOpenTable(kCatTable, 1);
    VArchiviReferenceTable_p::BindTreeKeys(*this, m_Id, m_IdParent, m_InsOrder);
    AddColumn(m_Suddivisione, "Suddivisione");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Text, "Text");
    AddColumn(m_ViewText, "ViewText");
    BufferCodes();
    // The measure tables hold one category column per subdivision, numbered from 1, so each number
    // needs four entries. The table name given here is what GetDeleteMessage compares to choose
    // its text; a new table needs a branch there too.
    for (int n = 1; n <= s_nSuddivisioni; ++n) {
        const QByteArray column = "IdCategoriaStandard" + QByteArray::number(n);
        AddDelete(column.constData(), "Misure", nullptr, "IdArchivio", nullptr, "Id");
        AddDelete(column.constData(), "MisureForfait", nullptr, "IdArchivio", nullptr, "Id");
        AddDelete(column.constData(), "MisureQuantita", nullptr, "IdArchivio", nullptr, "IdMisura");
        AddDelete(column.constData(), "MisureQuantitaCollegate", nullptr, "IdArchivio", nullptr, "IdMisura");
    }
}

VCategorieStandardTable::~VCategorieStandardTable()
{
    Close();
}

void VCategorieStandardTable::Open()
{
    SetOpenAll();
    DefineRecycled(QString());
    VdbRecordset::Open();
}

void VCategorieStandardTable::Open(unsigned char n)
{
    SetOpenOn(n);
    // An n beyond the last subdivision gets the empty name, the same as opening on all of them.
    DefineRecycled(n < s_nSuddivisioni ? catRecycledTable(n) : QString(), 104);
    VdbRecordset::Open();
}

// Translates a category id of source into the id valid here. In the same database the id stands;
// between two databases the category is found by its code within subdivision n. Either way the
// result must be pertinent to idArchivio: if id 12 there has code A.01 and A.01 is id 40 here, the
// answer is 40 when the archive uses 40 and 0 when it does not.
long VCategorieStandardTable::Lookup(VCategorieStandardTable *source, long id, long idArchivio, unsigned char n) const
{
    if (!source || id == 0)
        return 0;
    // With a table closed there is nothing to compare, so the id comes back unchecked.
    if (!IsOpen() || !source->IsOpen())
        return id;
    VdbDatabase *db = GetDatabase();
    if (db && source->GetDatabase() && db->IsSame(*source->GetDatabase()))
        return Exist(db, idArchivio, id, n) ? id : 0;
    const VdbBookmark there = source->GetBookmark(id);
    if (there.IsNull())
        return 0;
    const VdbBookmark here = FindCodice(source->GetBufferedCodice(there), n);
    if (here.IsNull())
        return 0;
    const long found = GetId(here);
    return Exist(db, idArchivio, found, n) ? found : 0;
}

long VCategorieStandardTable::Lookup(VdbDatabase *sourceDb, long id, VdbDatabase *targetDb, long targetArchive,
                                     unsigned char n)
{
    VCategorieStandardTable target(targetDb), source(sourceDb);
    target.Open(n);
    // The source opens on all subdivisions, so id is found whichever it belongs to, while the
    // target holds just the rows of n, where the code is searched.
    source.Open();
    return target.Lookup(&source, id, targetArchive, n);
}

long VCategorieStandardTable::Lookup(VdbDatabase *sourceDb, long id, VArchivi *target, unsigned char n)
{
    return target ? Lookup(sourceDb, id, target->GetDatabase(), target->GetId(), n) : 0;
}

bool VCategorieStandardTable::Exist(VdbDatabase *database, long idArchivio, long id, unsigned char n)
{
    if (!database || id == 0)
        return false;
    long found = 0;
    // A link counts only when its own Suddivisione is n too; the row id read into found is not
    // needed further.
    return database->Lookup(found, QStringLiteral("[Id]"), QStringLiteral("[CategorieStandardPertinenti]"),
                            QStringLiteral("[IdArchivio]=? AND [IdCategoriaStandard]=? AND [Suddivisione]=?"),
                            {qlonglong(idArchivio), qlonglong(id), int(n)});
}

bool VCategorieStandardTable::Exist(VArchivi *archive, long id, unsigned char n)
{
    return archive && Exist(archive->GetDatabase(), archive->GetId(), id, n);
}

int VCategorieStandardTable::AddPertinenza(VdbDatabase *database, long idArchivio, long id, unsigned char n,
                                           double importo)
{
    if (!database)
        return 0;
    try {
        // A plain insert with no look for an existing link; a refusal by the database becomes 0
        // instead of an exception.
        database->Execute(QStringLiteral("INSERT INTO [CategorieStandardPertinenti] "
                                         "([IdArchivio],[IdCategoriaStandard],[Suddivisione],[Importo]) VALUES (?,?,?,?)"),
                          {qlonglong(idArchivio), qlonglong(id), int(n), importo});
        return 1;
    } catch (const VException &) {
        return 0;
    }
}

int VCategorieStandardTable::AddPertinenza(long idArchivio, long id, unsigned char n, double importo)
{
    return AddPertinenza(GetDatabase(), idArchivio, id, n, importo);
}

int VCategorieStandardTable::AddPertinenza(long idArchivio, double importo)
{
    return AddPertinenza(GetDatabase(), idArchivio, m_Id.GetValue(), m_Suddivisione.GetValue(), importo);
}

// The subdivision has no part in the filter: the links of this category in this archive go,
// whatever subdivision they carry.
int VCategorieStandardTable::DeletePertinenza(VdbDatabase *database, long idArchivio, long id, unsigned char)
{
    if (!database)
        return 0;
    try {
        database->Delete(QStringLiteral("[CategorieStandardPertinenti]"),
                         QStringLiteral("[IdArchivio]=? AND [IdCategoriaStandard]=?"), {qlonglong(idArchivio), qlonglong(id)});
        return 1;
    } catch (const VException &) {
        return 0;
    }
}

int VCategorieStandardTable::DeletePertinenza(long idArchivio, long id, unsigned char n)
{
    return DeletePertinenza(GetDatabase(), idArchivio, id, n);
}

int VCategorieStandardTable::DeletePertinenza(long idArchivio)
{
    // Without a current row there is nothing to unlink, which counts as success; the fields below
    // would not belong to a category.
    if (GetBookmark().IsNull())
        return 1;
    return DeletePertinenza(GetDatabase(), idArchivio, m_Id.GetValue(), m_Suddivisione.GetValue());
}

void VCategorieStandardTable::LoadPertinenza(VdbDatabase *database, long idArchivio, VExist &set)
{
    // Emptied before the database is tested, so the caller does not keep the ids of an earlier
    // archive when there is none.
    set.RemoveAll();
    if (!database)
        return;
    QSqlQuery q = database->Query(QStringLiteral("SELECT [IdCategoriaStandard] FROM [CategorieStandardPertinenti] "
                                                 "WHERE [IdArchivio]=?"),
                                  {qlonglong(idArchivio)});
    while (q.next())
        set.Add(q.value(0).toLongLong());
}

void VCategorieStandardTable::LoadPertinenza(VdbDatabase *database, long idArchivio, unsigned char n, VExist &set)
{
    set.RemoveAll();
    if (!database)
        return;
    QSqlQuery q = database->Query(QStringLiteral("SELECT [IdCategoriaStandard] FROM [CategorieStandardPertinenti] "
                                                 "WHERE [IdArchivio]=? AND [Suddivisione]=?"),
                                  {qlonglong(idArchivio), int(n)});
    while (q.next())
        set.Add(q.value(0).toLongLong());
}

void VCategorieStandardTable::LoadPertinenza(long idArchivio, VExist &set) const
{
    // The set follows the way the table is open: on one subdivision it holds just the ids linked
    // under that one.
    if (IsOpenOnAll())
        LoadPertinenza(GetDatabase(), idArchivio, set);
    else
        LoadPertinenza(GetDatabase(), idArchivio, GetSuddivisione(), set);
}

void VCategorieStandardTable::SelectPertinenza(long idArchivio)
{
    VExist pertinent;
    LoadPertinenza(idArchivio, pertinent);
    // The climb below stops at the first selected ancestor and so relies on this clean start: a
    // row still selected from before might have ancestors that are not.
    ResetSelect();
    // With C and D under B, and B under A, a pertinent C selects C, B and A. A pertinent D then
    // selects itself and stops at B, because what is above a selected row is selected already.
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNextInOrder(bm)) {
        if (!pertinent.IsExist(GetId(bm)))
            continue;
        // Up to the first ancestor already selected.
        for (VdbBookmark up = bm; !up.IsNull() && !IsSelected(up); up = GetParent(up))
            SetSelected(up);
    }
}

void VCategorieStandardTable::OnExport(VArchive &ar, void *context)
{
    GetText();
    ar << m_Id << quint8(m_Suddivisione.GetValue()) << m_Codice << m_Text;
    if (auto *pertinenti = static_cast<VCategorieStandardPertinentiTable *>(context)) {
        double importo = 0;
        // A category without a link in the archive gets the amount 0, so that each record of the
        // stream has the same fields. Without a context the amount is left out altogether.
        if (pertinenti->MoveToCategoria(m_Id.GetValue()))
            importo = pertinenti->m_Importo.GetValue();
        ar << importo;
    }
}

// The layer records the file's id -> the new id.
void VCategorieStandardTable::OnImport(unsigned version, VArchive &ar, VdbTableMaps *)
{
    // Record layouts by version: below 102 id, code and text; from 102 the amount follows the
    // text; from 103 the subdivision stands before the code. An older record keeps n = 0 and so
    // lands in the first subdivision. The id and the amount are read to keep the stream in step,
    // and StoreImported gets the subdivision alone.
    VdbLongColumn fileId;
    quint8 n = 0;
    double importo = 0;
    ar >> fileId;
    if (version >= 103)
        ar >> n;
    ar >> m_Codice >> m_Text;
    if (version >= 102)
        ar >> importo;
    StoreImported(n);
}

long VCategorieStandardTable::OnCopy(VdbRecordset &source, VdbTableMaps *maps)
{
    auto &from = static_cast<VCategorieStandardTable &>(source);
    CopyCoded(from);
    const long id = Update();
    // Recorded after Update, which gives the new id, so that rows copied later can turn the
    // source's category id into it.
    if (maps)
        maps->Set(kCatTable, from.m_Id.GetValue(), id);
    return id;
}

// Removes what points to the category, its archive links and attribute values, before the row
// itself goes. Each delete has its own try, so a failure in one keeps neither the other nor the
// base class's delete from running.
int VCategorieStandardTable::OnDelete(VdbBookmark bm)
{
    if (VdbDatabase *db = GetDatabase()) {
        const qlonglong id = GetId(bm);
        try {
            db->Delete(QStringLiteral("[CategorieStandardPertinenti]"), QStringLiteral("[IdCategoriaStandard]=?"), {id});
        } catch (const VException &) {
        }
        try {
            db->Delete(QStringLiteral("[CategorieStandardAttributiValore]"), QStringLiteral("[IdCategoriaStandard]=?"), {id});
        } catch (const VException &) {
        }
    }
    return VdbRecordset::OnDelete(bm);
}

QString VCategorieStandardTable::GetRecycledName(VdbBookmark bm)
{
    QVariant view;
    // Read by bookmark from the buffered fields, so the current row does not have to move.
    GetFieldBufferedValue(bm, SetFieldBuffered(m_ViewText), view);
    return VArchiviReferenceTable_p::RecycledName(GetBufferedCodice(bm), view.toString());
}

QString VCategorieStandardTable::GetDeleteMessage(VdbRecordset &, VdbBookmark bm, const DeleteEntry &entry,
                                                  long referringRowId) const
{
    const VResourceLanguage &res = VArchiviResource();
    const QString message = res.LoadString(kCatMsgName).arg(GetBufferedCodice(bm));
    QString detail;
    // MisureForfait has its own wording and the other three tables share one. A referring table
    // not listed here still gets the text of ArchiveOfRow, and if that is empty too the message is
    // the category line alone.
    if (entry.from == QLatin1String("Misure") || entry.from == QLatin1String("MisureQuantita")
        || entry.from == QLatin1String("MisureQuantitaCollegate"))
        detail = res.LoadString(kCatMsgMisure);
    else if (entry.from == QLatin1String("MisureForfait"))
        detail = res.LoadString(kCatMsgForfait);
    detail += VArchiviCodedTable_p::ArchiveOfRow(GetDatabase(), entry, referringRowId);
    return detail.isEmpty() ? message : message + QLatin1Char('\n') + detail;
}

// Writes three parts one after the other: categories with their amounts, attributes, then the
// attribute values of the archive. Import reads them in the same order, so a part added or moved
// here must change there as well, with a new file version. The first part that fails ends the
// export with 0.
int VCategorieStandardTable::Export(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio,
                                    VProgress *progress)
{
    try {
        {
            // Both recordsets close at the end of this block, before the other two parts are read.
            VCategorieStandardTable table(database);
            table.Open();
            VCategorieStandardPertinentiTable pertinenti(database);
            pertinenti.Open(idArchivio);
            // The archive's own categories go with those the caller names.
            const QString rows = selection.isNull()
                ? selection
                : selection + QStringLiteral(";SELECT IdCategoriaStandard FROM CategorieStandardPertinenti "
                                             "WHERE IdArchivio=%idarchivio%;");
            // A null selection stays null and brings no restriction. A selection that is merely
            // empty still gets the query for the archive's own categories added. The pertinenti
            // table goes along as the context from which OnExport takes the amounts, which is why
            // it was opened on the same archive.
            if (!VArchiviReferenceFile_p::ExportRows(table, ar,
                                                     QString::fromLatin1(s_lpszCategorieStandardImportExportFileSign),
                                                     s_nFileVersion, rows, idArchivio, progress, &pertinenti, true))
                return 0;
        }
        if (!VCategorieStandardAttributiTable::Export(database, ar, QString(), idArchivio, progress))
            return 0;
        VCategorieStandardAttributiValueTable values(database);
        values.Open(idArchivio);
        return values.Export(ar, 0, progress, nullptr, 0);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VCategorieStandardTable::Import(VdbDatabase *database, VArchive &ar, IEData_t *data, long idArchivio,
                                    VProgress *progress)
{
    if (!database)
        return 0;
    try {
        // Categories, attributes and values: all or nothing.
        VdbTransaction transaction(database);
        VCategorieStandardTable table(database);
        table.Open();
        IEData_t local;
        // With data given, the caller keeps the maps from file ids to new ids after the import,
        // which Copy needs; otherwise they end with this call.
        IEData_t *maps = data ? data : &local;
        VCategorieStandardTableUpgrade upgrade(idArchivio);
        qint32 version = 0;
        // Returning 0 here, or from the two parts below, leaves before CommitTrans, so the parts
        // already read are not committed.
        if (!VArchiviReferenceFile_p::ImportRows(
                table, ar,
                {QString::fromLatin1(s_lpszCategorieStandardImportExportFileSign), kCatMsgBadSign, kCatMsgBadVersion,
                 s_nFileVersion},
                maps->Maps(), upgrade, progress, version))
            return 0;
        table.Close();
        // Files below version 101 hold categories alone, so for them the reading goes straight to
        // the end mark.
        if (version >= 101) {
            {
                // The values follow the attributes in the same file.
                const VArchiviReferenceFile_p::FilePart part(ar);
                // Must come before the values: it fills the attribute map by which the attribute
                // ids in the value records are translated.
                if (!VCategorieStandardAttributiTable::Import(database, ar, &maps->Attributes(), idArchivio, progress))
                    return 0;
            }
            VCategorieStandardAttributiValueTable values(database);
            values.Open(idArchivio);
            VCategorieStandardAttributiValueTableUpgrade valueUpgrade;
            if (!values.Import(unsigned(version), ar, &maps->Maps(), progress, 0, 0, &valueUpgrade, 1))
                return 0;
        }
        VArchiviReferenceFile_p::ReadEnd(ar);
        transaction.CommitTrans();
        // Told after the commit, so that listeners who read the database again find the imported
        // rows. The table's address serves just as a value that tells this change apart.
        s_Sink.SinkAdvise(reinterpret_cast<qintptr>(&table));
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VCategorieStandardTable::ExportFile(VdbDatabase *database, const QString &path, long idArchivio)
{
    return VArchiviReferenceFile_p::ExportFile(
        path, [&](VArchive &ar) { return Export(database, ar, QString(), idArchivio, nullptr); });
}

int VCategorieStandardTable::ImportFile(VdbDatabase *database, const QString &path, long idArchivio)
{
    // No maps are passed on: the ids of the file matter only while it is being read, and Import
    // drops its own maps at the end.
    return VArchiviReferenceFile_p::ImportFile(
        path, [&](VArchive &ar) { return Import(database, ar, nullptr, idArchivio, nullptr); });
}

// Gives the target archive the categories, amounts and attribute values of the source archive, in
// one of two ways. In one database the categories are shared and just links and values are
// written; between two databases the data goes through Export and Import. In both cases map tells
// the caller which id stands for which.
int VCategorieStandardTable::Copy(VdbDatabase *target, long targetArchive, VdbDatabase *source, long sourceArchive,
                                  const QString &selection, VArchiviCopyMap &map, VProgress *progress)
{
    if (!target || !source)
        return 0;
    if (target->IsSame(*source)) {
        try {
            VdbTransaction transaction(target);
            VCategorieStandardTable categories(source);
            categories.Open();
            // The categories themselves are not copied, so each id maps to itself: 12 stays 12.
            // Callers can then use map without asking whether the databases differ.
            VArchiviReferenceFile_p::MapToItself(categories, map, kCatTable);
            QSqlQuery q = source->Query(QStringLiteral("SELECT [IdCategoriaStandard],[Suddivisione],[Importo] "
                                                       "FROM [CategorieStandardPertinenti] WHERE [IdArchivio]=?"),
                                        {qlonglong(sourceArchive)});
            // The links are read out completely and the query finished before the first insert,
            // because AddPertinenza writes to the very table being read.
            QList<std::tuple<long, int, double>> rows;
            while (q.next())
                rows.append({long(q.value(0).toLongLong()), q.value(1).toInt(), q.value(2).toDouble()});
            q.finish();
            for (const auto &[category, n, importo] : rows) {
                // Links whose category is not in the table have no mapping, give 0 and are left
                // out. An insert that fails also just returns 0, and the copy goes on with the
                // next link.
                const long id = map.Get(kCatTable, category);
                if (id)
                    AddPertinenza(target, targetArchive, id, static_cast<unsigned char>(n), importo);
            }
            VCategorieStandardAttributiTable attributes(source);
            attributes.Open();
            // Needed before the values are copied, since their rows refer to attributes as well as
            // categories and both are looked up in map.
            VArchiviReferenceFile_p::MapToItself(attributes, map, kCatAttributes);
            VCategorieStandardAttributiValueTable from(source), to(target);
            from.Open(sourceArchive);
            to.Open(targetArchive);
            to.Copy(from, &map);
            transaction.CommitTrans();
            return 1;
        } catch (const VException &e) {
            e.ReportError();
            return 0;
        }
    }
    // Filled by Import with the new ids and handed to CopyMapped together with the caller's map.
    // It must outlive both lambdas, as the second one holds a reference to it.
    IEData_t data;
    const int copied = VArchiviReferenceFile_p::CopyMapped(
        QStringLiteral("ctst"), [&](VArchive &ar) { return Export(source, ar, selection, sourceArchive, progress); },
        [&](VArchive &ar) { return Import(target, ar, &data, targetArchive, progress); }, data.Maps(), kCatTable,
        &map);
    // Sent whether or not the copy succeeded, with 0 in place of a table address, so it names no
    // particular sender.
    s_Sink.SinkAdvise(qintptr(0));
    return copied;
}

// --- sync from an outside database ---

bool VCategorieStandardTable::SyncOpenQuery(VdbRecordsetBase &rs, const QString &codeValue, int &code, int &description,
                                            QList<int> *types)
{
    // Opens the configured query in rs, for one code or for all rows, and gives the positions of
    // the two main columns. False means that the settings are incomplete and rs was not opened, so
    // the caller shows a message. A query that runs but lacks one of the columns throws instead.
    const VCategorieStandardImportRegistry settings;
    QString query = settings.GetQuery();
    const QString colCodice = settings.GetColCodice();
    const QString colDescrizione = settings.GetColDescrizione();
    if (query.isEmpty() || colCodice.isEmpty() || colDescrizione.isEmpty())
        return false;
    VdbValues values;
    // Null asks for all rows, while an empty code still adds the condition. With the query SELECT
    // * FROM Voci and the code column Cod, the text becomes SELECT * FROM Voci WHERE [Cod]=?. The
    // configured query must therefore be one that a WHERE can follow directly.
    if (!codeValue.isNull()) {
        // The code is a bound value, never part of the text.
        query += QStringLiteral(" WHERE [") + colCodice + QStringLiteral("]=?");
        values << codeValue;
    }
    rs.Open(query, VdbRecordsetBase::openReadOnly, values);
    code = rs.GetFieldIndex(colCodice);
    description = rs.GetFieldIndex(colDescrizione);
    if (code < 0 || description < 0)
        VdbThrowException(QStringLiteral("%1: %2, %3").arg(query, colCodice, colDescrizione));
    if (types)
        *types = rs.GetDatabase()->GetColumnTypes(query);
    return true;
}

// Works out once which columns of the query fill which attributes, so that Sync need not search
// again for each row. A column is passed over silently when it is the code or the description,
// when no attribute has its code, or when its type does not suit the attribute.
void VCategorieStandardTable::SyncMapAttrib(VdbRecordsetBase &rs, const QList<int> &types, QList<SyncAttribInfo> &infos)
{
    infos.clear();
    const VCategorieStandardImportRegistry settings;
    const QString colCodice = settings.GetColCodice();
    const QString colDescrizione = settings.GetColDescrizione();
    VCategorieStandardAttributiTable attributes(GetDatabase());
    attributes.Open();
    for (int c = 0; c < rs.GetFieldCount(); ++c) {
        const QString name = rs.GetFieldName(c);
        if (name.compare(colCodice, Qt::CaseInsensitive) == 0 || name.compare(colDescrizione, Qt::CaseInsensitive) == 0)
            continue;
        // Without an entry in the settings GetAttributo gives back the column's own name, so a
        // column Peso fills the attribute whose code is Peso.
        const VdbBookmark bm = attributes.FindCodice(settings.GetAttributo(name));
        if (bm.IsNull())
            continue;
        attributes.MoveBookmark(bm);
        const int tipo = attributes.m_TipoDato.GetValue();
        // A column for which no type was reported counts as adVarWChar.
        if (!catAccepts(tipo, types.value(c, adVarWChar)))
            continue;
        SyncAttribInfo info;
        info.tipoDato = static_cast<unsigned char>(tipo);
        info.column = c;
        info.idAttributo = attributes.GetId(bm);
        // The list items are taken along now, because the attributes table closes when this method
        // ends and SyncAttrib needs them to turn codes into ids.
        attributes.GetDataExtra(info.extra);
        infos.append(info);
    }
}

// Writes the current row of rs into the category's attribute values, one value row per mapped
// column, editing the row that exists or adding one. The outside value replaces what was there
// even when it is null: a number attribute then becomes 0 and a text empty. Just the value field
// of the attribute's type is set.
void VCategorieStandardTable::SyncAttrib(long idArchivio, long idCategoria, VdbRecordsetBase &rs,
                                         const QList<SyncAttribInfo> &infos)
{
    VCategorieStandardAttributiValueTable values(GetDatabase());
    values.Open(idArchivio, idCategoria);
    for (const SyncAttribInfo &info : infos) {
        if (values.MoveToAttributo(info.idAttributo)) {
            values.Edit();
        } else {
            values.AddNew();
            values.m_IdCategorieStandardAttributo = info.idAttributo;
        }
        const QVariant v = rs.GetFieldValue(info.column);
        switch (info.tipoDato) {
        case VCategorieStandardAttributiTable::Testo:
            values.m_ValoreTesto = v.toString();
            break;
        case VCategorieStandardAttributiTable::Intero:
            values.m_ValoreIntero = long(v.toLongLong());
            break;
        case VCategorieStandardAttributiTable::Decimale:
            values.m_ValoreDouble = v.toDouble();
            break;
        case VCategorieStandardAttributiTable::Data: {
            // The date goes through a column object of its own, which turns the outside variant
            // into the form m_ValoreDate takes.
            VdbDateColumn date;
            date.Assign(v);
            values.m_ValoreDate = date.GetValue();
            break;
        }
        case VCategorieStandardAttributiTable::Lista:
            // A list attribute stores the id of the item, not the text. With an item of code ROSSO
            // and id 3, the outside value rosso stores 3. A value that matches no item leaves
            // null, which is set first so that an old choice does not survive.
            values.m_ValoreIntero.SetNull();
            for (const auto &item : info.extra.items)
                if (item.code.compare(v.toString(), Qt::CaseInsensitive) == 0) {
                    values.m_ValoreIntero = long(item.id);
                    break;
                }
            break;
        default:
            break;
        }
        values.Update();
    }
}

// Brings the rows of the outside query into this table by code, adding or rewriting categories.
// Categories whose code the query does not return stay as they are; nothing is deleted. The table
// must be open, since FindCodice searches its rows, and with onlyPertinent no category is added.
void VCategorieStandardTable::Sync(long idArchivio, bool onlyPertinent, bool withAttributes, VProgress *progress)
{
    VdbDatabase outside;
    if (!catSyncConnect(outside, progress))
        return;
    try {
        if (progress)
            progress->SetText(catText(kCatMsgSyncQuery));
        VdbRecordsetBase rs(&outside);
        int code = -1, description = -1;
        QList<int> types;
        if (!SyncOpenQuery(rs, QString(), code, description, &types)) {
            VArchiviResource().MessageBoxId(kCatMsgSyncSettings, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
            return;
        }
        QList<SyncAttribInfo> infos;
        if (withAttributes)
            SyncMapAttrib(rs, types, infos);
        VExist pertinent(97);
        // Without an archive the set stays empty, so onlyPertinent would then let no row through.
        // It is loaded once before the loop, and links made meanwhile do not count.
        if (idArchivio && (onlyPertinent || withAttributes))
            LoadPertinenza(idArchivio, pertinent);
        if (progress) {
            progress->SetText(catText(kCatMsgSyncRows));
            progress->SetRange(0, rs.GetRecordCount());
            progress->SetPos(0);
        }
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (progress)
                progress->SetPos(progress->GetPos() + 1);
            const QString codice = rs.GetFieldValue(code).toString();
            // A row without a code could not be matched on the next sync, so it is skipped, though
            // the progress has counted it.
            if (codice.isEmpty())
                continue;
            const VdbBookmark found = FindCodice(codice);
            if (onlyPertinent && (found.IsNull() || !pertinent.IsExist(GetId(found))))
                continue;
            if (found.IsNull()) {
                AddNewLast(0);
                m_Codice = codice;
            } else {
                MoveBookmark(found);
                Edit();
            }
            m_Text.SetValue(VWin1252::Encode(rs.GetFieldValue(description).toString()));
            // Derived from the text just set, so m_Text has to be assigned first.
            m_ViewText = AnalizeDescrizione(m_Text.GetValue());
            SetText();
            const long id = Update();
            // A category added in this run was not in the set when it was loaded, so it comes in
            // without attribute values. They can follow once the archive uses the category.
            if (idArchivio && withAttributes && !infos.isEmpty() && pertinent.IsExist(id))
                SyncAttrib(idArchivio, id, rs, infos);
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    outside.Close();
    // Reached after an exception too: there is no transaction here, so the rows updated before the
    // failure stay changed and the listeners must hear of them.
    s_Sink.SinkAdvise(reinterpret_cast<qintptr>(this));
}

// Refreshes only the attribute values of the given categories and leaves their code and text
// alone. Each category runs its own query for its code, over one connection that serves the whole
// list. The ids are taken as they come: that they are pertinent to the archive is for the caller
// to check.
void VCategorieStandardTable::SyncAttrib(long idArchivio, const QList<long> &ids, VProgress *progress)
{
    VdbDatabase outside;
    if (!catSyncConnect(outside, progress))
        return;
    if (progress) {
        progress->SetText(catText(kCatMsgSyncRows));
        progress->SetRange(1, ids.size());
    }
    try {
        for (long id : ids) {
            // An id without a row is passed over; Move also makes the category current, so that
            // m_Codice below is its own code.
            if (!Move(id))
                continue;
            const QString codice = m_Codice.GetValue();
            VdbRecordsetBase rs(&outside);
            int code = -1, description = -1;
            QList<int> types;
            if (!SyncOpenQuery(rs, codice, code, description, &types)) {
                VArchiviResource().MessageBoxId(kCatMsgSyncSettings, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
                // The settings are the same for each id, so one message is enough and the rest of
                // the list is dropped.
                break;
            }
            if (rs.IsEOF()) {
                // A code the outside database does not know gets a message, keeps its old values,
                // and the next category follows.
                VResourceLanguage::MessageBox(catText(kCatMsgSyncNoRow).arg(codice), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
            } else {
                QList<SyncAttribInfo> infos;
                // Mapped anew for each category, as the recordset and its column types come from a
                // query of its own.
                SyncMapAttrib(rs, types, infos);
                SyncAttrib(idArchivio, id, rs, infos);
            }
            if (progress)
                progress->StepIt();
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    outside.Close();
}

void VCategorieStandardTable::SyncAttrib(long idArchivio, VProgress *progress)
{
    // Without a current row nothing happens, not even the connection. The id is put in the list
    // before the call, because the list version moves the current row itself.
    if (!GetBookmark().IsNull())
        SyncAttrib(idArchivio, QList<long>{m_Id.GetValue()}, progress);
}
