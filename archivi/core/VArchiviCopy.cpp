/*
 * Copies an archive, or a folder with what lies under it, within one catalogue or into another
 * database. VArchiviCopy checks rights, settles the replace question and opens the transaction in
 * which a CopyRun works. The run lists the elements, creates the new rows, then calls the hooks of
 * each archive kind in stages. The copy map, from source ids to new ids, is what the stages share:
 * rows are entered before the hooks that rely on them. A VException at any stage rolls the whole
 * copy back.
 */
#include "VArchiviCopy.h"

#include "VArchiviComponents.h"
#include "VArchiviCopyMap.h"
#include "VArchiviCreate.h"
#include "VArchiviPermission.h"
#include "VArchiviResource.h"
#include "VArchiviValues.h"
#include "VByteBuffer.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VUserException.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"

#include <QSqlQuery>
#include <QSet>

#include <deque>
#include <memory>
#include <vector>

namespace {

const QString kCatalogue = QStringLiteral("Dedezov");
const QString kActivities = QStringLiteral("LavoroAttivita");

enum Text {
    textReplace = 15503,
    textKindFolder = 15506,
    textKindArchive = 15507,
    textNoRights = 15508,
    textProgress = 15509,
    textRefused = 15510,
    textCancelled = 15511,
    textFailed = 15512,
};

void message(const QString &text, unsigned type = VPrompt::MB_OK)
{
    VPrompt::Current().MessageBox(text, type);
}

// One message for a copy that failed: the target left as it was, and why
// (a disk that took no more, a database that refused a row).
QString FailedText(const QString &why)
{
    const QString text = VArchiviLoadString(textFailed);
    return why.trimmed().isEmpty() ? text : text + QLatin1Char('\n') + why.trimmed();
}

// The catalogue columns a copy takes from its source row, after IdParent
// and Name (which the copy sets itself).
struct SourceRow {
    QString name;
    long type = 0;
    QVariant creation, information, note, bancaDati, hideStruct, lastView, lavoro, modello, includiInGantt;
    QVariant owner;
};

// Columns that were not read with the row are loaded here first, so the copy does not take over an
// empty value.
QVariant valueOf(VdbColumn &column)
{
    if (!column.IsLoaded())
        column.Load(1);
    return column.GetVariant();
}

// One element of the copy list: index 0 is the target folder.
struct Element {
    long sourceId = 0;
    long copyId = 0; // the new row; the target folder for element 0
    int parent = -1; // index of the parent element
    bool refused = false;
    bool removed = false; // dropped from the list
};

class CopyRun {
public:
    // Two table objects can stand on the same database, so the pointers are compared first and
    // IsSame decides the rest.
    CopyRun(VArchiviTable *source, VArchiviTable *target, VArchiviCopyMap &map, VProgress &progress)
        : m_source(source), m_target(target), m_sdb(source->GetDatabase()), m_tdb(target->GetDatabase()), m_map(map), m_progress(progress),
          m_sameDatabase(source == target || m_sdb == m_tdb || m_sdb->IsSame(*m_tdb))
    {
    }

    // Steps from the list to the last hook; the new id of the source row.
    long Run(long sourceId, long folder)
    {
        m_elements.push_back({0, folder, -1});
        // Element 1 is the archive asked for and has the target folder, element 0, as parent. Run
        // reports the id created for index 1.
        m_elements.push_back({sourceId, 0, 0});
        m_order = {0, 1};
        BuildList();
        DropRefused();
        if (m_elements[1].removed)
            return 0;
        // Within one database the archives referred to are already there, so only a copy into
        // another database has to bring them along.
        if (!m_sameDatabase)
            AddLinked(folder);
        long result = 0;
        // Folders with a supported kind wait here, because their Copy hook runs after those of the
        // archives.
        std::deque<int> jobs;
        for (size_t pos = 1; pos < m_order.size(); ++pos) {
            const int index = m_order[pos];
            if (CreateRow(index, jobs) && index == 1)
                result = m_elements[1].copyId;
            CheckCancel();
        }
        // The Copy hooks start only when the rows have been created, so a hook can find in the map
        // the new id of another archive in the same copy.
        for (size_t pos = 1; pos < m_order.size(); ++pos) {
            const int index = m_order[pos];
            const long type = TypeOf(m_source, m_elements[size_t(index)].sourceId);
            if (type != VArchiviTable::typeFolder)
                RunHook(index, Hook::Copy, m_source);
            CheckCancel();
        }
        // CreateRow puts each folder at the front, so the last one created comes first: folders
        // created as 1, 3, 5 are handled as 5, 3, 1.
        for (int index : jobs) {
            RunHook(index, Hook::Copy, m_source);
            CheckCancel();
        }
        // PostCopy comes last and reads the information block from the target, so it sees what the
        // Copy hooks wrote there.
        for (size_t pos = 1; pos < m_order.size(); ++pos) {
            const int index = m_order[pos];
            RemapActivities(m_elements[size_t(index)]);
            RunHook(index, Hook::PostCopy, m_target);
            CheckCancel();
        }
        return result;
    }

    void CheckCancel()
    {
        if (m_progress.CheckCancel())
            throw VUserException(VArchiviLoadString(textCancelled));
    }

private:
    enum class Hook { PreCopy, Copy, PostCopy };

    static long TypeOf(VArchiviTable *table, long id)
    {
        const VArchiviTable::Item_t *item = table->Get(id);
        return item ? item->m_nType : 0;
    }
    bool MayCopy(long type, long id, long into, VdbDatabase *intoDatabase) const
    {
        return VArchiviPermission(m_sdb, type, VArchiviPermissionOpen, id) && VArchiviPermission(intoDatabase, type, VArchiviPermissionCreate, into);
    }

    void BuildList()
    {
        // The vector grows while it is walked, which lists the tree level by level. Elements are
        // reached by index because push_back may move them and a kept reference would dangle.
        for (size_t i = 1; i < m_elements.size(); ++i) {
            const VArchiviTable::Item_t *item = m_source->Get(m_elements[i].sourceId);
            for (const VArchiviTable::Item_t *child = item ? item->GetFirstChildren() : nullptr; child; child = child->GetNext()) {
                if (MayCopy(child->m_nType, child->GetId(), m_elements[i].sourceId, m_sdb)) {
                    m_elements.push_back({child->GetId(), 0, int(i)});
                    m_order.push_back(int(m_elements.size() - 1));
                } else {
                    // The mark goes on the parent of the child that may not be copied; DropRefused
                    // later removes that parent with all that is listed under it.
                    m_elements[i].refused = true;
                    message(VArchiviLoadString(textRefused) + child->m_strName + QLatin1Char('\''));
                }
            }
        }
    }

    void DropRefused()
    {
        // Parents come before their children in the list, so one pass carries
        // a refusal down the tree.
        for (size_t i = 1; i < m_elements.size(); ++i) {
            // If a child of element 3 was refused, 3 and its descendants go, while its sibling 2
            // and their parent 1 stay. Element 0 is the target folder and takes no part in this.
            Element &e = m_elements[i];
            if (e.refused || (e.parent > 0 && m_elements[size_t(e.parent)].removed))
                e.removed = true;
        }
        std::erase_if(m_order, [this](int index) { return m_elements[size_t(index)].removed; });
    }

    // Archives that a copied archive refers to come first, into the folder.
    void AddLinked(long folder)
    {
        // Each source id has its links read once, which also ends the loop when two archives refer
        // to each other.
        QSet<long> handled;
        for (size_t pos = 1; pos < m_order.size();) {
            // A copy, not a reference: the push_back below may move the elements.
            const Element e = m_elements[size_t(m_order[pos])];
            if (handled.contains(e.sourceId)) {
                ++pos;
                continue;
            }
            handled.insert(e.sourceId);
            VArchiviCreate *kind = VArchiviCreate::Find(int(TypeOf(m_source, e.sourceId)));
            QList<long> linked;
            if (kind)
                kind->Link(m_sdb, e.sourceId, linked);
            size_t inserted = 0;
            for (long id : linked) {
                const VArchiviTable::Item_t *item = m_source->Get(id);
                // Skipped are links to rows that do not exist, rows already copied through this
                // map, and rows that stand earlier in the list anyway.
                if (!item || m_map.IsSet(kCatalogue, id) || ListedBefore(id, pos))
                    continue;
                if (!MayCopy(item->m_nType, id, e.sourceId, m_sdb) || !VArchiviPermission(m_tdb, item->m_nType, VArchiviPermissionCreate, folder)) {
                    message(VArchiviLoadString(textRefused) + item->m_strName + QLatin1Char('\''));
                    continue;
                }
                m_elements.push_back({id, 0, 0});
                const int added = int(m_elements.size() - 1);
                // The entry goes in front of the archive that refers to it. If A refers to B, the
                // list turns from A into B, A.
                m_order.insert(m_order.begin() + std::ptrdiff_t(pos + inserted), added);
                ++inserted;
                TakePlaceOfLater(added, pos + inserted + 1);
            }
            // After an insertion the position stays, so the new entries have their own links read
            // next; the referring archive is met again later and passed over as handled.
            if (inserted == 0)
                ++pos;
        }
    }

    // Only entries before `pos` count. One that stands later would be copied too late for the
    // archive that refers to it and still has to be moved forward.
    bool ListedBefore(long id, size_t pos) const
    {
        for (size_t i = 1; i < pos; ++i)
            if (m_elements[size_t(m_order[i])].sourceId == id)
                return true;
        return false;
    }

    // A linked archive that also lies inside the copied tree is copied once,
    // where it was, but before the archive that refers to it.
    void TakePlaceOfLater(int added, size_t from)
    {
        for (size_t i = from; i < m_order.size(); ++i) {
            const int later = m_order[i];
            if (m_elements[size_t(later)].sourceId != m_elements[size_t(added)].sourceId)
                continue;
            m_elements[size_t(added)].parent = m_elements[size_t(later)].parent;
            // The children of the entry that goes away must point to the new one, or their parent
            // would be an element that never gets a row.
            for (Element &other : m_elements)
                if (other.parent == later)
                    other.parent = added;
            m_elements[size_t(later)].removed = true;
            m_order.erase(m_order.begin() + std::ptrdiff_t(i));
            return;
        }
    }

    // The values are taken out before the new row is started: source and target may be the same
    // table object, whose columns AddNewLast and the assignments then overwrite.
    SourceRow ReadSource(long id)
    {
        SourceRow row;
        // A row that has vanished since the list was built stops the whole copy and not just this
        // element.
        if (!m_source->Move(id))
            VThrowGenericException(QStringLiteral("Riga %1 non trovata nel catalogo / Row %1 not found in the catalogue").arg(id));
        row.name = m_source->m_Name;
        row.type = m_source->m_Type;
        row.creation = valueOf(m_source->m_Creation);
        row.information = valueOf(m_source->m_Information);
        row.note = valueOf(m_source->m_Note);
        row.bancaDati = valueOf(m_source->m_BancaDati);
        row.hideStruct = valueOf(m_source->m_HideStruct);
        row.lastView = valueOf(m_source->m_LastView);
        row.lavoro = valueOf(m_source->m_Lavoro);
        row.modello = valueOf(m_source->m_Modello);
        row.includiInGantt = valueOf(m_source->m_IncludiInGantt);
        // The owner is no column of the table class, so it is read directly, and only if the
        // target is a server and the source has that column.
        if (m_tdb->IsServer() && HasOwner(m_sdb))
            m_sdb->Lookup(row.owner, QStringLiteral("[Owner]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        return row;
    }

    static bool HasOwner(VdbDatabase *db) { return db->TableColumns(QStringLiteral("Dedezov")).contains(QStringLiteral("Owner"), Qt::CaseInsensitive); }

    bool CreateRow(int index, std::deque<int> &jobs)
    {
        Element &e = m_elements[size_t(index)];
        // The map may hold this row from an earlier call or from a second listing. The element
        // then keeps copyId 0, by which RunHook and RemapActivities pass over it.
        if (m_map.IsSet(kCatalogue, e.sourceId))
            return false;
        const long parent = m_elements[size_t(e.parent)].copyId;
        const SourceRow row = ReadSource(e.sourceId);
        m_progress.SetText(row.name);
        QString name = row.name;
        // Only elements placed directly in the target folder can meet a name already used there;
        // deeper ones keep their name because their parent is new.
        if (e.parent == 0)
            name = CopyNameText(row.name, CopyName(m_target, row.name, m_target->Get(parent), row.type));

        m_target->AddNewLast(parent);
        m_target->m_IdParent = parent;
        m_target->m_Name = name;
        m_target->m_Type = row.type;
        m_target->m_Creation.SetVariant(row.creation);
        m_target->m_Information.SetVariant(row.information);
        m_target->m_Note.SetVariant(row.note);
        m_target->m_BancaDati.SetVariant(row.bancaDati);
        m_target->m_HideStruct.SetVariant(row.hideStruct);
        m_target->m_LastView.SetVariant(row.lastView);
        m_target->m_Lavoro.SetVariant(row.lavoro);
        m_target->m_Modello.SetVariant(row.modello);
        m_target->m_IncludiInGantt.SetVariant(row.includiInGantt);
        const long id = m_target->Update();
        if (m_tdb->IsServer() && row.owner.isValid() && HasOwner(m_tdb))
            m_tdb->Update(row.owner, QStringLiteral("[Owner]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        // The map entry and copyId must both be set before PreCopy is called, since RunHook does
        // nothing unless the two agree.
        m_map.Set(kCatalogue, e.sourceId, id);
        e.copyId = id;
        LinkToJob(id);
        VArchiviComponents::Copy(m_tdb, id, m_sdb, e.sourceId);
        // A kind that the target database does not support gets its catalogue row but no hooks.
        VArchiviCreate *kind = SupportedKind(row.type);
        if (kind) {
            RunHook(index, Hook::PreCopy, m_source);
            if (row.type == VArchiviTable::typeFolder)
                jobs.push_front(index);
        }
        return true;
    }

    // A failure to link is no failure of the copy; a save point keeps the
    // transaction usable on a server.
    void LinkToJob(long id)
    {
        VdbTransaction point(m_tdb);
        try {
            SetLavoroDatiKey(m_target, id);
            point.CommitTrans();
        } catch (const VException &) {
        }
    }

    VArchiviCreate *SupportedKind(long type) const
    {
        VArchiviCreate *kind = VArchiviCreate::Find(int(type));
        return kind && kind->IsSupported(m_tdb) ? kind : nullptr;
    }

    // One hook of the element's archive type; the information block is read
    // from `blobFrom` (the source row before the rows exist, the copy after)
    // and written into the copy afterwards (not after PreCopy).
    void RunHook(int index, Hook hook, VArchiviTable *blobFrom)
    {
        const Element &e = m_elements[size_t(index)];
        // Keeps hooks to elements whose row this run created: copyId 0 means no row, and a
        // different id in the map means the source row was copied elsewhere.
        if (e.copyId == 0 || m_map.Get(kCatalogue, e.sourceId) != e.copyId)
            return;
        VArchiviCreate *kind = SupportedKind(TypeOf(m_target, e.copyId));
        if (!kind)
            return;
        QByteArray bytes;
        VArchiviTable::GetFieldInformation(blobFrom->GetDatabase(), blobFrom == m_target ? e.copyId : e.sourceId, bytes);
        VByteBuffer blob(bytes);
        const VArchiviTable::Item_t *item = m_source->Get(e.sourceId);
        m_progress.SetText(item ? item->m_strName : QString());
        int ok = 0;
        switch (hook) {
        case Hook::PreCopy:
            ok = kind->PreCopy(m_sdb, e.sourceId, m_tdb, e.copyId, blob, m_map, m_progress);
            break;
        case Hook::Copy:
            ok = kind->Copy(m_sdb, e.sourceId, m_tdb, e.copyId, blob, m_map, m_progress);
            break;
        case Hook::PostCopy:
            ok = kind->PostCopy(m_sdb, e.sourceId, m_tdb, e.copyId, blob, m_map, m_progress);
            break;
        }
        // A hook may have stopped because the user cancelled. Asking again first lets that be
        // reported as a cancellation and not as a failure.
        if (!ok) {
            CheckCancel();
            throw VUserException(VArchiviLoadString(textFailed));
        }
        // What PreCopy changes in the block is dropped, so the Copy hook starts again from the
        // stored one.
        if (hook != Hook::PreCopy)
            VArchiviTable::SetFieldInformation(m_tdb, e.copyId, blob.Bytes());
    }

    // Activities of documents follow the copied job's activities.
    void RemapActivities(const Element &e)
    {
        if (e.copyId == 0 || !m_map.IsSet(kCatalogue, e.sourceId) || !SupportedKind(TypeOf(m_target, e.copyId))
            || !m_tdb->TableExists(QStringLiteral("LavoroElaborati")))
            return;
        const VdbTableMaps::Map *activities = m_map.GetMap(kActivities);
        if (!activities)
            return;
        QSqlQuery q = m_tdb->Query(QStringLiteral("SELECT DISTINCT [IdAttivita] FROM [LavoroElaborati] WHERE [IdArchivio]=?"), {qlonglong(e.copyId)});
        // The ids are collected before the table is changed, so that no update touches rows the
        // open query is still reading. Activity 0 and activities the map does not know stay as
        // they are.
        QList<std::pair<long, long>> changes;
        while (q.next()) {
            const long old = long(q.value(0).toLongLong());
            const long mapped = activities->value(old, 0);
            if (old != 0 && mapped > 0)
                changes.append({old, mapped});
        }
        for (const auto &[old, mapped] : changes)
            m_tdb->Update(qlonglong(mapped), QStringLiteral("[IdAttivita]"), QStringLiteral("[LavoroElaborati]"), QStringLiteral("[IdArchivio]=? AND [IdAttivita]=?"),
                          {qlonglong(e.copyId), qlonglong(old)});
    }

    VArchiviTable *m_source;
    VArchiviTable *m_target;
    VdbDatabase *m_sdb;
    VdbDatabase *m_tdb;
    VArchiviCopyMap &m_map;
    VProgress &m_progress;
    bool m_sameDatabase;
    std::vector<Element> m_elements;
    std::vector<int> m_order; // the list, as indices into m_elements
};

// The replace question: 6 to go on (an archive was replaced or none was
// there), the user's No or Cancel otherwise.
int AskReplace(VArchiviTable *target, long folder, const QString &name, long type, int ask, bool backIntoOwnFolder, long &existing)
{
    // Without `ask`, an archive of the same name and type stays in the folder, and the copy later
    // gets a free name beside it.
    const VArchiviTable::Item_t *found = target->Find(name, target->Get(folder), type);
    existing = 0;
    if (!found || !ask || backIntoOwnFolder)
        return VPrompt::IDYES;
    // Replacing deletes the archive there for good: Return answers No.
    const int answer = VPrompt::Current().MessageBox(VArchiviReplaceQuestion(type, name),
                                                     VPrompt::MB_YESNOCANCEL | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2);
    if (answer == VPrompt::IDYES)
        existing = found->GetId();
    return answer;
}

} // namespace

QString VArchiviReplaceQuestion(long type, const QString &name)
{
    const QString kind = VArchiviLoadString(type == VArchiviTable::typeFolder ? textKindFolder : textKindArchive);
    // Both values go in with one call, so a "%1" inside the archive's name is not taken for a
    // place to fill.
    return VArchiviLoadString(textReplace).arg(kind, name);
}

int CopyName(VArchiviTable *table, const QString &name, VArchiviTable::Item_t *parent, long type)
{
    // -1 means the name is free. If "Casa" exists the answer is 0, for "Copia di Casa"; if that
    // exists too it is 1, for "Copia (1) di Casa".
    if (!table->Find(name, parent, type))
        return -1;
    for (int n = 0;; ++n)
        if (!table->Find(CopyNameText(name, n), parent, type))
            return n;
}

QString CopyNameText(const QString &name, int number)
{
    if (number < 0)
        return name;
    if (number == 0)
        return QStringLiteral("Copia di %1").arg(name);
    // The name is filled in last, so percent signs in it are not replaced by the number.
    return QStringLiteral("Copia (%1) di %2").arg(number).arg(name);
}

long VArchiviCopy(VArchiviTable *source, long sourceId, VArchiviTable *target, long folder, VArchiviCopyMap *map, int ask, int *answer,
                  VProgress *progress)
{
    if (answer)
        *answer = VPrompt::IDNO;
    VArchiviCopyMap local(1, source, target);
    VArchiviCopyMap &copyMap = map ? *map : local;
    copyMap.SetCopy(1);
    long mapped = 0;
    // With a map shared between calls, a row copied before answers its existing copy, and nothing
    // is asked or written.
    if (copyMap.Get(kCatalogue, sourceId, mapped))
        return mapped;
    if (!source || !target || !source->Move(sourceId))
        return 0;

    VdbDatabase *sdb = source->GetDatabase();
    VdbDatabase *tdb = target->GetDatabase();
    const QString name = source->m_Name;
    const long type = source->m_Type;
    const long parent = source->m_IdParent;
    // These are the rights for the archive itself; those for the rows under it are asked one by
    // one while the list is built.
    if (!VArchiviPermission(sdb, type, VArchiviPermissionOpen, sourceId) || !VArchiviPermission(tdb, type, VArchiviPermissionCreate, folder)) {
        message(VArchiviLoadString(textNoRights));
        return 0;
    }
    const bool sameDatabase = source == target || sdb == tdb || sdb->IsSame(*tdb);
    long existing = 0;
    // Copying an archive into its own folder finds the archive itself under that name. Replacing
    // would delete the source, so no question is asked and the copy gets a "Copia" name.
    const int replace = AskReplace(target, folder, name, type, ask, parent == folder && sameDatabase, existing);
    if (replace != VPrompt::IDYES) {
        if (answer)
            *answer = replace;
        return 0;
    }
    if (answer && existing)
        *answer = VPrompt::IDYES;

    std::unique_ptr<VProgress> own;
    if (!progress) {
        own = VProgress::Create();
        progress = own.get();
    }
    progress->SetTitle(VArchiviLoadString(textProgress));
    progress->SetText(name);

    // One transaction holds the whole copy, the replaced archive's deletion
    // included: whatever stops it leaves the target as it was.
    VdbTransaction transaction(tdb);
    long result = 0;
    try {
        // The old archive goes first, which frees its name, so the copy keeps the original one
        // without a "Copia" prefix.
        if (existing)
            target->Delete(existing, 0);
        CopyRun run(source, target, copyMap, *progress);
        result = run.Run(sourceId, folder);
        run.CheckCancel();
        transaction.CommitTrans();
    } catch (const VException &e) {
        // True for every user exception, including the one RunHook throws when a hook fails; the
        // message text below tells a real cancellation apart.
        const bool cancelled = dynamic_cast<const VUserException *>(&e) != nullptr;
        try {
            transaction.RollbackTrans();
        } catch (const VException &) {
        }
        // The tables have followed the rows added and deleted before the stop, which the rollback
        // has undone. A separate source table on the same database needs the same refresh.
        target->ResyncAll();
        if (source != target && sameDatabase)
            source->ResyncAll();
        // A stop by the user says so; a failure already shown (a user
        // exception) is not shown again; any other failure gives its reason.
        QString text = VArchiviLoadString(textFailed);
        if (cancelled && e.message() == VArchiviLoadString(textCancelled))
            text = e.message();
        else if (!cancelled)
            text = FailedText(e.message());
        message(text, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    if (answer)
        *answer = VPrompt::IDYES;
    return result;
}

// Enters an archive of type 1 or 2 as the reference archive of its job, unless the job already has
// one. Other types, and archives that belong to no job, change nothing.
void SetLavoroDatiKey(VArchiviTable *table, long id)
{
    if (!table || !table->IsOpen())
        return;
    VArchiviTable::Item_t *item = table->Get(id);
    if (!item)
        return;
    QString column;
    if (item->m_nType == 1)
        column = QStringLiteral("IdComputo");
    else if (item->m_nType == 2)
        column = QStringLiteral("IdCantiere");
    else
        return;
    const long lavoro = VArchiviGetLavoro(table, id);
    if (lavoro == 0)
        return;
    VdbDatabase *db = table->GetDatabase();
    // Databases without job data keep no reference archives.
    if (!db->TableExists(QStringLiteral("LavoroDati")))
        return;
    // The column name cannot be bound as a value; it is one of the two fixed names chosen above.
    QSqlQuery q = db->Query(QStringLiteral("SELECT [%1] FROM [LavoroDati] WHERE [IdArchivio]=?").arg(column), {qlonglong(lavoro)});
    // A job without a row gets one: for job 10 and archive 25 of type 1, the row (10, 25) is
    // inserted with IdComputo 25.
    if (!q.next()) {
        db->Execute(QStringLiteral("INSERT INTO [LavoroDati] ([IdArchivio],[%1]) VALUES (?,?)").arg(column), {qlonglong(lavoro), qlonglong(id)});
        return;
    }
    // The first archive keeps its place: if archive 26 of type 1 joins job 10 later, the 25 found
    // here ends the call. A null or 0 counts as free and is filled by the update.
    if (q.value(0).toLongLong() != 0)
        return;
    db->Execute(QStringLiteral("UPDATE [LavoroDati] SET [%1]=? WHERE [IdArchivio]=?").arg(column), {qlonglong(id), qlonglong(lavoro)});
}
