/*
 * Carries out create, delete, copy, drag and paste of data-bank archives for a tree view.
 * SetInsertPos stores the bank number and the item that Create, Delete and Paste later work from.
 * Those writers run between OpenRecsetDest and CloseRecsetDest, which fill and clear the shared
 * database and registry pointers. Copy and OnBeginDrag leave this state alone: they fetch the bank
 * they are given, write a one-archive record through SerializeItem and give the bank back. Paste
 * and OnDropEx both end in PasteObject, which reads such a record and copies its rows into the
 * target folder.
 */
#include "VArchiviBancheDatiModify.h"
#include "CArchivioNewSheet.h"
#include "COpenSaveArchivioCommands.h"
#include "VArchiviBrowse.h"

#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviBancheDati.h"
#include "VArchiviCopy.h"
#include "VArchiviCopyMap.h"
#include "VArchiviDatabases.h"
#include "VArchiviOpen.h"
#include "VArchiviPermission.h"
#include "VArchiviResource.h"
#include "VArchiviStartup.h"
#include "VArchiviTable.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"

#include <QAbstractItemModel>
#include <QSet>

namespace {
enum { msgDeleteAsk = 15006, msgDeleteRefused = 15008, textCopyFolder = 15009, textCopyArchive = 15010 };
// The right to delete an archive.
constexpr long kRightDelete = 3;
// The registry of subjects of a data bank.
constexpr int kAnagrafica = 8;
// Data bank n (1 the maker's, 2 the user's) is the library's reference
// database n - 1; the job database (0) is not a data bank.
VdbDatabase *bankDatabase(unsigned char bancaDati)
{
    // Bank 1 becomes index 0 and bank 2 index 1. Zero must be caught first, since 0 - 1 would wrap
    // to 255 in the cast.
    return bancaDati == 0 ? nullptr : VArchiviGetBancaDatiDatabase(static_cast<unsigned char>(bancaDati - 1));
}

// The ids below root (root included) that a paste leaves out: every row
// that is neither a data-bank archive nor a folder leading to one.
QList<long> notInDataBank(const VArchiviTable::Item_t *root)
{
    // Ids of data-bank archives and of the folders on the way up to root. With folder 10 holding
    // bank archive 12 and plain archive 13, this ends as {12, 10} and the result is {13}.
    QSet<long> kept;
    QList<long> subtree;
    QList<const VArchiviTable::Item_t *> stack{root};
    while (!stack.isEmpty()) {
        const VArchiviTable::Item_t *item = stack.takeLast();
        subtree << item->GetId();
        // Each data-bank row marks its ancestors up to root. The climb can stop at an id already
        // kept, because an earlier climb has marked everything above it.
        if (item->IsBancaDati())
            for (const VArchiviTable::Item_t *up = item; up && !kept.contains(up->GetId()); up = up->GetParent()) {
                kept.insert(up->GetId());
                if (up == root)
                    break;
            }
        for (const VArchiviTable::Item_t *child = item->GetFirstChildren(); child; child = child->GetNext())
            stack << child;
    }
    // When nothing below root belongs to a data bank, root itself is in this list too, so the
    // paste leaves out the whole subtree.
    QList<long> left;
    for (long id : subtree)
        if (!kept.contains(id))
            left << id;
    return left;
}

} // namespace

int VArchiviBancheDatiModify::SetInsertPos(unsigned char bancaDati, const QAbstractItemModel *tree, const QModelIndex &item)
{
    m_nBancaDati = bancaDati;
    m_pTree = tree;
    // Held as a persistent index: it follows its row while the model changes and turns invalid
    // when the row is removed, after which InsertId answers 0, the root.
    m_hInsertItem = item;
    // The values are stored even when the answer is 0, so a later Paste with an invalid item goes
    // to the root folder.
    return tree && item.isValid() ? 1 : 0;
}

long VArchiviBancheDatiModify::InsertId() const
{
    if (!m_hInsertItem.isValid())
        return 0;
    return FolderOf(m_hInsertItem);
}

long VArchiviBancheDatiModify::FolderOf(const QModelIndex &item)
{
    // Negative ids and data that is no number also give 0, so callers see either the root or a
    // positive id.
    return item.isValid() ? qMax(0L, long(item.data(IdRole).toLongLong())) : 0;
}

int VArchiviBancheDatiModify::OpenRecsetDest()
{
    VdbDatabase *database = bankDatabase(m_nBancaDati);
    if (!database || !database->IsOpen() || database->IsReadOnly())
        return 0;
    // Set only after the checks above, so GetDatabase does not show a refused bank. After an
    // answer of 1 the caller must call CloseRecsetDest.
    m_pDatabase = database;
    try {
        m_pAnagrafica = VArchiviOpenUnique(database, 1, QStringLiteral("Anagrafica"), kAnagrafica);
    } catch (const VException &e) {
        // A registry that fails to open is reported but does not refuse the operation: the answer
        // is still 1, with a null registry pointer.
        e.ReportError();
        m_pAnagrafica = nullptr;
    }
    return 1;
}

void VArchiviBancheDatiModify::CloseRecsetDest()
{
    // The registry archive goes before the database it was opened on. Both pointers are tested and
    // then cleared, so a second call does nothing.
    if (m_pAnagrafica) {
        try {
            if (m_pAnagrafica->IsOpen())
                m_pAnagrafica->Close();
        } catch (const VException &) {
        }
        delete m_pAnagrafica;
        m_pAnagrafica = nullptr;
    }
    if (m_pDatabase)
        VArchiviRemoveDatabase(m_pDatabase);
    m_pDatabase = nullptr;
}

int VArchiviBancheDatiModify::Create()
{
    if (!OpenRecsetDest())
        return 0;
    int result = 0;
    {
        // The inner block ends the sheet's life before CloseRecsetDest gives back the database the
        // sheet was built on.
        const long folder = InsertId();
        COpenSaveArchivio::s_lCurrentFolder = folder;
        CArchivioNewSheet sheet(m_pDatabase, 0, folder);
        try {
            // The sheet can close without a cancel and still have no row, so the id is tested as
            // well.
            if (sheet.DoModal() != VPrompt::IDCANCEL && sheet.GetId()) {
                const int type = sheet.GetType();
                VdbDatabase *db = sheet.GetDatabase();
                const long id = sheet.GetId();
                if (COpenSaveArchivio::InitArchive(db, id, sheet.GetLavoro(), type, VArchiviNewPath(sheet.GetPath(), sheet.GetName(), type), 1,
                                                   sheet.GetModel(), true)) {
                    // The mark is written only once the archive is initialised, in the database
                    // the sheet reports for the row.
                    db->Execute(QStringLiteral("UPDATE [Dedezov] SET [BancaDati]=? WHERE [Id]=?"), {1, qlonglong(id)});
                    result = 1;
                } else {
                    // A half-made archive is no archive: its row goes too.
                    try {
                        sheet.GetTable().Delete(id, 0);
                    } catch (const VException &) {
                    }
                }
            }
        } catch (const VException &e) {
            e.ReportError();
            result = 0;
        }
    }
    CloseRecsetDest();
    return result;
}

int VArchiviBancheDatiModify::Delete()
{
    if (!OpenRecsetDest())
        return 0;
    const long id = InsertId();
    int result = 0;
    if (VPrompt::Current().MessageBox(VArchiviResource().LoadString(msgDeleteAsk), VPrompt::MB_OKCANCEL | VPrompt::MB_ICONQUESTION)
        == VPrompt::IDOK) {
        try {
            VdbTransaction trans(m_pDatabase);
            VArchiviTable table(m_pDatabase);
            table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
            // An id without a row counts as already deleted, so the answer is 1.
            VArchiviTable::Item_t *item = table.Get(id);
            if (!item) {
                trans.CommitTrans();
                result = 1;
            } else {
                // Only an exception from this check stops the deletion; it ends in the catch below
                // with the answer 0.
                table.DeleteCheck(id);
                if (!VArchiviPermission(m_pDatabase, item->m_nType, kRightDelete, id, 0)) {
                    VPrompt::Current().MessageBox(VArchiviResource().LoadString(msgDeleteRefused) + item->m_strName + QStringLiteral("'!"),
                                                  VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
                } else {
                    // An archive still open in the program is closed before its row is marked.
                    if (VArchivi *open = VArchiviGet(*m_pDatabase, id, 255))
                        open->Close();
                    // The row is marked, not removed. The commit must follow the mark; the refused
                    // branch above leaves without committing and answers 0.
                    table.MarkAsDelete(item);
                    trans.CommitTrans();
                    result = 1;
                }
            }
        } catch (const VException &e) {
            e.ReportError();
            result = 0;
        }
    }
    CloseRecsetDest();
    return result;
}

int VArchiviBancheDatiModify::SerializeItem(VDataSource &source, VdbDatabase *database, long id, long folder)
{
    COpenSaveArchivioCommands::Clip clip;
    clip.sourceFolder = qMax(0L, folder);
    // Exactly one id, because PasteObject turns away a record that holds any other number.
    clip.ids = {id};
    return COpenSaveArchivioCommands::WriteClip(source, *database, clip);
}

void VArchiviBancheDatiModify::Copy(unsigned char bancaDati, long id, long folder, const QString &text)
{
    VdbDatabase *database = bankDatabase(bancaDati);
    if (!database)
        return;
    // The type is needed only for the prefix of the text; whatever is not a folder gets the
    // archive wording.
    long type = 0;
    database->Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
    const int prefix = type == VArchiviTable::typeFolder ? textCopyFolder : textCopyArchive;
    VDataSource source(1, VArchiviResource().LoadString(prefix) + QStringLiteral(": ") + text);
    SerializeItem(source, database, id, folder);
    VArchiviRemoveDatabase(database);
}

int VArchiviBancheDatiModify::OnBeginDrag(unsigned char bancaDati, long id, long folder)
{
    VdbDatabase *database = bankDatabase(bancaDati);
    if (!database)
        return VClipboard::DROPEFFECT_NONE;
    VDataSource source(0);
    SerializeItem(source, database, id, folder);
    // The record names the database by its connection: it may go now.
    VArchiviRemoveDatabase(database);
    return source.DoDragDrop(VClipboard::DROPEFFECT_COPY);
}

int VArchiviBancheDatiModify::OnDropEx(const QMimeData *data, const QModelIndex &hit)
{
    VDataObject object;
    object.Attach(data);
    if (!object.IsDataAvailable(VArchiviStartup::s_cfArchivi))
        return 0;
    // The folder comes from the item under the drop, not from the insert item stored by
    // SetInsertPos.
    return PasteObject(object, hit) == 1 ? 1 : 0;
}

int VArchiviBancheDatiModify::Paste()
{
    VDataObject data;
    if (!data.AttachClipboard())
        return 0;
    return PasteObject(data, m_hInsertItem);
}

int VArchiviBancheDatiModify::PasteObject(VDataObject &data, const QModelIndex &target)
{
    // Bank 0 is also the initial value, so a paste before SetInsertPos is refused here.
    if (m_nBancaDati == 0)
        return 0;
    const long folder = FolderOf(target);
    COpenSaveArchivioCommands::Clip clip;
    // A record that cannot be read, or names none or several, pastes
    // nothing and says so by its answer.
    if (!COpenSaveArchivioCommands::ReadClip(data, clip) || clip.ids.size() != 1)
        return 0;
    const long id = clip.ids.first();
    if (!OpenRecsetDest())
        return 0;
    // Starts at 1, so a record whose id has no row in the source copies nothing and still counts
    // as done.
    int result = 1;
    try {
        VArchiviTable destination(m_pDatabase);
        destination.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        COpenSaveArchivioCommands::ClipSource from(clip.database, destination);
        VArchiviTable &source = from.Table();
        if (const VArchiviTable::Item_t *item = source.Get(id)) {
            VArchiviCopyMap map(1, &source, &destination);
            // Rows already "copied" are passed over by the copy.
            for (long left : notInDataBank(item))
                map.Set(QStringLiteral("Dedezov"), left, left);
            if (!VArchiviCopy(&source, id, &destination, folder, &map, 1))
                result = 0;
        }
    } catch (const VException &e) {
        e.ReportError();
        result = 0;
    }
    // The tables and the clip source died with the try block, so they no longer use the database
    // when it is given back.
    CloseRecsetDest();
    return result;
}
