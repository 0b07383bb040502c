/*
 * Carries out the archive browser's commands on the page it is given: clipboard cut, copy and
 * paste, deletion, renaming, new folders and jobs, name suggestions and properties. OnCmdMsg
 * either reports whether a command is enabled or runs it. Cut and copy put row ids and a database
 * reference on the clipboard; Paste reads them back and moves rows within one database or copies
 * them otherwise. Most commands work on the page's catalogue table and then refill the list and
 * set the selection. The current folder and type are statics shared by all browsers, so code that
 * opens another browser has to restore them.
 */
#include "COpenSaveArchivioCommands.h"
#include "VArchiviBrowse.h"
#include "VArchiviBrowserResource.h"

#include "VArchiviAperti.h"
#include "VArchiviCopyMap.h"
#include "VArchiviCreate.h"
#include "VArchiviNameCheck.h"
#include "VArchiviOpen.h"
#include "VArchiviPermission.h"
#include "VArchiviStartup.h"
#include "VArchive.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"
#include "VdbTransaction.h"

#include <QSqlQuery>

namespace {

// String ids for VArchiviBrowserString. Some texts are fragments: textDeleteOne and
// textNoDeleteRight are followed in the code by a row name and closing punctuation, and
// textNameTaken receives the name through arg(), so a changed text must still fit its use.
enum Text {
    textDeleteMany = 15530,
    textDeleteOne = 15531,
    textDeleteTitle = 15532,
    textClipboard = 15533,
    textClipboardOne = 15534,
    textNoType = 15512,
    textNoDeleteRight = 15008,
    textBadName = 15486,
    textNoRenameRight = 15487,
    textNameTaken = 15488,
    textNoMoveRight = 15550,
    textNoCreateRight = 15499,
};

// Ids beyond this many are no clipboard record of ours.
constexpr qint32 kMaxClipIds = 1000000;

// The function-local static is built on first use, so a runner can be installed at any point of
// program start. It is empty until SetPropertyRunner is called, which Properties tests before
// calling it.
COpenSaveArchivioCommands::PropertyRunner &propertyRunner()
{
    static COpenSaveArchivioCommands::PropertyRunner runner;
    return runner;
}

// The shared precondition of the commands that change the catalogue. It says nothing about the
// catalogue having been read; callers that need the table ask IsTableReady as well.
bool writable(const COpenSaveArchivio &page)
{
    return page.m_pDatabase && page.m_pDatabase->IsOpen() && !page.m_pDatabase->IsReadOnly();
}

// The selected ids in list order.
QList<long> selectedInOrder(const COpenSaveArchivio &page)
{
    // Walking the rows instead of m_aSelected gives list order and drops selected ids the list
    // does not show: with rows 4, 7, 9 and a selection of 9, 4, 12 the result is 4, 9.
    QList<long> ids;
    for (const COpenSaveArchivio::Row &row : page.Rows())
        if (page.m_aSelected.contains(row.id))
            ids << row.id;
    return ids;
}

void report(const VException &e)
{
    e.ReportError();
}

} // namespace

COpenSaveArchivioCommands &COpenSaveArchivioCommands::Install()
{
    static COpenSaveArchivioCommands commands;
    // The initializer of a static runs once, so later calls of Install return the same object
    // without registering it again. The cut source lambda needs no capture because commands is
    // static too.
    static const bool installed = [] {
        COpenSaveArchivio::SetCommands(&commands);
        COpenSaveArchivio::SetCutSource([](VdbDatabase *database) { return commands.CutIds(database); });
        return true;
    }();
    Q_UNUSED(installed);
    return commands;
}

void COpenSaveArchivioCommands::SetPropertyRunner(PropertyRunner runner)
{
    propertyRunner() = std::move(runner);
}

// With update set, a handled id just has its state set and nothing runs; with update null the
// command is carried out. The result tells whether the id was handled, not whether the command
// succeeded: a cancelled delete still returns true.
bool COpenSaveArchivioCommands::OnCmdMsg(COpenSaveArchivio &page, int id, VCmdUI *update)
{
    // Computed once for both uses, but applied just to the enabled state. The methods called below
    // repeat their own checks, since a command can arrive without its state having been asked
    // first.
    const bool canWrite = writable(page) && page.IsTableReady();
    switch (id) {
    case cmdCut:
    case cmdCopy:
    case cmdDelete:
    case cmdRename:
    case cmdNew:
        if (update)
            update->Enable(canWrite && (id == cmdNew || !page.m_aSelected.isEmpty()));
        else if (id == cmdCut || id == cmdCopy)
            CopyToClipboard(page, id == cmdCut ? 1 : 0);
        else if (id == cmdDelete)
            DeleteToRecycleBin(page);
        else
            return false; // the label edit and the menu are the window's
        return true;
    case cmdPaste:
        if (update)
            update->Enable(canWrite && CanPaste(page));
        else
            Paste(page);
        return true;
    case cmdProperties:
    case cmdRefresh:
        if (update)
            update->Enable(page.IsTableReady());
        else if (id == cmdProperties)
            Properties(page);
        else {
            // The path comes first: RebuildPath requeries the catalogue and may fall back to the
            // root folder, and FillList then lists whatever folder is current.
            page.RebuildPath();
            page.FillList();
        }
        return true;
    case cmdNewFolder:
    case cmdNewJob:
        if (update)
            update->Enable(canWrite && page.CanNew());
        else if (id == cmdNewFolder)
            NewFolder(page);
        else
            NewJob(page);
        return true;
    case cmdNewest:
    case cmdNextNumber:
        if (update)
            update->Enable(page.IsTableReady());
        else if (id == cmdNewest)
            SelectNewest(page);
        else
            SetNextNumberName(page);
        return true;
    default:
        return false;
    }
}

// --- clipboard ---------------------------------------------------------------

void COpenSaveArchivioCommands::CopyToClipboard(COpenSaveArchivio &page, int cut)
{
    // A cut needs a writable database because its paste will move the rows; a plain copy just
    // needs a catalogue that was read. Nothing is moved or changed in the catalogue here.
    if ((cut && !writable(page)) || !page.IsTableReady())
        return;
    const QList<long> ids = selectedInOrder(page);
    if (ids.isEmpty())
        return;
    const VArchiviTable::Item_t *first = page.Table().Get(ids.first());
    // Builds the label of the clipboard entry from the first row's name. For three rows starting
    // with "Plan" it ends in ": Plan...", and for one row the extra text for a single item goes
    // before the colon.
    QString text = VArchiviBrowserString(textClipboard);
    if (ids.size() == 1)
        text += VArchiviBrowserString(textClipboardOne);
    text += QStringLiteral(": ") + (first ? first->m_strName : QString());
    if (ids.size() > 1)
        text += QStringLiteral("...");
    VDataSource source(1, text);
    Clip clip;
    clip.cut = cut != 0;
    clip.sourceFolder = COpenSaveArchivio::s_lCurrentFolder;
    clip.ids = ids;
    WriteClip(source, *page.m_pDatabase, clip);
}

// The order and widths written here are the record format, and ReadClip must mirror them. Ids and
// counts go out as qint32 because the size of long differs between platforms.
int COpenSaveArchivioCommands::WriteClip(VDataSource &source, VdbDatabase &database, const Clip &clip)
{
    VArchive &ar = source.GetArchive();
    ar << database;
    ar << qint32(clip.cut ? 1 : 0) << qint32(clip.sourceFolder) << qint32(clip.ids.size());
    for (long id : clip.ids)
        ar << qint32(id);
    return source.CloseData(VArchiviStartup::s_cfArchivi);
}

// Everything is read into a local Clip that is assigned to the caller's just before returning
// true, so each failure path leaves clip untouched.
bool COpenSaveArchivioCommands::ReadClip(VDataObject &data, Clip &clip)
{
    VArchive *ar = data.OpenData(VArchiviStartup::s_cfArchivi);
    if (!ar)
        return false;
    // Read whole before anything is used: a damaged record is refused whole.
    try {
        Clip read;
        // The reference is streamed into a database object merely to obtain its connection text;
        // this object is not opened.
        VdbDatabase reference;
        *ar >> reference;
        read.database = reference.GetName();
        qint32 cut = 0, folder = 0, count = 0;
        *ar >> cut >> folder >> count;
        // The count is checked before the loop trusts it: -1 or 1000001 refuses the record. Folder
        // 0 is accepted because it stands for the root, whereas an id of 0 below is refused, as no
        // row has it.
        if (count < 0 || count > kMaxClipIds || folder < 0)
            return false;
        read.cut = cut != 0;
        read.sourceFolder = folder;
        for (qint32 i = 0; i < count; ++i) {
            qint32 id = 0;
            *ar >> id;
            if (id <= 0)
                return false;
            read.ids << long(id);
        }
        clip = read;
        return true;
    } catch (const VException &) {
        return false;
    }
}

// False both when the clipboard cannot be attached and when it holds no readable archive record;
// callers do not tell the two apart.
bool COpenSaveArchivioCommands::ReadClipboard(Clip &clip)
{
    VDataObject data;
    return data.AttachClipboard() && ReadClip(data, clip);
}

// Ids have a meaning only within their own database, so a cut made in another one yields an empty
// list here. Otherwise rows that happen to share a number would be shown as cut.
QList<long> COpenSaveArchivioCommands::CutIds(VdbDatabase *database) const
{
    Clip clip;
    if (!database || !ReadClipboard(clip) || !clip.cut || !database->HasIdentity(clip.database))
        return {};
    return clip.ids;
}

// Catches a paste that would put a folder below itself. If folder 12 is cut and the current folder
// is 30 with parent 12, the walk goes 30, 12 and finds the match. At the root there is no ancestor
// to match.
bool COpenSaveArchivioCommands::InsideCut(COpenSaveArchivio &page, const Clip &clip) const
{
    // The current folder and each of its ancestors.
    for (const VArchiviTable::Item_t *item = page.Table().Get(COpenSaveArchivio::s_lCurrentFolder); item; item = item->GetParent())
        if (clip.ids.contains(item->GetId()))
            return true;
    return false;
}

bool COpenSaveArchivioCommands::CanPaste(COpenSaveArchivio &page) const
{
    Clip clip;
    if (!writable(page) || !page.IsTableReady() || !ReadClipboard(clip))
        return false;
    // A copy, or a cut from another database, ends up in CopyHere, where the source folder does
    // not matter; copying into the same folder is therefore allowed.
    if (!clip.cut || !page.m_pDatabase->HasIdentity(clip.database))
        return true;
    // What remains is a real move within this database, which makes no sense into the folder the
    // rows came from, nor into a cut folder or anything beneath it.
    return clip.sourceFolder != COpenSaveArchivio::s_lCurrentFolder && !InsideCut(page, clip);
}

void COpenSaveArchivioCommands::Paste(COpenSaveArchivio &page)
{
    Clip clip;
    if (!writable(page) || !page.IsTableReady() || !ReadClipboard(clip) || clip.ids.isEmpty())
        return;
    // A cut from a different database is treated as a copy, so its rows stay where they are. This
    // test must agree with the one in CanPaste.
    if (clip.cut && page.m_pDatabase->HasIdentity(clip.database))
        MoveHere(page, clip);
    else
        CopyHere(page, clip);
}

// The answers are the prompt's own codes: IDYES goes on, IDNO skips this row and IDCANCEL ends the
// paste. The conflicting id is set just when the user agreed to replace a row, so IDYES with 0
// means there was nothing to replace.
int COpenSaveArchivioCommands::PasteConflict(COpenSaveArchivio &page, long id, long *conflicting)
{
    *conflicting = 0;
    VArchiviTable &table = page.Table();
    const VArchiviTable::Item_t *item = table.Get(id);
    if (!item)
        return VPrompt::IDYES;
    // A clash needs the same name and the same type in the current folder; an equal name with
    // another type passes. Finding the row itself is no clash either.
    const VArchiviTable::Item_t *found = table.Find(item->m_strName, table.Get(COpenSaveArchivio::s_lCurrentFolder), item->m_nType);
    if (!found || found == item)
        return VPrompt::IDYES;
    // Replacing deletes the archive there for good: Return answers No.
    const int answer = VArchiviBrowserMessage(VArchiviReplaceQuestion(item->m_nType, item->m_strName),
                                              VPrompt::MB_YESNOCANCEL | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2);
    if (answer == VPrompt::IDYES)
        *conflicting = found->GetId();
    return answer;
}

// Moves row by row, with a failure reported for its row while the loop goes on to the next. A
// cancel, or a folder that would land below itself, ends the loop, but rows already moved stay
// moved and become the new selection.
void COpenSaveArchivioCommands::MoveHere(COpenSaveArchivio &page, const Clip &clip)
{
    const long folder = COpenSaveArchivio::s_lCurrentFolder;
    if (clip.sourceFolder == folder)
        return;
    VArchiviTable &table = page.Table();
    VdbDatabase *db = page.m_pDatabase;
    QList<long> moved;
    for (long id : clip.ids) {
        const VArchiviTable::Item_t *item = table.Get(id);
        if (!item)
            continue;
        // A row without a parent lies in the root, which is folder 0. Rows already in the target
        // are passed over without a question.
        const VArchiviTable::Item_t *parent = item->GetParent();
        if ((parent ? parent->GetId() : 0) == folder)
            continue;
        // A folder never goes below itself: the paste stops there.
        bool below = false;
        // The walk starts at the target folder itself, so it catches pasting a folder into itself
        // as well as into a descendant. CanPaste tests this too, but Paste can be run without it.
        for (const VArchiviTable::Item_t *f = table.Get(folder); f; f = f->GetParent())
            below = below || f->GetId() == id;
        if (below)
            break;
        long conflicting = 0;
        const int answer = PasteConflict(page, id, &conflicting);
        if (answer == VPrompt::IDCANCEL)
            break;
        if (answer != VPrompt::IDYES)
            continue;
        try {
            const long type = item->m_nType;
            // Moving takes the row away from its old place, so the delete right on the row is
            // required. Both rights are tested before the replaced row is deleted, so a refusal
            // leaves that row alone.
            if (!VArchiviPermission(db, type, VArchiviPermissionDelete, id))
                VThrowGenericException(VArchiviBrowserString(textNoMoveRight));
            // The root has no row of its own to hold a right, so the create right is asked just
            // for a real folder.
            if (folder && !VArchiviPermission(db, table.Get(folder)->m_nType, VArchiviPermissionCreate, folder))
                VThrowGenericException(VArchiviBrowserString(textNoCreateRight));
            if (conflicting)
                table.Delete(conflicting, 0);
            // Kept as a number because the row's parent changes with ReParent, and both the kind's
            // Move and the way back need the old one.
            const long oldParent = parent ? parent->GetId() : 0;
            if (!table.ReParent(id, folder))
                continue;
            VArchiviCreate *kind = VArchiviCreate::Find(int(type));
            // The archive's kind may have work of its own to do for a move. If its Move fails, the
            // row is put back under the old parent and is not counted as moved; a kind that is not
            // installed or not supported by this database leaves the row where ReParent put it.
            if (kind && kind->IsSupported(db) && !kind->Move(db, id, &table, oldParent, folder))
                table.ReParent(id, oldParent);
            else
                moved << id;
        } catch (const VException &e) {
            report(e);
        }
    }
    page.FillList();
    page.m_aSelected = moved;
}

// Three outcomes share the return value: a positive id is the new copy, -1 means skipped and the
// paste goes on, and 0 means stop. CopyHere relies on this distinction.
long COpenSaveArchivioCommands::CopyOne(COpenSaveArchivio &page, VArchiviTable &source, long id, VArchiviCopyMap &map, bool)
{
    int answer = 0;
    const long copy = VArchiviCopy(&source, id, &page.Table(), COpenSaveArchivio::s_lCurrentFolder, &map, 1, &answer);
    // No to the replace question skips the item; anything else that copied
    // nothing stops the paste.
    return copy ? copy : (answer == VPrompt::IDNO ? -1 : 0);
}

COpenSaveArchivioCommands::ClipSource::ClipSource(const QString &database, VArchiviTable &target) : m_source(&target)
{
    // When the record names the target's own database, m_source keeps pointing at the page's table
    // and both owned pointers stay null, so no second connection is opened.
    if (target.GetDatabase()->HasIdentity(database))
        return;
    // Another database is only read: a cut from it copies.
    m_other = std::make_unique<VdbDatabase>();
    m_other->SetName(database);
    VdbDatabaseReference::OpenForReading(*m_other);
    m_opened = std::make_unique<VArchiviTable>(m_other.get());
    m_opened->Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
    m_source = m_opened.get();
}

COpenSaveArchivioCommands::ClipSource::~ClipSource()
{
    // The table works on m_other, so it has to go before the database is closed. Left to the
    // members' own destruction it would outlive the Close call, since that happens after this
    // body.
    m_opened.reset();
    if (m_other)
        m_other->Close();
}

void COpenSaveArchivioCommands::CopyHere(COpenSaveArchivio &page, const Clip &clip)
{
    VArchiviTable &target = page.Table();
    QList<long> copies;
    try {
        // Declared ahead of the map, which refers to its table, so that it is destroyed after it.
        ClipSource from(clip.database, target);
        VArchiviTable *source = &from.Table();
        // One map serves the whole paste, so it knows what earlier items have already copied. An
        // id it holds is skipped below instead of being copied a second time.
        VArchiviCopyMap map(1, source, &target);
        for (long id : clip.ids) {
            if (!source->Get(id) || map.IsSet(QStringLiteral("Dedezov"), id))
                continue;
            const long copy = CopyOne(page, *source, id, map, clip.cut);
            if (copy == 0)
                break;
            if (copy > 0)
                copies << copy;
        }
    } catch (const VException &e) {
        report(e);
    }
    // Reached after an error or a stop as well: copies made before it remain in the list and are
    // selected.
    page.FillList();
    page.m_aSelected = copies;
}

// --- rows --------------------------------------------------------------------

void COpenSaveArchivioCommands::DeleteToRecycleBin(COpenSaveArchivio &page)
{
    if (!writable(page) || !page.IsTableReady())
        return;
    const QList<long> ids = selectedInOrder(page);
    if (ids.isEmpty())
        return;
    VArchiviTable &table = page.Table();
    const QString text = ids.size() >= 2 ? VArchiviBrowserString(textDeleteMany)
                                         : VArchiviBrowserString(textDeleteOne) + table.Get(ids.first())->m_strName + QStringLiteral("\"?");
    if (VArchiviBrowserMessage(text, VPrompt::MB_OKCANCEL | VPrompt::MB_ICONQUESTION) != VPrompt::IDOK)
        return;
    VdbDatabase *db = page.m_pDatabase;
    try {
        // The marks are committed together after the loop. The inner catch keeps a refused use
        // check from leaving the loop; an exception from elsewhere skips the commit.
        VdbTransaction transaction(db);
        VArchiviTable all(db);
        all.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
        for (long id : ids) {
            VArchiviTable::Item_t *item = table.Get(id);
            if (!item || !all.Get(id))
                continue;
            try {
                all.DeleteCheck(id);
            } catch (const VException &e) {
                report(e); // why it stays: another archive uses it
                continue;
            }
            if (VArchiviGet(*db, id, 255))
                continue; // open: it stays where it is
            if (!VArchiviPermission(db, item->m_nType, VArchiviPermissionDelete, id)) {
                VArchiviBrowserMessage(VArchiviBrowserString(textNoDeleteRight) + item->m_strName + QStringLiteral("'!"));
                continue;
            }
            table.MarkAsDelete(item);
        }
        transaction.CommitTrans();
    } catch (const VException &e) {
        report(e);
    }
    // The path is rebuilt from a fresh query before the list is filled, and the selection is
    // emptied because its ids may no longer be listed.
    page.RebuildPath();
    page.FillList();
    page.m_aSelected.clear();
}

// RenameRetry is for names the user can correct, such as an empty one or one already taken.
// RenameKept ends the edit with the old name, because another name would not help or the change
// failed.
COpenSaveArchivioCommands::RenameResult COpenSaveArchivioCommands::Rename(COpenSaveArchivio &page, long id, const QString &text)
{
    const QString name = text.trimmed();
    // The backslash separates folders in the page's path text, so a name containing one could not
    // be told from two levels. The name is trimmed first, which makes blanks alone count as empty.
    if (name.isEmpty() || name.contains(QLatin1Char('\\'))) {
        VArchiviBrowserMessage(VArchiviBrowserString(textBadName));
        return RenameRetry;
    }
    if (!writable(page) || !page.IsTableReady())
        return RenameKept;
    VArchiviTable &table = page.Table();
    VArchiviTable::Item_t *item = table.Get(id);
    if (!item)
        return RenameKept;
    try {
        VArchiviCheckName(table, name);
        // A job, meaning a folder row with IsLavoro set, is exempt from the modify right; ordinary
        // folders and archives need it.
        if (!(item->m_nType == VArchiviTable::typeFolder && item->IsLavoro())
            && !VArchiviPermission(page.m_pDatabase, item->m_nType, VArchiviPermissionModify, id)) {
            VArchiviBrowserMessage(VArchiviBrowserString(textNoRenameRight));
            return RenameKept;
        }
        const VArchiviTable::Item_t *same = table.Find(name, item->GetParent(), item->m_nType);
        // Finding the row itself is not a conflict, so confirming an unchanged name goes through.
        if (same && same != item) {
            VArchiviBrowserMessage(VArchiviBrowserString(textNameTaken).arg(name));
            return RenameRetry;
        }
        // The order matters: the table is placed on the row, Edit starts the change, and Update
        // writes the field assigned in between.
        table.Move(id);
        table.Edit();
        table.m_Name = name;
        table.Update();
    } catch (const VException &e) {
        report(e);
        return RenameKept;
    }
    page.FillList();
    return RenameDone;
}

long COpenSaveArchivioCommands::NewFolder(COpenSaveArchivio &page)
{
    if (!writable(page) || !page.IsTableReady())
        return 0;
    long id = 0;
    try {
        id = VArchiviCreateFolder(&page.Table(), COpenSaveArchivio::s_lCurrentFolder);
    } catch (const VException &e) {
        report(e);
    }
    // The list is refilled even after an error, while the selection changes just when a folder was
    // made.
    page.FillList();
    if (id)
        page.m_aSelected = {id};
    return id;
}

long COpenSaveArchivioCommands::NewJob(COpenSaveArchivio &page)
{
    if (!writable(page))
        return 0;
    // The sheet can run a browser page of its own, and that page shares these statics. They are
    // saved here and put back after the catch, so a failure restores them too.
    const long folder = COpenSaveArchivio::s_lCurrentFolder;
    const unsigned char type = COpenSaveArchivio::s_nCurrentType;
    long id = 0;
    try {
        id = VArchiviCreateInWork(page.m_pDatabase, folder, VArchiviTable::typeFolder, QString(), 0, QString());
    } catch (const VException &e) {
        report(e);
    }
    COpenSaveArchivio::s_lCurrentFolder = folder;
    COpenSaveArchivio::s_nCurrentType = type;
    // The job was created through the database and not through this page's table, so the catalogue
    // has to be requeried before Get can find the new row and EnterFolder can open it.
    page.RebuildPath();
    page.FillList();
    if (id && page.Table().Get(id))
        page.EnterFolder(id);
    return id;
}

void COpenSaveArchivioCommands::SelectNewest(COpenSaveArchivio &page)
{
    // The parentheses are needed because the type condition is appended with AND, which binds
    // tighter than OR; without them it would apply just to the NULL half.
    QString sql = QStringLiteral("SELECT TOP 1 [Name] FROM [Dedezov] WHERE ([Delete]=0 OR [Delete] IS NULL)");
    VdbValues values;
    if (COpenSaveArchivio::s_nCurrentType != 255) {
        sql += QStringLiteral(" AND [Type]=?");
        values << int(COpenSaveArchivio::s_nCurrentType);
    }
    sql += QStringLiteral(" ORDER BY [Creation] DESC");
    try {
        QSqlQuery q = page.m_pDatabase->Query(sql, values);
        // With no matching row the name is cleared; when the query throws, the previous name
        // stays.
        page.m_strName = q.next() ? q.value(0).toString() : QString();
    } catch (const VException &e) {
        report(e);
    }
}

// Suggests one more than the highest purely numeric name of the current type, in any folder. Names
// "7", "12" and "12a" give 13; without a numeric name the result is 1, and gaps are not filled.
void COpenSaveArchivioCommands::SetNextNumberName(COpenSaveArchivio &page)
{
    if (COpenSaveArchivio::s_nCurrentType == 255) {
        VArchiviBrowserMessage(VArchiviBrowserString(textNoType));
        return;
    }
    double highest = 0;
    try {
        // Unlike SelectNewest this does not leave out rows marked deleted, so their numbers are
        // not suggested again while the rows exist.
        QSqlQuery q = page.m_pDatabase->Query(QStringLiteral("SELECT [Name] FROM [Dedezov] WHERE [Type]=?"), {int(COpenSaveArchivio::s_nCurrentType)});
        while (q.next()) {
            QString name = q.value(0).toString();
            // Blanks inside a number are ignored, so "1 024" counts as 1024.
            name.remove(QLatin1Char(' '));
            qsizetype digits = 0;
            while (digits < name.size() && name.at(digits) >= QLatin1Char('0') && name.at(digits) <= QLatin1Char('9'))
                ++digits;
            // Only names that are a number (or empty) compete.
            if (digits == name.size())
                highest = std::max(highest, digits ? name.toDouble() : 0.0);
        }
    } catch (const VException &e) {
        report(e);
        return;
    }
    // Format 'f' with no decimals writes plain digits; the default format would turn 1000000 into
    // "1e+06".
    page.m_strName = QString::number(highest + 1, 'f', 0);
}

bool COpenSaveArchivioCommands::RestoreFromRecycled(COpenSaveArchivio &page, const QString &database, const QList<long> &ids)
{
    // The ids belong to the database they were dragged from, so another database is refused before
    // they are looked up.
    if (!writable(page) || !page.m_pDatabase->HasIdentity(database))
        return false;
    try {
        // A separate table opened with TOpenAll is used so that rows marked deleted can be found.
        // The page's own table learns of the change through RebuildPath afterwards.
        VArchiviTable all(page.m_pDatabase);
        all.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
        for (long id : ids)
            if (VArchiviTable::Item_t *item = all.Get(id))
                all.MarkAsUndelete(item, COpenSaveArchivio::s_lCurrentFolder);
    } catch (const VException &e) {
        report(e);
        return false;
    }
    page.RebuildPath();
    page.FillList();
    page.m_aSelected = ids;
    return true;
}

bool COpenSaveArchivioCommands::Properties(COpenSaveArchivio &page)
{
    if (!page.IsTableReady())
        return false;
    const QList<long> ids = selectedInOrder(page);
    // The first row is the first in list order, not the one clicked first. Without a selection the
    // current folder is meant, except at the root, where id 0 has no properties to show.
    const long id = ids.isEmpty() ? COpenSaveArchivio::s_lCurrentFolder : ids.first();
    if (id == 0 || !propertyRunner())
        return false;
    bool changed = false;
    try {
        changed = propertyRunner()(page, page.m_pDatabase, id);
    } catch (const VException &e) {
        report(e);
    }
    // The list is read again just when the runner reports a change, so closing the sheet without
    // saving leaves list and selection as they were.
    if (changed) {
        page.RebuildPath();
        page.FillList();
    }
    return changed;
}
