/*
 * Collects the TAG spans from the rich texts of one database, ties each TAG to a row of a separate
 * TAG database, and rewrites the texts on request. Refresh picks the databases, opens the tables,
 * scans each kind of text and records what it finds; FillTags then derives the filtered, sorted
 * list the grids show. Substitute and DelElementsWithoutRef act on those results, so a Refresh
 * must come first. The m_side record supplies the keys, tables and message ids that let the same
 * code serve laws or markers.
 */
#include "VArchiviRiepilogoTags.h"
#include "VArchiviLeggiArchiveDef.h"
#include "VArchiviLeggiDefTable.h"
#include "VArchiviMarcatoriDefTable.h"
#include "VArchiviLeggiTable.h"
#include "VArchiviMarcatoriTable.h"
#include "VArchiviTagSide_p.h"
#include "VSicCantiereTable.h"
#include "VSicGruppiOpTable.h"

#include "VArchiviBancheDati.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "RtfAnalizeText.h"
#include "VEditorDocument.h"
#include "VEditorRtfToText.h"
#include "VEditorText.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VText.h"
#include "VWin1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr int kRiepMsgCheckFailed = 15232;
constexpr int kRiepMsgNoDatabase = 15234;
constexpr int kRiepMsgScanTitle = 15235;
constexpr int kRiepMsgDeleteStatus = 15243;
constexpr int kRiepMsgUnknownType = 15250;

const char *const kRiepCaptionArticoli = "Articoli";
const char *const kRiepCaptionInterventi = "Controlli e interventi";
const char *const kRiepCaptionRequisiti = "Requisiti e prestazioni";
const char *const kRiepCaptionDocumenti[] = {"Documenti (Contenuto)", "Documenti (Intestazione)", "Documenti (Piè pagina)",
                                         "Documenti (Firme)"};
const char *const kRiepCaptionCapitoli = "Capitoli";
const char *const kRiepCaptionOrganigramma = "Organigramma";
const char *const kRiepCaptionCantiere = "Cantiere";
const char *const kRiepCaptionFasi = "Fasi";

QString &riepFolderOverride()
{
    static QString folder;
    return folder;
}

QString riepText(int id)
{
    return VArchiviResource().LoadString(id);
}

// The user stopped a step.
struct riepStopped {};

// Counts one row done and tells whether to go on. Without a progress object the answer is yes, so
// such a scan cannot be stopped; on false the scans throw riepStopped.
bool riepStep(VProgress *progress)
{
    if (progress) {
        progress->SetPos(progress->GetPos() + 1);
        if (progress->CheckCancel())
            return false;
    }
    return true;
}

// The statement for the table as it is: a column it selects that the
// table lacks reads as NULL; empty when one of the columns it needs (the
// keys, the texts) is missing: a module whose table keeps its texts
// elsewhere has no texts of this kind.
QString riepScanSql(const VdbDatabase &database, const char *table, const char *sql, const QList<int> &needed)
{
    QString text = QString::fromLatin1(sql);
    // The 7 used below is the length of "SELECT ". In "SELECT [Id],[IdArchivio],[Text] FROM
    // [Elenco]" the FROM clause begins at 31, so the 24 characters between are split at their
    // commas. A column list must therefore hold plain names, without commas of its own.
    const qsizetype from = text.indexOf(QLatin1String(" FROM "));
    QStringList present = database.TableColumns(QString::fromLatin1(table));
    for (QString &c : present)
        c = c.toLower();
    QStringList columns = text.mid(7, from - 7).split(QLatin1Char(','));
    for (int i = 0; i < columns.size(); ++i) {
        QString name = columns.at(i);
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (present.contains(name.trimmed().toLower()))
            continue;
        if (needed.contains(i))
            return {};
        // NULL keeps the column's place, so the column numbers the callers pass still fit: without
        // Codice the articles' query still has Text at 4.
        columns[i] = QStringLiteral("NULL");
    }
    return text.left(7) + columns.join(QLatin1Char(',')) + text.mid(from);
}

// Whether the table has the column (a display column some modules lack).
bool riepHasColumn(const VdbDatabase &database, const QString &table, const QString &column)
{
    for (const QString &c : database.TableColumns(table))
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One name for the two tables' differently named value type fields, so that the template
// RewriteTree can call it for either.
int riepValueType(VSicGruppiOpTable &table)
{
    return table.m_TipoValore.GetValue();
}

int riepValueType(VSicCantiereTable &table)
{
    return table.m_ValueType.GetValue();
}

// Identifies an element within one TAG, so that a TAG used twice in the same text lists it once.
// Kind 5, archive 12, id 7 and section Articoli give 5|12|7|articoli; the folding makes sections
// that differ just in case count as one.
QString riepElementKey(const VArchiviTagInfo_t &e)
{
    return QStringLiteral("%1|%2|%3|").arg(int(e.kind)).arg(e.idArchivio).arg(e.id) + e.sezione.toCaseFolded();
}

// The next span of the document from the key's position: an opening key
// (compare form open), then the first closing key after it, every other key
// in between belonging to the span. False when there is no further opening
// key or it has no closing key; otherwise key stands on the closing key and
// start and text give where the opening key and the span's text begin.
bool riepNextSpan(const VEditorDocument &document, VEditorKey &key, const QString &open, const QString &close,
                  VEditorPosition &start, VEditorPosition &text)
{
    while (document.FindKey(u'{', u'}', key)) {
        if (KeyTextTransform(key.GetText()) != open) {
            // Keys other than the opening one are passed over, stray closing keys included.
            key.Skip();
            continue;
        }
        start = key.GetStart();
        text = key.GetEnd();
        key.Skip();
        while (document.FindKey(u'{', u'}', key)) {
            if (KeyTextTransform(key.GetText()) == close)
                return true;
            // Another opening key met here does not start a new span; it stays inside the current
            // one.
            key.Skip();
        }
        return false;
    }
    return false;
}

} // namespace

VArchiviRiepilogoTags::VArchiviRiepilogoTags(const VArchiviTagSide_p &side, VdbDatabase *database) : m_side(side)
{
    m_tagFilter.SetCase(0);
    m_sostFilter.SetCase(0);
    // A database other than the current one picks the entry of its data bank.
    VdbDatabase *current = VArchiviGetCurDatabase(0);
    // With no database given, or with the current one, the choice keeps its default. Otherwise
    // data bank 0 becomes choice 1 and data bank 1 choice 2, the numbers Refresh turns back; a
    // database that is neither leaves the default too.
    if (database && current && !database->IsSame(*current)) {
        for (int b = 0; b < 2; ++b) {
            VdbDatabase *bank = VArchiviGetBancaDatiDatabase(static_cast<unsigned char>(b));
            if (bank && bank->IsSame(*database)) {
                m_nChoice = b + 1;
                break;
            }
        }
    }
}

VArchiviRiepilogoTags::~VArchiviRiepilogoTags()
{
    m_pGruppiOp.reset();
    m_pCantiere.reset();
    m_pTable.reset();
    m_pDefTable.reset();
    m_pCatalogue.reset();
    if (m_pTagDatabase)
        m_pTagDatabase->Close();
}

QString VArchiviRiepilogoTags::GetDatabaseFolder()
{
    if (!riepFolderOverride().isEmpty())
        return riepFolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void VArchiviRiepilogoTags::SetDatabaseFolder(const QString &folder)
{
    riepFolderOverride() = folder;
}

QString VArchiviRiepilogoTags::GetDatabasePath() const
{
    const QString folder = GetDatabaseFolder();
    // Without a folder there is no path, and InitDatabase then does nothing.
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QString::fromLatin1(m_side.file) + QLatin1Char('.')
                                 + QLatin1String(VdbConnectionString::s_lpszMSJetExtension));
}

// Texts can be changed in the current database alone (choice 0), not in a data bank. The test
// looks at the database the last Refresh picked.
bool VArchiviRiepilogoTags::IsChangeEnabled() const
{
    return m_nChoice == 0 && m_pDatabase && m_pDatabase->IsOpen() && !m_pDatabase->IsReadOnly();
}

// False as well after a failed structure check, which closes the TAG database but keeps the
// object.
bool VArchiviRiepilogoTags::IsDatabaseValid() const
{
    return m_pTagDatabase && m_pTagDatabase->IsOpen();
}

// Opens the TAG database, or creates the file and its folder when there is none, then has its
// structure checked for this side. m_pTagDatabase ends in one of three states: open, closed after
// a failed check, or null when it could not be opened or created. Refresh calls this again just
// for null, so a failed check is reported once per summary while a file that would not open is
// tried again.
void VArchiviRiepilogoTags::InitDatabase()
{
    const QString path = GetDatabasePath();
    if (path.isEmpty())
        return;
    const auto check = m_side.table == VArchiviTagSide_p::Leggi().table ? VArchiviLeggiDatabaseCheck
                                                                        : VArchiviMarcatoriDatabaseCheck;
    try {
        m_pTagDatabase.reset();
        VdbConnectionString cs;
        cs.SetProviderMSJet();
        cs.SetDataSource(path);
        if (QFileInfo::exists(path)) {
            // An existing file that cannot be opened stays as it is: the
            // summary then works without it rather than lose its rows.
            auto db = std::make_unique<VdbDatabase>();
            db->SetName(cs.GetText());
            try {
                db->Open(cs.GetText(), VdbDatabase::flagNoCheck);
                m_pTagDatabase = std::move(db);
            } catch (const VException &e) {
                e.ReportError();
            }
        } else {
            QDir().mkpath(QFileInfo(path).absolutePath());
            auto db = std::make_unique<VdbDatabase>();
            db->SetName(cs.GetText());
            try {
                db->Create(cs.GetText(), VdbDatabase::flagNoCheck);
                m_pTagDatabase = std::move(db);
            } catch (const VException &) {
            }
        }
        if (m_pTagDatabase) {
            if (VdbDatabaseCheck(m_pTagDatabase.get(), check) == 0) {
                VArchiviResource().MessageBoxId(kRiepMsgCheckFailed, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
                m_pTagDatabase->Close();
            }
        } else if (!QFileInfo::exists(path)) {
            VArchiviResource().MessageBoxId(kRiepMsgNoDatabase, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        }
    } catch (const VException &e) {
        e.ReportError();
        m_pTagDatabase.reset();
    }
}

QString VArchiviRiepilogoTags::GetTAG(const VArchiviTagInfos_t &entry) const
{
    return m_pTable ? m_pTable->GetBufferedTAG(entry.bookmark) : QString();
}

QString VArchiviRiepilogoTags::GetSubstitution(const VArchiviTagInfos_t &entry) const
{
    if (!m_pTable || !m_pDefTable || !m_pDefTable->IsOpen())
        return {};
    // Two steps: the TAG row holds the id of a definition, and the definition table holds its
    // text.
    return m_pDefTable->GetBufferedDaSost(m_pTable->GetBufferedIdDaSost(entry.bookmark));
}

int VArchiviRiepilogoTags::GetAbrogato(const VArchiviTagInfos_t &entry) const
{
    return m_pTable ? m_pTable->GetBufferedFlag(entry.bookmark) : 0;
}

// Adds one element to a TAG's entry. A TAG already met in this scan gets the element unless its
// key is there; a new one is matched to its table row, or gets a row of its own, and opens an
// entry. m_found, m_foundKeys and the positions in m_foundIndex run in parallel and must grow
// together.
void VArchiviRiepilogoTags::Record(const QString &tag, const VArchiviTagInfo_t &element)
{
    const auto found = m_foundIndex.constFind(tag);
    if (found != m_foundIndex.cend()) {
        const int index = found.value();
        const QString key = riepElementKey(element);
        QSet<QString> &keys = m_foundKeys[index];
        if (!keys.contains(key)) {
            keys.insert(key);
            m_found[index].elements.append(element);
        }
        return;
    }
    VdbBookmark bm = m_tableIndex.value(tag);
    // The TAG has no row yet. Indexing the new bookmark keeps a later lookup from adding a second
    // row.
    if (bm.IsNull()) {
        m_pTable->AddNewLast(0);
        m_pTable->m_TAG = tag;
        const long id = m_pTable->Update();
        bm = m_pTable->GetBookmark(id);
        m_tableIndex.insert(tag, bm);
    }
    VArchiviTagInfos_t entry;
    entry.bookmark = bm;
    entry.rowId = m_pTable->GetId(bm);
    entry.elements.append(element);
    // The size is taken before the append, so it is the position the entry is about to get.
    m_foundIndex.insert(tag, int(m_found.size()));
    m_found.append(entry);
    m_foundKeys.append(QSet<QString>{riepElementKey(element)});
}

void VArchiviRiepilogoTags::AnalizeInDocument(const VEditorDocument &document, long idArchivio, long id,
                                              const QString &sezione, int kind)
{
    if (document.IsEmpty())
        return;
    const QString open = QString::fromLatin1(m_side.openKey);
    const QString close = QString::fromLatin1(m_side.closeKey);
    const VArchiviTagInfo_t element{idArchivio, id, sezione, static_cast<unsigned char>(kind)};
    VEditorKey key;
    VEditorPosition start, from;
    // The TAG is the text between the two keys, neither folded nor trimmed, so a difference in
    // case makes another TAG. An empty span is not recorded.
    while (riepNextSpan(document, key, open, close, start, from)) {
        const QString tag = document.GetText(from, key.GetStart());
        key.Skip();
        if (!tag.isEmpty())
            Record(tag, element);
    }
}

void VArchiviRiepilogoTags::AnalizeInDocument(const QByteArray &rtf, long idArchivio, long id, const QString &sezione,
                                              int kind)
{
    if (rtf.isEmpty())
        return;
    VEditorDocument document;
    document.Load(rtf);
    AnalizeInDocument(document, idArchivio, id, sezione, kind);
}

// Runs one query and analyses the listed text columns of each row, with the caption as the
// section. idColumn, archiveColumn and the numbers in texts are positions in the select list. A
// cancel throws riepStopped; a VException on a row ends the scan, except for KindCapitolati.
void VArchiviRiepilogoTags::ScanQuery(int kind, const char *table, const char *sql, int idColumn, int archiveColumn,
                                      const QList<std::pair<int, QString>> &texts, int title, int status,
                                      VProgress *progress)
{
    if (!m_pDatabase->TableExists(QString::fromLatin1(table)))
        return; // a database without the module's table has none of its texts
    // The ids and the texts must exist in the table; the other columns may be replaced by NULL.
    QList<int> needed{idColumn, archiveColumn};
    for (const auto &text : texts)
        needed << text.first;
    const QString statement = riepScanSql(*m_pDatabase, table, sql, needed);
    if (statement.isEmpty())
        return;
    if (progress) {
        progress->SetTitle(riepText(title));
        progress->SetText(riepText(status));
        progress->SetPos(0);
    }
    QSqlQuery q = m_pDatabase->Query(statement);
    while (q.next()) {
        const long archive = long(q.value(archiveColumn).toLongLong());
        const long id = long(q.value(idColumn).toLongLong());
        try {
            for (const auto &[column, caption] : texts) {
                const QVariant v = q.value(column);
                if (!v.isNull())
                    AnalizeInDocument(v.toByteArray(), archive, id, caption, kind);
            }
        } catch (const VException &e) {
            // One unreadable row of the specification articles leaves the
            // others to scan; the list is incomplete all the same.
            if (kind != KindCapitolati)
                throw;
            e.ReportError();
            m_bComplete = false;
        }
        if (!riepStep(progress))
            throw riepStopped();
    }
}

// Scans a table held as a tree, for either of the two table types. The table is left open
// afterwards: TreeItemText and RewriteTree do nothing with a closed one.
template <typename Table>
void VArchiviRiepilogoTags::ScanTree(Table &table, int kind, const QString &sezione, int status, VProgress *progress)
{
    if (!m_pDatabase->TableExists(table.GetOpenTable()))
        return;
    if (progress) {
        progress->SetTitle(riepText(15533));
        progress->SetText(riepText(status));
        progress->SetPos(0);
    }
    // The object is kept from one Refresh to the next while the chosen database may change, so it
    // is pointed at the present choice before opening.
    table.SetDatabase(m_pDatabase);
    table.Open(0);
    for (VdbBookmark bm = table.VdbRecordset::GetFirst(); !bm.IsNull(); bm = table.GetNextInOrder(bm)) {
        auto *item = table.Get(bm);
        // A node is read if the lowest bit of its flags is set and its value type is 0 or 6, the
        // two that the branches below fetch.
        if (item && (item->m_nFlags & 1) && (item->m_nTipoValore == 0 || item->m_nTipoValore == 6)) {
            // The values and m_IdArchivio are read from the table's current row, so it has to
            // stand on this node first.
            table.MoveBookmark(bm);
            QByteArray document;
            if (item->m_nTipoValore == 0) {
                VSicValueRtf value;
                table.GetValueRtf(value);
                document = value.document;
            } else {
                VSicValueRecord value;
                table.GetValueRecord(value);
                document = value.document;
            }
            AnalizeInDocument(document, table.m_IdArchivio.GetValue(), table.GetId(bm), sezione, kind);
        }
        if (!riepStep(progress))
            throw riepStopped();
    }
}

// Rebuilds the summary from the database: opens the catalogue and the TAG tables, runs the scans
// and fills the shown list. A scan that fails or is stopped does not prevent the others, but it
// leaves m_bComplete false, and DelElementsWithoutRef then refuses to delete.
void VArchiviRiepilogoTags::Refresh(VProgress *progress)
{
    // The old results go first: their bookmarks belong to a table that is replaced below, and the
    // early return must not leave them on show.
    m_found.clear();
    m_foundIndex.clear();
    m_foundKeys.clear();
    m_tableIndex.clear();
    m_shown.clear();
    m_bComplete = false;

    m_pDatabase = m_nChoice == 0 ? VArchiviGetCurDatabase(0)
                                 : VArchiviGetBancaDatiDatabase(static_cast<unsigned char>(m_nChoice - 1));
    if (!m_pDatabase || !m_pDatabase->IsOpen()) {
        // A null m_pDatabase makes IsChangeEnabled say no and the text lookups return empty
        // strings.
        m_pDatabase = nullptr;
        FillTags();
        return;
    }
    // Losing the catalogue does not end the refresh: the scans still run, but type names stay
    // empty and no element passes an applied filter.
    try {
        m_pCatalogue.reset();
        m_pCatalogue = std::make_unique<VArchiviTable>(m_pDatabase);
        m_pCatalogue->Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
    } catch (const VException &e) {
        e.ReportError();
        m_pCatalogue.reset();
    }
    if (!m_pTagDatabase)
        InitDatabase();

    bool scanned = false;
    if (IsDatabaseValid()) {
        bool complete = true;
        try {
            const bool laws = m_side.flagColumn != nullptr;
            m_pTable.reset(laws ? static_cast<VArchiviTagTable *>(new VArchiviLeggiTable(m_pTagDatabase.get()))
                                : new VArchiviMarcatoriTable(m_pTagDatabase.get()));
            m_pDefTable.reset(laws ? new VArchiviLeggiDefTable(m_pTagDatabase.get())
                                   : new VArchiviMarcatoriDefTable(m_pTagDatabase.get()));
            if (progress) {
                progress->SetTitle(riepText(kRiepMsgScanTitle));
                progress->SetText(riepText(m_side.scanStatus));
            }
            m_pTable->Open(1);
            m_pDefTable->Open(1);
            // Maps each TAG to its first row; a later row with the same TAG is not indexed.
            for (VdbBookmark bm = m_pTable->GetFirst(); !bm.IsNull(); bm = m_pTable->GetNext(bm)) {
                const QString tag = m_pTable->GetBufferedTAG(bm);
                if (!m_tableIndex.contains(tag))
                    m_tableIndex.insert(tag, bm);
            }
            // Set before the scans because ScanQuery clears it for an unreadable article without
            // ending the scan.
            m_bComplete = true;
            // New TAG rows of one scan are written together.
            VdbTransaction rows(m_pTagDatabase.get());
            // Keeps one scan's stop or error from reaching the next. After a cancel the following
            // scans therefore still start, and the commit below still happens.
            const auto run = [&](auto &&scan) {
                try {
                    scan();
                } catch (const riepStopped &) {
                    complete = false;
                } catch (const VException &e) {
                    e.ReportError();
                    complete = false;
                }
            };
            run([&] {
                // Here the archive id is selected first and the row id second, hence 1, 0 where
                // the other queries pass 0, 1.
                ScanQuery(KindCapitolati, "CapitolatiArticoli",
                          "SELECT [IdArchivio],[Id],[Codice],[ViewText],[Text] FROM [CapitolatiArticoli]", 1, 0,
                          {{4, QString::fromUtf8(kRiepCaptionArticoli)}}, 15237, 15238, progress);
            });
            run([&] {
                ScanQuery(KindManutInterventi, "ManutUTInterventi",
                          "SELECT [IdUTInterventi],[IdArchivio],[Norme],[ViewNorme],[Codice],[ViewDescrizione] "
                          "FROM [ManutUTInterventi] WHERE [Norme] IS NOT NULL  ORDER BY [IdArchivio]",
                          0, 1, {{2, QString::fromUtf8(kRiepCaptionInterventi)}}, 15527, 15526, progress);
            });
            run([&] {
                ScanQuery(KindManutRequisiti, "ManutUTRequisiti",
                          "SELECT [IdUTRequisiti],[IdArchivio],[Norme],[ViewNorme],[ViewDescrizione] "
                          "FROM [ManutUTRequisiti] WHERE [Norme] IS NOT NULL ORDER BY [IdArchivio]",
                          0, 1, {{2, QString::fromUtf8(kRiepCaptionRequisiti)}}, 15527, 15528, progress);
            });
            run([&] {
                ScanQuery(KindDocumenti, "Documenti",
                          "SELECT [Id],[IdArchivio],[Text],[TextHead],[TextFoot],[TextSign] FROM [Documenti] "
                          "WHERE ([Text] IS NOT NULL)OR([TextHead] IS NOT NULL)OR([TextFoot] IS NOT NULL)"
                          "OR([TextSign] IS NOT NULL) ORDER BY [IdArchivio]",
                          0, 1,
                          {{2, QString::fromUtf8(kRiepCaptionDocumenti[0])},
                           {3, QString::fromUtf8(kRiepCaptionDocumenti[1])},
                           {4, QString::fromUtf8(kRiepCaptionDocumenti[2])},
                           {5, QString::fromUtf8(kRiepCaptionDocumenti[3])}},
                          15529, 15530, progress);
            });
            run([&] {
                ScanQuery(KindElenco, "Elenco",
                          "SELECT [Id],[IdArchivio],[Text] FROM [Elenco] WHERE ([Text] IS NOT NULL) ORDER BY [IdArchivio]",
                          0, 1, {{2, QString::fromUtf8(kRiepCaptionArticoli)}}, 15131, 15531, progress);
            });
            run([&] {
                ScanQuery(KindElencoCapitoli, "ElencoCapitoli",
                          "SELECT [Id],[IdArchivio],[Text] FROM [ElencoCapitoli] WHERE ([Text] IS NOT NULL) "
                          "ORDER BY [IdArchivio]",
                          0, 1, {{2, QString::fromUtf8(kRiepCaptionCapitoli)}}, 15131, 15532, progress);
            });
            run([&] {
                // Kept after the scan, since the tree serves the later item texts and rewrites; a
                // failed Substitute drops it and it is made anew here.
                if (!m_pGruppiOp)
                    m_pGruppiOp = std::make_unique<VSicGruppiOpTable>(m_pDatabase);
                ScanTree(*m_pGruppiOp, KindSicGruppiOp, QString::fromUtf8(kRiepCaptionOrganigramma), 15534, progress);
            });
            run([&] {
                if (!m_pCantiere)
                    m_pCantiere = std::make_unique<VSicCantiereTable>(m_pDatabase);
                ScanTree(*m_pCantiere, KindSicCantiere, QString::fromUtf8(kRiepCaptionCantiere), 15535, progress);
            });
            run([&] {
                ScanQuery(KindSicFasi, "SicurezzaFasi",
                          "SELECT [Id],[IdArchivio],[Text] FROM [SicurezzaFasi] WHERE ([Text] IS NOT NULL) "
                          "ORDER BY [IdArchivio]",
                          0, 1, {{2, QString::fromUtf8(kRiepCaptionFasi)}}, 15533, 15536, progress);
            });
            // Rows for TAGs met before a stop or an error are kept as well.
            rows.CommitTrans();
            scanned = true;
        } catch (const VException &e) {
            e.ReportError();
            complete = false;
        }
        // All three must hold: no unreadable article, no failed or stopped scan, and the commit
        // reached.
        m_bComplete = m_bComplete && complete && scanned;
    }
    // FillTags filters by a section's position in this list, so the list comes first.
    BuildSections();
    FillTags();
    // The laws database serves every job and data bank of the installation:
    // a row this database's texts do not name may well be another's, with
    // its note, repealed flag and substitution. Only the user's own delete
    // (asked) removes rows.
}

void VArchiviRiepilogoTags::BuildSections()
{
    m_sections.clear();
    for (const VArchiviTagInfos_t &entry : std::as_const(m_found))
        for (const VArchiviTagInfo_t &e : entry.elements)
            if (!m_sections.contains(e.sezione))
                m_sections.append(e.sezione);
}

// Deletes the TAG rows that no scanned text names. It needs a complete scan, since a text that was
// not read might use one of them. With rows 1, 2 and 3 in the table and 1 and 3 found, row 2 goes.
// A second row with the same TAG goes too, because the found entry refers to the first.
int VArchiviRiepilogoTags::DelElementsWithoutRef(VProgress *progress)
{
    if (!m_bComplete || !m_pTable || !m_pTable->IsOpen())
        return 0;
    QSet<long> referenced;
    for (const VArchiviTagInfos_t &entry : std::as_const(m_found))
        referenced.insert(entry.rowId);
    // Ids are gathered first and deleted later, so that the walk does not run over rows vanishing
    // under it.
    QList<long> unreferenced;
    for (VdbBookmark bm = m_pTable->GetFirst(); !bm.IsNull(); bm = m_pTable->GetNext(bm))
        if (!referenced.contains(m_pTable->GetId(bm)))
            unreferenced.append(m_pTable->GetId(bm));
    if (progress) {
        progress->SetTitle(riepText(m_side.deleteTitle));
        progress->SetText(riepText(kRiepMsgDeleteStatus));
        progress->SetRange(0, unreferenced.size());
        progress->SetPos(0);
    }
    int deleted = 0;
    // A cancel keeps the deletions already made; a row that cannot be deleted is reported and the
    // next one tried.
    for (long id : std::as_const(unreferenced)) {
        if (progress && progress->CheckCancel())
            break;
        try {
            if (m_pTable->Move(id) && m_pTable->Delete())
                ++deleted;
        } catch (const VException &e) {
            e.ReportError();
        }
        if (progress)
            progress->SetPos(progress->GetPos() + 1);
    }
    // The index still holds bookmarks of deleted rows, which Record would otherwise take for live
    // ones.
    m_tableIndex.clear();
    for (VdbBookmark bm = m_pTable->GetFirst(); !bm.IsNull(); bm = m_pTable->GetNext(bm)) {
        const QString tag = m_pTable->GetBufferedTAG(bm);
        if (!m_tableIndex.contains(tag))
            m_tableIndex.insert(tag, bm);
    }
    return deleted;
}

void VArchiviRiepilogoTags::ResetFilters()
{
    m_tagFilter.Reset();
    m_sostFilter.Reset();
    m_repealedFilter.Reset();
    m_typeFilter.Reset();
    m_archiveFilter.Reset();
    m_sectionFilter.Reset();
}

// Puts the element through the type, archive and section filters, each of which can clear match.
// An element whose archive the catalogue does not have fails at once, even with no filter set.
bool VArchiviRiepilogoTags::ElementPasses(const VArchiviTagInfo_t &element) const
{
    auto *item = m_pCatalogue ? m_pCatalogue->Get(element.idArchivio) : nullptr;
    if (!item)
        return false;
    int match = 1;
    m_typeFilter.Select(match, qint32(item->m_nType));
    m_archiveFilter.Select(match, qint32(item->GetId()));
    // An unlisted section gets the number one past the end, which LoadSectionFilter gives to no
    // choice: with four sections it is 4, while the choices are 0 to 3.
    const qsizetype position = m_sections.indexOf(element.sezione);
    m_sectionFilter.Select(match, qint32(position < 0 ? m_sections.size() : position));
    return match != 0;
}

// Derives m_shown from m_found, which stays whole so that relaxing a filter needs no new scan.
// Without a filter the entries are taken as they are. With one, an entry keeps the elements that
// pass, and must itself pass the TAG, substitution and, for laws, repealed filters: of three
// elements in two sections, a section filter may leave one.
void VArchiviRiepilogoTags::FillTags()
{
    m_shown.clear();
    const bool laws = m_side.flagColumn != nullptr;
    const bool applied = m_tagFilter.IsApplied() || m_sostFilter.IsApplied() || (laws && m_repealedFilter.IsApplied())
        || m_typeFilter.IsApplied() || m_archiveFilter.IsApplied() || m_sectionFilter.IsApplied();
    QList<VArchiviTagInfos_t> chosen;
    for (const VArchiviTagInfos_t &entry : std::as_const(m_found)) {
        if (!applied) {
            chosen.append(entry);
            continue;
        }
        VArchiviTagInfos_t reduced = entry;
        reduced.elements.clear();
        for (const VArchiviTagInfo_t &e : entry.elements)
            if (ElementPasses(e))
                reduced.elements.append(e);
        // A TAG with no element left is dropped, even when its own text matches.
        if (reduced.elements.isEmpty())
            continue;
        int match = 1;
        m_tagFilter.Select(match, GetTAG(entry));
        m_sostFilter.Select(match, GetSubstitution(entry));
        if (laws)
            m_repealedFilter.Select(match, GetAbrogato(entry));
        if (match)
            chosen.append(reduced);
    }
    // Ascending byte order of the TAGs; a TAG equal to earlier ones goes
    // before them, as inserting at the lower bound does.
    QList<std::pair<QByteArray, int>> keys;
    keys.reserve(chosen.size());
    for (int i = 0; i < chosen.size(); ++i)
        keys.append({VWin1252::Encode(GetTAG(chosen.at(i))), i});
    // With equal bytes the larger index sorts first: entries 0 and 2 come out as 2, 0.
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        const int c = qstrcmp(a.first, b.first);
        return c != 0 ? c < 0 : a.second > b.second;
    });
    for (const auto &k : std::as_const(keys))
        m_shown.append(chosen.at(k.second));
}

// Drops the keys, braces included, turns each tab into three spaces and limits the result to 255.
QString VArchiviRiepilogoTags::AnalizeDescrizione(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'{') {
            // A key ends at the first closing brace, so "{a{b}c" leaves "c". An opening brace with
            // no closing one after it is ordinary text and stays.
            const qsizetype end = text.indexOf(u'}', i + 1);
            if (end >= 0) {
                i = end;
                continue;
            }
        }
        out += text.at(i);
    }
    out.replace(QLatin1Char('\t'), QStringLiteral("   "));
    return VLimitString(out, 255);
}

// Replaces the spans whose text equals oldText, case included, by a span around newText. An empty
// newText takes out the whole span for a side with removeEmptySpans; for another side it leaves
// the opening and closing text with nothing between.
void VArchiviRiepilogoTags::Replace(const VArchiviTagSide_p &side, VEditorDocument &document, const QString &oldText,
                                    const QString &newText)
{
    const QString open = QString::fromLatin1(side.openKey);
    const QString close = QString::fromLatin1(side.closeKey);
    const QString openText = QString::fromLatin1(side.openText);
    const QString replacement = newText.isEmpty() && side.removeEmptySpans
        ? QString()
        : openText + newText + QString::fromLatin1(side.closeText);
    VEditorKey key;
    VEditorPosition start, from;
    while (riepNextSpan(document, key, open, close, start, from)) {
        const QString tag = document.GetText(from, key.GetStart());
        if (tag.isEmpty() || tag != oldText) {
            // On a miss the closing key is passed, so that the search goes on behind the span.
            key.Skip();
            continue;
        }
        document.Remove(start, key.GetEnd());
        if (!replacement.isEmpty())
            document.Insert(start, replacement);
        // Go on after the inserted opening key: the new text is not a span
        // to examine again.
        key.SetPosition(replacement.isEmpty() ? start
                                              : VEditorPosition{start.paragraph, start.offset + int(openText.size())});
    }
}

// Rewrites one text column by reading, replacing and saving the whole document, and keeps the
// plain text column beside it in step. Read errors leave the row alone; errors of the updates
// travel up to Substitute, which rolls back. Table and column names go into the statement as text,
// so they must be fixed names such as Rewrite passes; the values are bound.
void VArchiviRiepilogoTags::RewriteColumn(const VArchiviTagInfo_t &element, const QString &table,
                                          const QString &textColumn, const QString &viewColumn,
                                          const QString &idColumn, const QString &oldText, const QString &newText)
{
    QByteArray rtf;
    try {
        if (!m_pDatabase->TableExists(table)
            || !m_pDatabase->Lookup(rtf, QLatin1Char('[') + textColumn + QLatin1Char(']'), QLatin1Char('[') + table + QLatin1Char(']'),
                                    QLatin1Char('[') + idColumn + QStringLiteral("]=?"), {qlonglong(element.id)}))
            return;
    } catch (const VException &) {
        return; // a row that cannot be read is left alone
    }
    if (rtf.isNull())
        return;
    VEditorDocument document;
    document.Load(rtf);
    Replace(m_side, document, oldText, newText);
    const QByteArray saved = document.Save();
    // Without a view column, either not passed or not in the table, the text is stored alone.
    if (viewColumn.isEmpty() || !riepHasColumn(*m_pDatabase, table, viewColumn)) {
        m_pDatabase->Execute(QStringLiteral("UPDATE [%1] SET [%2]=? WHERE [%3]=?").arg(table, textColumn, idColumn),
                             {saved, qlonglong(element.id)});
        return;
    }
    QString view;
    // This kind builds its preview from a shortened copy; the full text in saved is still what
    // gets stored.
    if (element.kind == KindSicFasi) {
        VEditorDocument shortText;
        shortText.Load(saved);
        RtfAnalizeTextBreve(shortText, 1, 0);
        QString plain;
        shortText.WriteText(plain, -1, VEditorDocument::TextLines);
        view = VLimitString(AnalizeDescrizione(plain), 255);
    } else {
        view = AnalizeDescrizione(VEditorRtfToText(saved, 255, 1));
    }
    m_pDatabase->Execute(QStringLiteral("UPDATE [%1] SET [%2]=?,[%3]=? WHERE [%4]=?").arg(table, textColumn, viewColumn, idColumn),
                         {saved, view, qlonglong(element.id)});
}

// Rewrites a node's document through the table object rather than by a statement of its own, so
// the open tree and the row are changed together.
template <typename Table>
void VArchiviRiepilogoTags::RewriteTree(Table &table, const VArchiviTagInfo_t &element, const QString &oldText,
                                        const QString &newText, bool cantiere)
{
    if (!table.IsOpen() || !table.Move(element.id))
        return;
    // The value type may have changed since the scan: the stored row decides.
    table.Resync();
    // Nothing to write if the row has gone since the scan.
    if (table.GetBookmark().IsNull())
        return;
    const int type = riepValueType(table);
    if (type == 0) {
        VSicValueRtf value;
        table.GetValueRtf(value);
        VEditorDocument document;
        document.Load(value.document);
        Replace(m_side, document, oldText, newText);
        value.document = document.Save();
        table.Edit();
        table.SetValueRtf(value);
        table.Update();
    } else if (type == 6 || (cantiere && type == 16)) {
        VSicValueRecord value;
        if (!table.GetValueRecord(value))
            return;
        VEditorDocument document;
        document.Load(value.document);
        Replace(m_side, document, oldText, newText);
        value.document = document.Save();
        table.Edit();
        table.SetValueRecord(value);
        table.Update();
    }
}

// Leads from the element's kind to the table, text column and id column it was scanned from; the
// names must match those in Refresh.
void VArchiviRiepilogoTags::Rewrite(const VArchiviTagInfo_t &element, const QString &oldText, const QString &newText)
{
    switch (element.kind) {
    case KindCapitolati:
        RewriteColumn(element, QStringLiteral("CapitolatiArticoli"), QStringLiteral("Text"), QStringLiteral("ViewText"),
                      QStringLiteral("Id"), oldText, newText);
        break;
    case KindManutInterventi:
        RewriteColumn(element, QStringLiteral("ManutUTInterventi"), QStringLiteral("Norme"), QStringLiteral("ViewNorme"),
                      QStringLiteral("IdUTInterventi"), oldText, newText);
        break;
    case KindManutRequisiti:
        RewriteColumn(element, QStringLiteral("ManutUTRequisiti"), QStringLiteral("Norme"), QStringLiteral("ViewNorme"),
                      QStringLiteral("IdUTRequisiti"), oldText, newText);
        break;
    case KindDocumenti: {
        // The four texts of a document share one table, and the section caption recorded by the
        // scan tells them apart. No match means the Text column, for which no view column is
        // passed.
        QString textColumn = QStringLiteral("Text"), viewColumn;
        if (element.sezione.contains(QString::fromUtf8(kRiepCaptionDocumenti[1]))) {
            textColumn = QStringLiteral("TextHead");
            viewColumn = QStringLiteral("ViewHead");
        } else if (element.sezione.contains(QString::fromUtf8(kRiepCaptionDocumenti[2]))) {
            textColumn = QStringLiteral("TextFoot");
            viewColumn = QStringLiteral("ViewFoot");
        } else if (element.sezione.contains(QString::fromUtf8(kRiepCaptionDocumenti[3]))) {
            textColumn = QStringLiteral("TextSign");
            viewColumn = QStringLiteral("ViewSign");
        }
        RewriteColumn(element, QStringLiteral("Documenti"), textColumn, viewColumn, QStringLiteral("Id"), oldText, newText);
        break;
    }
    case KindElenco:
        RewriteColumn(element, QStringLiteral("Elenco"), QStringLiteral("Text"), QStringLiteral("ViewText"),
                      QStringLiteral("Id"), oldText, newText);
        break;
    case KindElencoCapitoli:
        RewriteColumn(element, QStringLiteral("ElencoCapitoli"), QStringLiteral("Text"), QStringLiteral("ViewText"),
                      QStringLiteral("Id"), oldText, newText);
        break;
    case KindSicGruppiOp:
        if (m_pGruppiOp)
            RewriteTree(*m_pGruppiOp, element, oldText, newText, false);
        break;
    case KindSicCantiere:
        if (m_pCantiere)
            RewriteTree(*m_pCantiere, element, oldText, newText, true);
        break;
    case KindSicFasi:
        RewriteColumn(element, QStringLiteral("SicurezzaFasi"), QStringLiteral("Text"), QStringLiteral("ViewText"),
                      QStringLiteral("Id"), oldText, newText);
        break;
    default:
        break;
    }
}

// Applies the shown entries to the texts inside one transaction, which is rolled back on an error,
// then scans afresh. The result counts the elements handed to Rewrite, not spans: one entry with
// three elements and one without a substitution give 3. It is -1 after a failure and 0 when
// changes are not allowed.
int VArchiviRiepilogoTags::Substitute(bool remove, VProgress *progress)
{
    if (!IsChangeEnabled() || !m_pTable)
        return 0;
    const bool checkElements = m_side.removeEmptySpans; // markers test the element filters again
    int rewritten = 0;
    bool failed = false;
    {
        VdbTransaction transaction(m_pDatabase);
        try {
            if (progress)
                progress->SetRange(0, m_shown.size());
            for (const VArchiviTagInfos_t &entry : std::as_const(m_shown)) {
                QString newText;
                // Removing passes an empty text for each entry; replacing skips those without a
                // substitution, which would otherwise lose their text.
                if (!remove) {
                    newText = GetSubstitution(entry);
                    if (newText.isEmpty())
                        continue;
                }
                const QString oldText = GetTAG(entry);
                for (const VArchiviTagInfo_t &element : entry.elements) {
                    if (checkElements && !ElementPasses(element))
                        continue;
                    Rewrite(element, oldText, newText);
                    ++rewritten;
                }
                if (progress)
                    progress->SetPos(progress->GetPos() + 1);
            }
            transaction.CommitTrans();
        } catch (const VException &e) {
            transaction.RollbackTrans();
            e.ReportError();
            failed = true;
        }
    }
    if (failed) {
        // The trees in memory follow the rolled-back rows again.
        m_pGruppiOp.reset();
        m_pCantiere.reset();
    }
    if (checkElements)
        ResetFilters();
    // Refresh clears m_shown, so it has to wait until the loop over it has ended.
    Refresh(progress);
    return failed ? -1 : rewritten;
}

bool VArchiviRiepilogoTags::IsLaws() const
{
    // A side with a flag column is taken for the laws; the markers side has none.
    return m_side.flagColumn != nullptr;
}

// Empty for an archive not in the catalogue; a type that Find does not know gets the unknown-type
// text.
QString VArchiviRiepilogoTags::GetArchiveTypeName(long idArchivio) const
{
    auto *item = m_pCatalogue ? m_pCatalogue->Get(idArchivio) : nullptr;
    if (!item)
        return {};
    if (VArchiviCreate *type = VArchiviCreate::Find(int(item->m_nType)))
        return type->GetName();
    return riepText(kRiepMsgUnknownType);
}

// Joins code and text into one label: "A1" and "Scavo" give "A1 - Scavo", and if either is empty
// the separator is left out. A column the table lacks is selected as NULL and reads as empty, so
// positions 0 and 1 still hold.
QString VArchiviRiepilogoTags::RowText(const char *table, const char *idColumn, long id, bool withCode) const
{
    if (!m_pDatabase || !m_pDatabase->TableExists(QString::fromLatin1(table)))
        return {};
    try {
        const QString name = QString::fromLatin1(table);
        const auto column = [&](const char *c) {
            return riepHasColumn(*m_pDatabase, name, QString::fromLatin1(c)) ? QStringLiteral("[%1]").arg(QLatin1String(c))
                                                                            : QStringLiteral("NULL");
        };
        QSqlQuery q = m_pDatabase->Query(QStringLiteral("SELECT %1,%2 FROM [%3] WHERE [%4]=?")
                                             .arg(column("Codice"), column("ViewText"), name, QLatin1String(idColumn)),
                                         {qlonglong(id)});
        if (!q.next())
            return {};
        const QString code = withCode ? q.value(0).toString() : QString();
        const QString text = q.value(1).toString();
        return code + (!code.isEmpty() && !text.isEmpty() ? QStringLiteral(" - ") : QString()) + text;
    } catch (const VException &) {
        return {};
    }
}

template <typename Table>
QString VArchiviRiepilogoTags::TreeItemText(Table *table, long id) const
{
    if (!table || !table->IsOpen())
        return {};
    auto *item = table->Get(id);
    // A sub-item stands for the node above it: the nearest node of value
    // type 255 gives way to its parent.
    for (auto *a = item; a; a = a->GetParent()) {
        if (a->m_nTipoValore == 255) {
            // A type 255 node at the top has no parent, and the text is then empty.
            item = a->GetParent();
            break;
        }
    }
    if (!item)
        return {};
    return item->m_strCodice.isEmpty() ? item->m_strNome : item->m_strCodice + QStringLiteral(" - ") + item->m_strNome;
}

// Finds an element's label by kind: tables by a query, the two trees from the table objects
// Refresh left open. Id 0, an unknown kind, a missing row or a VException gives an empty string.
QString VArchiviRiepilogoTags::GetItemText(int kind, long id) const
{
    if (id == 0 || !m_pDatabase)
        return {};
    QString text;
    try {
        switch (kind) {
        case KindCapitolati:
            text = RowText("CapitolatiArticoli", "Id", id, true);
            break;
        case KindManutInterventi:
            if (m_pDatabase->TableExists(QStringLiteral("ManutUTInterventi"))) {
                QSqlQuery q = m_pDatabase->Query(
                    QStringLiteral("SELECT [Codice],[ViewDescrizione] FROM [ManutUTInterventi] WHERE [IdUTInterventi]=?"),
                    {qlonglong(id)});
                if (q.next())
                    text = q.value(0).toString()
                        + (q.value(1).isNull() ? QString() : QStringLiteral(" - ") + q.value(1).toString());
            }
            break;
        case KindManutRequisiti:
            if (m_pDatabase->TableExists(QStringLiteral("ManutUTRequisiti")))
                m_pDatabase->Lookup(text, QStringLiteral("[ViewDescrizione]"), QStringLiteral("[ManutUTRequisiti]"),
                                    QStringLiteral("[IdUTRequisiti]=?"), {qlonglong(id)});
            break;
        case KindDocumenti:
            if (m_pDatabase->TableExists(QStringLiteral("Documenti")))
                m_pDatabase->Lookup(text, QStringLiteral("[Name]"), QStringLiteral("[Documenti]"), QStringLiteral("[Id]=?"),
                                    {qlonglong(id)});
            break;
        case KindElenco:
            text = RowText("Elenco", "Id", id, true);
            break;
        case KindElencoCapitoli:
            text = RowText("ElencoCapitoli", "Id", id, true);
            break;
        case KindSicGruppiOp:
            text = TreeItemText(m_pGruppiOp.get(), id);
            break;
        case KindSicCantiere:
            text = TreeItemText(m_pCantiere.get(), id);
            break;
        case KindSicFasi:
            text = RowText("SicurezzaFasi", "Id", id, true);
            break;
        default:
            break;
        }
    } catch (const VException &) {
        return {};
    }
    return text;
}

// Writes the link from the TAG row to its definition. Nothing happens if the row cannot be found;
// database errors pass to the caller, and the grid reports them.
void VArchiviRiepilogoTags::SetSubstitution(const VArchiviTagInfos_t &entry, long idSost)
{
    if (!m_pTable || !m_pTable->Move(entry.rowId))
        return;
    m_pTable->Edit();
    // Null rather than 0 stands for no substitution in the table.
    if (idSost)
        m_pTable->m_IdDaSost = idSost;
    else
        m_pTable->m_IdDaSost.SetNull();
    m_pTable->Update();
}

void VArchiviRiepilogoTags::SetAbrogato(const VArchiviTagInfos_t &entry, bool repealed)
{
    // Markers have no such flag, so the call is ignored for them.
    if (!IsLaws() || !m_pTable || !m_pTable->Move(entry.rowId))
        return;
    m_pTable->Edit();
    m_pTable->m_Flag = repealed;
    m_pTable->Update();
}
