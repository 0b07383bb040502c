/*
 * Runs the archive browser behind open, save and selection dialogs: it lists one folder of a
 * database's archive catalogue, moves through the folders, and turns a typed or double-clicked
 * name into a result. Init has to run first, because RebuildPath opens the table and builds the
 * folder path, and FillList reads its rows from that table. CheckName is where a choice is
 * settled: it enters a folder, accepts an existing archive, refuses, or hands over to Create,
 * which writes the row and fills the new archive through InitArchive. Current folder, type filter
 * and sort order are static, so all browsers in the process share them. The dialog itself, the
 * model chooser, the cut list and the commands are plugged in through the static setters.
 */
#include "COpenSaveArchivio.h"
#include "VdbException.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviNameCheck.h"

#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviNames.h"
#include "VArchiviPermission.h"
#include "VArchiviValues.h"
#include "VDate.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VdbOptionChoice.h"
#include "VdbRecordsetBase.h"

#include <QDebug>
#include <QHash>
#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>

// Folder 0 is the root of the catalogue. Type 255 means no type filter, and sort column -1 leaves
// the rows in catalogue order until a column is chosen.
long COpenSaveArchivio::s_lCurrentFolder = 0;
unsigned char COpenSaveArchivio::s_nCurrentType = 255;
int COpenSaveArchivio::s_nSortColumn = -1;
bool COpenSaveArchivio::s_bSortAscending = true;

namespace {

// Text numbers for VArchiviBrowserString. Those ending in 1 and 2 are the two halves of one
// message and are joined, after the path and name, when it is shown.
enum Msg {
    msgTypeUnknown = 15250,
    msgNoKind = 15485,
    msgAllTypes = 15489,
    msgBadName = 15490,
    msgNoType = 15491,
    msgOpen1 = 15492,
    msgOpen2 = 15493,
    msgExists1 = 15494,
    msgExists2 = 15495,
    msgNoDeleteRight = 15496,
    msgMissing1 = 15497,
    msgMissing2 = 15498,
    msgNoCreateRight = 15499,
    msgNoModel = 15473,
    msgTableUnreachable = 48110,
    msgTableRefused = 48111,
};

// The hooks live in function-local statics, which are built on first use, so a setter may be
// called even while other static objects are still being initialised.
COpenSaveArchivio::Runner &runner()
{
    static COpenSaveArchivio::Runner r;
    return r;
}

COpenSaveArchivio::ModelChooser &modelChooser()
{
    static COpenSaveArchivio::ModelChooser c;
    return c;
}

COpenSaveArchivio::CutSource &cutSource()
{
    static COpenSaveArchivio::CutSource s;
    return s;
}

// Returns a reference to the pointer so that SetCommands can assign through it. The object is not
// owned or deleted here, so it must outlive its registration.
COpenSaveArchivio::Commands *&commands()
{
    static COpenSaveArchivio::Commands *c = nullptr;
    return c;
}

bool supported(int type, VdbDatabase *database)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind && kind->IsSupported(database);
}

// The characters are dropped, not replaced by a space, so "a", line break, "b" becomes "ab".
// MakeRow keeps the line breaks for the tip instead.
QString cleanNote(QString note)
{
    note.remove(QLatin1Char('\r'));
    note.remove(QLatin1Char('\n'));
    note.remove(QLatin1Char('\t'));
    return note;
}

} // namespace

// A mode above ModeSelectCreate falls back to ModeOpen. The table is only constructed here;
// RebuildPath opens it.
COpenSaveArchivio::COpenSaveArchivio(unsigned mode, VdbDatabase *database, int)
    : m_pDatabase(database)
    , m_nMode(mode > ModeSelectCreate ? ModeOpen : mode)
    , m_table(std::make_unique<VArchiviTable>(database))
{
}

COpenSaveArchivio::~COpenSaveArchivio() = default;

// --- start and list ---------------------------------------------------------------

void COpenSaveArchivio::Init()
{
    RebuildPath();
    FillList();
}

// Rebuilds m_levels from the root down to the current folder. Level 0 is the database with id 0,
// present even when the table cannot be read, so code that uses the folder names starts at index
// 1.
void COpenSaveArchivio::RebuildPath()
{
    m_levels.clear();
    m_bTableReady = false;
    try {
        // A closed table, or one of another database, is replaced by a new one; otherwise a resync
        // is enough. ChangeDatabase relies on this by closing the table before it calls here.
        if (m_table->GetDatabase() != m_pDatabase || !m_table->IsOpen()) {
            m_table = std::make_unique<VArchiviTable>(m_pDatabase);
            m_table->Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        } else {
            m_table->ResyncAll();
        }
        m_bTableReady = m_table->IsOpen();
        // The error text is cleared only after a successful read, so GetTableErrorText keeps
        // answering until the table can be read again.
        m_strTableError.clear();
        m_bTableUnreachable = false;
    } catch (const VException &e) {
        // A try again asked in the list's place is answered there.
        if (m_bRetry)
            qWarning().noquote() << "the archive list cannot be read again:" << e.fullMessage();
        else
            e.ReportError();
        // The list says so in its place, as long as it stays empty.
        const auto *database = dynamic_cast<const VdbException *>(&e);
        m_strTableError = database ? database->userMessage() : e.message();
        // Chooses between the two wordings in GetTableErrorText: a closed database or lost
        // connection counts as unreachable, anything else as a refusal.
        m_bTableUnreachable = m_pDatabase && (!m_pDatabase->IsOpen() || m_pDatabase->IsConnectionLost());
    }
    if (m_bTableReady && s_lCurrentFolder != 0) {
        VArchiviTable::Item_t *item = m_table->Get(s_lCurrentFolder);
        // The shared folder id may point to a row that is gone or is no folder in this catalogue.
        // The browser then falls back to the root.
        if (!item || item->m_nType != VArchiviTable::typeFolder) {
            s_lCurrentFolder = 0;
        } else {
            // Walks from the folder up through its parents, prepending each. For B inside A this
            // gives A, B, and the database is prepended last: database, A, B.
            for (; item; item = item->GetParent())
                m_levels.prepend({item->m_strName, item->GetId(), item->IsLavoro() != 0});
        }
    } else if (!m_bTableReady) {
        s_lCurrentFolder = 0;
    }
    // The database by its name; the look-in list's tip has its whole text.
    m_levels.prepend({m_pDatabase ? m_pDatabase->GetShowName() : QString(), 0, false});
}

QString COpenSaveArchivio::GetTableErrorText() const
{
    if (m_strTableError.isEmpty())
        return {};
    return VArchiviBrowserString(m_bTableUnreachable ? msgTableUnreachable : msgTableRefused).arg(m_strTableError);
}

void COpenSaveArchivio::Retry()
{
    m_bRetry = true;
    // The guard resets the flag however Init ends. While it is set, RebuildPath logs a failed read
    // instead of showing a message.
    const auto done = qScopeGuard([this] { m_bRetry = false; });
    Init();
}

bool COpenSaveArchivio::ChangeDatabase()
{
    if (m_bSwitchCurrentDatabase) {
        if (!VArchiviChangeDatabase())
            return false;
        m_table->Close();
        m_pDatabase = VArchiviGetCurDatabase(1);
    } else {
        if (!VdbOption(m_pDatabase, 1, nullptr, 1, nullptr))
            return false;
        // The database pointer may be the same as before, so RebuildPath could not notice the
        // change by comparing it. Closing the table is what forces a fresh one.
        m_table->Close();
    }
    // Folder ids belong to one catalogue, so the old id must not be looked up in the newly chosen
    // database.
    s_lCurrentFolder = 0;
    RebuildPath();
    FillList();
    return true;
}

COpenSaveArchivio::Row COpenSaveArchivio::MakeRow(VArchiviTable::Item_t *item, const QString &typeText)
{
    Row row;
    row.id = item->GetId();
    row.name = item->m_strName;
    row.type = int(item->m_nType);
    // Types 0 to 16 have consecutive images starting at ImageType. All other rows are shown as a
    // job or as a plain folder.
    if (row.type >= 0 && row.type <= 16)
        row.image = ImageType + row.type;
    else
        row.image = item->IsLavoro() ? ImageLavoro : ImageFolder;
    row.typeText = typeText;
    // Read from the row's buffer without making it the current row: a
    // large folder is listed without loading every column of every row.
    QVariant stored, note;
    m_table->GetFieldBufferedValue(item->GetBookmark(), m_table->SetFieldBuffered(m_table->m_Creation), stored);
    m_table->GetFieldBufferedValue(item->GetBookmark(), m_table->SetFieldBuffered(m_table->m_Note), note);
    // The stored wall-clock text as it is: read as local time, each row
    // would consult the time zone files.
    const QString text = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
    // For "2024-03-05 14:30:00" the first 10 characters give the day and the 8 from position 11
    // the time. UTC is only a label here that prevents any conversion; the clock time stays as
    // stored.
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (day.isValid()) {
        row.creation = QDateTime(day, QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss")), Qt::UTC);
    } else {
        // Reached when the stored value is not text or has no readable day. GetValue reads the
        // current row, so the table has to be moved to this item first.
        m_table->MoveItem(item);
        row.creation = m_table->m_Creation.GetValue();
    }
    const QString noteText = note.toString();
    row.note = cleanNote(noteText);
    row.tip = QString(noteText).remove(QLatin1Char('\r')).replace(QLatin1Char('\t'), QStringLiteral("   ")).trimmed();
    return row;
}

void COpenSaveArchivio::FillList()
{
    m_rows.clear();
    if (!m_bTableReady)
        return;
    VArchiviTable::Item_t *parent = s_lCurrentFolder ? m_table->Get(s_lCurrentFolder) : nullptr;
    // A folder id that is no longer found leaves the list empty; going on with a null parent would
    // list the root under the wrong path.
    if (s_lCurrentFolder && !parent)
        return;
    QList<long> cut = cutSource() ? cutSource()(m_pDatabase) : QList<long>();
    // The binary_search below needs the ids in ascending order.
    std::sort(cut.begin(), cut.end());
    // The rows in the catalogue's own order: the list does not renumber the
    // catalogue (a write of the whole tree on every listing, refused on a
    // read-only database); the user sorts by a column.
    const int current = s_nCurrentType;
    // What a kind shows is asked once per kind, not once per row.
    QHash<int, bool> allowed;
    QHash<int, QString> typeTexts;
    for (VArchiviTable::Item_t *item = parent ? parent->GetFirstChildren() : m_table->GetFirst(); item;
         item = item->GetNext()) {
        const int type = int(item->m_nType);
        auto known = allowed.constFind(type);
        if (known == allowed.constEnd())
            known = allowed.insert(type, IsTypeAllowed(type));
        // With filter 255 the allowed types are shown, with filter 3 only type 3. Folders pass
        // either way, otherwise the user could not reach archives deeper down.
        const bool shown = (current == 255 && *known) || type == current || type == VArchiviTable::typeFolder;
        if (!shown)
            continue;
        // A row that cannot be read is reported and left out, and the loop goes on with the next
        // one.
        try {
            auto text = typeTexts.constFind(type);
            if (text == typeTexts.constEnd())
                text = typeTexts.insert(type, TypeText(type));
            Row row = MakeRow(item, *text);
            row.cut = std::binary_search(cut.begin(), cut.end(), row.id);
            m_rows.append(row);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    if (s_nSortColumn >= 0)
        SortRows();
}

bool COpenSaveArchivio::CanNew() const
{
    return m_bTableReady && m_bNewAllowed && !m_bFolderLocked && m_pDatabase && !m_pDatabase->IsReadOnly();
}

bool COpenSaveArchivio::IsTypeComboEnabled() const
{
    return m_nMode != ModeSave && m_aTypes.size() != 1;
}

// --- type filter ----------------------------------------------------------------

bool COpenSaveArchivio::IsTypeAllowed(int type) const
{
    // An explicit list decides alone, without asking whether the database supports the type.
    // Without a list, folders are not counted as a type; FillList lets them through by its own
    // test.
    if (!m_aTypes.isEmpty())
        return m_aTypes.contains(type);
    return type != VArchiviTable::typeFolder && supported(type, m_pDatabase);
}

QString COpenSaveArchivio::TypeText(int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind ? kind->GetName() : VArchiviBrowserString(msgNoKind);
}

QList<COpenSaveArchivio::TypeEntry> COpenSaveArchivio::TypeEntries() const
{
    QList<TypeEntry> entries;
    // The entry for all types makes no sense when the caller allows exactly one type.
    if (m_aTypes.size() != 1)
        entries.append({255, VArchiviBrowserString(msgAllTypes), ImageDatabase});
    for (int type = 0; type <= 16; ++type) {
        VArchiviCreate *kind = VArchiviCreate::Find(type);
        if (kind && kind->IsSupported(m_pDatabase) && (m_aTypes.isEmpty() || m_aTypes.contains(type)))
            entries.append({type, kind->GetName(), ImageType + type});
    }
    // Jobs are offered where a job archive kind exists.
    VArchiviCreate *lavoro = VArchiviCreate::Find(VArchiviTable::typeFolder);
    if (VArchiviCreate::Find(10) && lavoro && lavoro->IsSupported(m_pDatabase)
        && (m_aTypes.isEmpty() || m_aTypes.contains(VArchiviTable::typeFolder)))
        entries.append({VArchiviTable::typeFolder, lavoro->GetName(), ImageLavoro});
    return entries;
}

int COpenSaveArchivio::CurrentTypeEntry() const
{
    const QList<TypeEntry> entries = TypeEntries();
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).type == s_nCurrentType)
            return i;
    // A browser for one kind names that kind, whatever was chosen elsewhere.
    return entries.size() == 1 ? 0 : -1;
}

bool COpenSaveArchivio::SetCurrentType(int type)
{
    // The return value tells whether the filter changed and the list was refilled.
    if (type == s_nCurrentType)
        return false;
    s_nCurrentType = static_cast<unsigned char>(type);
    FillList();
    return true;
}

// --- navigation -----------------------------------------------------------------

void COpenSaveArchivio::EnterFolder(long id)
{
    if (!m_bTableReady)
        return;
    VArchiviTable::Item_t *item = m_table->Get(id);
    if (!item || item->m_nType != VArchiviTable::typeFolder)
        return;
    // The path grows by exactly one level, so id has to be a child of the folder now listed; an id
    // from deeper down would leave gaps in the path.
    m_levels.append({item->m_strName, id, item->IsLavoro() != 0});
    s_lCurrentFolder = id;
    FillList();
}

bool COpenSaveArchivio::Up()
{
    if (s_lCurrentFolder == 0 || !m_bTableReady || m_levels.size() < 2)
        return false;
    m_levels.removeLast();
    s_lCurrentFolder = m_levels.last().id;
    FillList();
    return true;
}

void COpenSaveArchivio::LookIn(int level)
{
    // The last level is the folder already shown, so choosing it does nothing. With database, A,
    // B, level 1 cuts the path to database, A and lists A, while level 2 is ignored.
    if (level < 0 || level >= m_levels.size() - 1)
        return;
    m_levels.resize(level + 1);
    s_lCurrentFolder = level == 0 ? 0 : m_levels.last().id;
    FillList();
}

// --- selection ------------------------------------------------------------------

QString COpenSaveArchivio::SelectRow(long id)
{
    VArchiviTable::Item_t *item = m_bTableReady ? m_table->Get(id) : nullptr;
    if (!item)
        return QString();
    // Makes the row the table's current one as well. The extension appended below lets CheckName
    // recover the type from the name alone.
    m_table->MoveItem(item);
    VArchiviCreate *kind = VArchiviCreate::Find(int(item->m_nType));
    return kind ? item->m_strName + QLatin1Char('.') + kind->GetExtensionIO() : item->m_strName;
}

COpenSaveArchivio::DoubleClick COpenSaveArchivio::OnDoubleClick(long id)
{
    VArchiviTable::Item_t *item = m_bTableReady ? m_table->Get(id) : nullptr;
    if (!item)
        return DblNothing;
    // Jobs have the folder type too, so a double-click enters them. CheckName differs: it enters
    // plain folders only and accepts a job as a result.
    if (item->m_nType == VArchiviTable::typeFolder) {
        if (m_bFolderLocked)
            return DblNothing;
        EnterFolder(id);
        return DblEntered;
    }
    return CheckName(SelectRow(id)) ? DblAccepted : DblNothing;
}

// --- sorting --------------------------------------------------------------------

void COpenSaveArchivio::SortByColumn(int column)
{
    if (column == s_nSortColumn)
        s_bSortAscending = !s_bSortAscending;
    else {
        s_nSortColumn = column;
        s_bSortAscending = true;
    }
    SortRows();
}

int COpenSaveArchivio::CompareRows(const Row &a, const Row &b, int column)
{
    auto cmp = [](const QString &x, const QString &y) {
        // Byte by byte, case-sensitive, as the catalogue's names are stored.
        const QByteArray bx = x.toUtf8(), by = y.toUtf8();
        // Comparing UTF-8 bytes puts capitals before small letters: "Zeta" (0x5A) comes before
        // "alfa" (0x61).
        return bx < by ? -1 : (by < bx ? 1 : 0);
    };
    switch (column) {
    case 0:
        return cmp(a.name, b.name);
    case 1: {
        auto text = [](const Row &r) {
            VArchiviCreate *kind = VArchiviCreate::Find(r.type);
            return kind ? kind->GetName() : VArchiviBrowserString(msgTypeUnknown);
        };
        return cmp(text(a), text(b));
    }
    case 2:
        return a.creation < b.creation ? -1 : (b.creation < a.creation ? 1 : 0);
    case 3:
        return cmp(a.note, b.note);
    default:
        return 0;
    }
}

void COpenSaveArchivio::SortRows()
{
    if (s_nSortColumn < 0)
        return;
    const int column = s_nSortColumn;
    const bool ascending = s_bSortAscending;
    std::stable_sort(m_rows.begin(), m_rows.end(), [column, ascending](const Row &a, const Row &b) {
        const int c = CompareRows(a, b, column);
        // Descending order tests c > 0 instead of negating the ascending test. Equal rows then
        // compare false both ways, as stable_sort requires, and keep their previous order.
        return ascending ? c < 0 : c > 0;
    });
}

// --- names ----------------------------------------------------------------------

QString COpenSaveArchivio::PathText() const
{
    QString path;
    // Starts at 1 to leave out the database name. Levels database, A, B give "A\B\", and the root
    // gives an empty path.
    for (int i = 1; i < m_levels.size(); ++i)
        path += m_levels.at(i).name + QLatin1Char('\\');
    return path;
}

bool COpenSaveArchivio::CheckName(const QString &text)
{
    // False is also returned when a folder was entered. This flag lets the caller tell that from a
    // refusal, so it is reset on each call.
    m_bEnteredFolder = false;
    if (text.isEmpty() || text.contains(QLatin1Char('\\'))) {
        VArchiviBrowserMessage(VArchiviBrowserString(msgBadName), VPrompt::MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_bTableReady)
        return false;
    QString name;
    int type = -1;
    VArchiviSplitPath(text, nullptr, &name, &type);
    // Without a recognised type the whole text is the name, including any dot in it.
    if (type < 0)
        name = text;
    // The catalogue refuses some names (too long, "\"): say so before
    // anything is looked up, replaced or made.
    try {
        VArchiviCheckName(*m_table, name);
    } catch (const VException &e) {
        e.ReportError(VPrompt::MB_ICONEXCLAMATION);
        return false;
    }

    // The type comes from the wizard if there is one, then from the name's extension, then from
    // the current filter. The select modes may go on with 255; the search or the model chooser can
    // still settle it.
    if (m_bWizard)
        type = m_nWizardType;
    else if (type < 0)
        type = s_nCurrentType;
    if (!m_bWizard && (m_nMode == ModeOpen || m_nMode == ModeSave) && type == 255) {
        VArchiviBrowserMessage(VArchiviBrowserString(msgNoType), VPrompt::MB_ICONEXCLAMATION);
        return false;
    }

    VArchiviTable::Item_t *folder = s_lCurrentFolder ? m_table->Get(s_lCurrentFolder) : nullptr;
    VArchiviTable::Item_t *found = nullptr;
    // With no concrete archive type, the allowed types are tried in their order and the first
    // match wins. Its real type then replaces the placeholder, for example 255 becomes 3.
    if (!m_aTypes.isEmpty() && type > 16) {
        for (int allowed : std::as_const(m_aTypes))
            if ((found = m_table->Find(name, folder, allowed)))
                break;
        // A folder is entered by its name whatever types are allowed.
        if (!found)
            found = m_table->Find(name, folder, VArchiviTable::typeFolder);
        if (found)
            type = int(found->m_nType);
    } else {
        found = m_table->Find(name, folder, type);
    }

    m_strPath = PathText();
    m_strName = name;
    m_nResultType = static_cast<unsigned char>(type);
    // Cleared before the outcome is known, so a refusal leaves no id from an earlier call. Ids are
    // set only on the paths that return true.
    m_lResultId = 0;
    m_lResultLavoro = 0;
    long overwrite = 0;

    if (found) {
        // A folder is entered, never replaced (replacing would delete all it holds).
        if (found->m_nType == VArchiviTable::typeFolder && !found->IsLavoro()) {
            EnterFolder(found->GetId());
            m_bEnteredFolder = true;
            return false;
        }
        // Outside saving, an existing archive is the answer itself. Name and type are taken from
        // the row, not from what was typed.
        if (m_nMode != ModeSave) {
            m_lResultId = found->GetId();
            m_nResultType = static_cast<unsigned char>(found->m_nType);
            m_strName = found->m_strName;
            m_lResultLavoro = VArchiviGetLavoro(m_table.get(), m_lResultId);
            return true;
        }
        const long id = found->GetId();
        const int rowType = int(found->m_nType);
        // An archive that is open cannot be replaced, so this is tested before the user is asked
        // to confirm.
        if (VArchiviGet(*m_pDatabase, id, rowType)) {
            VArchiviBrowserMessage(m_strPath + text + VArchiviBrowserString(msgOpen1) + VArchiviBrowserString(msgOpen2),
                                   VPrompt::MB_ICONEXCLAMATION);
            return false;
        }
        if (VArchiviBrowserMessage(m_strPath + text + VArchiviBrowserString(msgExists1) + VArchiviBrowserString(msgExists2),
                                   VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2)
            != VPrompt::IDYES)
            return false;
        if (!VArchiviPermission(m_pDatabase, rowType, 3, id, 0)) {
            VArchiviBrowserMessage(VArchiviBrowserString(msgNoDeleteRight), VPrompt::MB_ICONSTOP);
            return false;
        }
        // Nothing is deleted yet. Create does that once its own checks have passed.
        overwrite = id;
    } else if (m_nMode == ModeOpen || m_nMode == ModeSelect) {
        VArchiviBrowserMessage(m_strPath + text + VArchiviBrowserString(msgMissing1) + VArchiviBrowserString(msgMissing2),
                               VPrompt::MB_ICONEXCLAMATION);
        return false;
    }
    // Reached for a confirmed replacement, or for a new name when saving or in ModeSelectCreate.
    return Create(overwrite, name);
}

bool COpenSaveArchivio::Create(long overwriteId, const QString &name)
{
    QString modelPath;
    // The chooser may change the type as well as supply a model, so the type is read again
    // afterwards. Cancelling it ends here, before anything is written.
    if (m_nMode == ModeSelectCreate && !m_bWizard) {
        unsigned char type = m_nResultType;
        if (!SelectModel(&type, &modelPath))
            return false;
        m_nResultType = type;
    }
    const int type = m_nResultType;
    if (type == 255) {
        VArchiviBrowserMessage(VArchiviBrowserString(msgNoType), VPrompt::MB_ICONEXCLAMATION);
        return false;
    }
    if (!VArchiviPermission(m_pDatabase, type, 2, s_lCurrentFolder, 0)) {
        VArchiviBrowserMessage(VArchiviBrowserString(msgNoCreateRight), VPrompt::MB_ICONSTOP);
        return false;
    }
    if (m_nMode == ModeSelectCreate && !m_bWizard && modelPath.isEmpty()
        && VArchiviBrowserMessage(VArchiviBrowserString(msgNoModel), VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION)
               != VPrompt::IDYES)
        return false;

    long id = 0;
    try {
        if (overwriteId)
            m_table->Delete(overwriteId, 0);
        // The row is written in its own transaction. On failure the pending edit is cancelled
        // before the rollback, and the rethrow lets the outer handler report the error.
        m_pDatabase->BeginTrans();
        try {
            m_table->AddNewLast(s_lCurrentFolder);
            m_table->m_IdParent = s_lCurrentFolder;
            m_table->m_Name = name;
            m_table->m_Type = type;
            m_table->m_Creation = QDateTime::currentDateTime();
            // A row of the folder type made here is a job; this mark is what CheckName later uses
            // to tell it from a plain folder.
            m_table->m_Lavoro = type == VArchiviTable::typeFolder;
            id = m_table->Update();
            m_pDatabase->CommitTrans();
        } catch (...) {
            if (m_table->IsEditing())
                m_table->CancelUpdate();
            m_pDatabase->RollbackTrans();
            throw;
        }
        // On a server database the new row is assigned to the current user. This needs the id that
        // Update returned.
        if (m_pDatabase->IsServer())
            m_pDatabase->Update(m_pDatabase->GetUser(), QStringLiteral("[Owner]"), QStringLiteral("[Dedezov]"),
                                QStringLiteral("[Id]=?"), {qlonglong(id)});
        SetLavoroDatiKey(m_table.get(), id);
    } catch (const VException &e) {
        e.ReportError();
        return false;
    }
    if (!InitNewArchive(id, modelPath)) {
        // All or nothing: the half-made archive and its row go again.
        try {
            // An error during this clean-up is swallowed, since creation has already failed and
            // false is returned in any case.
            m_table->Delete(id, 0);
        } catch (const VException &) {
        }
        return false;
    }
    m_lResultId = id;
    m_lResultLavoro = VArchiviGetLavoro(m_table.get(), id);
    return true;
}

bool COpenSaveArchivio::InitNewArchive(long id, const QString &modelPath)
{
    // A row of no kind (a job) has no archive to fill, unless a model asks for one.
    VArchiviCreate *kind = VArchiviCreate::Find(m_nResultType);
    // Without a usable kind, a row created without a model counts as complete. With a model it is
    // a failure, and Create removes the row.
    if (!kind || !kind->IsSupported(m_pDatabase))
        return modelPath.isEmpty();
    return InitArchive(m_pDatabase, id, VArchiviGetLavoro(m_table.get(), id), m_nResultType,
                       m_table->GetPath(m_table->Get(id), 1, 0), 1, modelPath, m_nMode == ModeSelectCreate);
}

// Opens the archive object, imports the model if there is one, then runs OnNew if asked. With
// keep, a successful archive is handed over still open and the caller owns it; otherwise it is
// closed here.
bool COpenSaveArchivio::InitArchive(VdbDatabase *database, long id, long lavoro, int type, const QString &path, int reference,
                                    const QString &model, bool runOnNew, std::unique_ptr<VArchivi> *keep)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    if (!kind || !kind->IsSupported(database))
        return false;
    std::unique_ptr<VArchivi> archive(kind->Create());
    if (!archive)
        return false;
    bool ok = false;
    try {
        archive->SetMainType(type);
        if (!archive->SetOpen(database, id, lavoro, type, path, reference))
            return false;
        ok = model.isEmpty() || archive->Import(model, nullptr, 0, nullptr) != 0;
        // The model is recorded only after its import succeeded. An empty model path skips both
        // steps and counts as success.
        if (ok && !model.isEmpty())
            VArchiviSetModello(database, id, model);
        if (ok && runOnNew)
            archive->OnNew();
    } catch (const VException &e) {
        e.ReportError();
        ok = false;
    }
    if (ok && keep) {
        *keep = std::move(archive);
        return true;
    }
    // Also reached after a failed import or an exception, when the archive may or may not be open.
    if (archive->IsOpen())
        archive->Close();
    return ok;
}

bool COpenSaveArchivio::SelectModel(unsigned char *type, QString *modelPath)
{
    // With no chooser registered this returns false, just like a cancelled choice, so Create
    // stops.
    return modelChooser() && modelChooser()(*this, type, modelPath);
}

// --- running --------------------------------------------------------------------

int COpenSaveArchivio::DoModal()
{
    if (!runner())
        return VPrompt::IDCANCEL;
    // Any answer of the runner other than IDOK counts as cancel, as does having no runner at all.
    return runner()(*this) == VPrompt::IDOK ? VPrompt::IDOK : VPrompt::IDCANCEL;
}

void COpenSaveArchivio::SetRunner(Runner r)
{
    runner() = std::move(r);
}

void COpenSaveArchivio::SetModelChooser(ModelChooser chooser)
{
    modelChooser() = std::move(chooser);
}

void COpenSaveArchivio::SetCutSource(CutSource source)
{
    cutSource() = std::move(source);
}

void COpenSaveArchivio::SetCommands(Commands *c)
{
    commands() = c;
}

bool COpenSaveArchivio::OnCmdMsg(int id, VCmdUI *update)
{
    // Returns false when no command handler is registered, so the command counts as not handled.
    return commands() && commands()->OnCmdMsg(*this, id, update);
}

// --- the job's reference archives -----------------------------------------------

