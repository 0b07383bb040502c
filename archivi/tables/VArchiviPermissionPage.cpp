/*
 * Holds the rights of one archive while they are being edited: a list of users and groups, each
 * with its own permission lines, one of them at a time in the grid. SetArchive only stores what to
 * work on; Init then reads the owner, decides who may change things and loads either the archive's
 * own rows or the inherited ones. Edits stay in the grid until Select moves them into their entry,
 * so the methods that replace, remove or save entries first call Select(-1). Nothing reaches the
 * database before Apply, which replaces the archive's rows and its owner in one transaction.
 */
#include "VArchiviPermissionPage.h"
#include "VArchiviPermission.h"
#include "VArchiviPermission_p.h"
#include "VArchiviRightsWork.h"
#include "VArchiviUserDirectory.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"

#include <QSqlQuery>

namespace {

// Must stay equal to the folder code in the permission list, which files the folders' lines under
// it.
constexpr long kPageFolderType = 250;

} // namespace

VArchiviPermissionPage::VArchiviPermissionPage() = default;

void VArchiviPermissionPage::SetArchive(VdbDatabase *database, long idArchivio, long type, bool readOnly)
{
    m_pDatabase = database;
    m_idArchivio = idArchivio;
    m_type = type;
    m_readOnly = readOnly;
}

void VArchiviPermissionPage::Init()
{
    m_entries.clear();
    m_inherited.clear();
    m_inheritedKnown = false;
    m_current = -1;
    m_allowed = false;
    // Stays false without a database or after a failure; the page then shows an empty list, since
    // Reload would use the database pointer unchecked.
    bool loaded = false;
    try {
        m_info.Load(m_pDatabase, m_idArchivio);
        m_owner = m_info.GetOwner();
        // The rights are changed by the administrators and, for this
        // archive, by whoever holds the properties right on it; anyone else
        // sees them read-only.
        m_allowed = m_pDatabase && (m_info.IsAdministrator() ||
                                    VArchiviPermission(m_pDatabase, m_type, VArchiviPermissionProperties, m_idArchivio, 0));
        loaded = m_pDatabase != nullptr;
    } catch (const VException &e) {
        e.ReportError();
    }
    if (loaded)
        Reload();
    else
        Refill();
}

// A folder's rights also reach the archives below it, so its list spans many types; any other
// archive gets only the lines of its own type, as a sub-type list.
void VArchiviPermissionPage::PopulateItems(VArchiviPermissionItems &items) const
{
    items.RemoveAll();
    if (m_type == kPageFolderType)
        items.Populate(0);
    else
        items.Populate(int(m_type), 1, 0);
}

void VArchiviPermissionPage::FillEntry(User_t &entry, long level)
{
    PopulateItems(entry.items);
    if (entry.isUser) {
        VArchiviPermissionInfo info;
        // The owner has to be set before Load, which works out the owner flag against it. The
        // page's owner is used, which ChangeOwner may have changed without saving.
        info.SetOwner(m_owner);
        info.Load(m_pDatabase, entry.name);
        entry.privileged = info.IsAdministrator() || info.IsOwner();
        if (entry.privileged)
            entry.items.GrantAll();
        else
            entry.items.LoadUser(*m_pDatabase, entry.name, level);
    } else {
        entry.privileged = 0;
        entry.items.LoadGroup(*m_pDatabase, entry.name, level);
    }
}

// The users and groups with rows of their own at one level (0: the rows of
// the archive type).
void VArchiviPermissionPage::LoadEntries(long level)
{
    m_entries.clear();
    try {
        // At a real level the rows of any archive type name an entry; at level 0 only those of
        // this page's type do.
        QSqlQuery q = level ? m_pDatabase->Query(QStringLiteral("SELECT DISTINCT [UserName],[IsUser] FROM "
                                                                "[DatabasePermission] WHERE [IdArchivio]=?"),
                                                 {qint64(level)})
                            : m_pDatabase->Query(QStringLiteral("SELECT DISTINCT [UserName],[IsUser] FROM "
                                                                "[DatabasePermission] WHERE [IdArchivio] IS NULL "
                                                                "AND [Archive]=?"),
                                                 {qint64(m_type)});
        // The names are read to the end before FillEntry starts queries of its own.
        while (q.next())
            m_entries.append(User_t{q.value(0).toString(), q.value(1).toInt() ? 1 : 0, 0, {}});
        for (User_t &entry : m_entries)
            FillEntry(entry, level);
    } catch (const VException &e) {
        e.ReportError();
    }
}

// Up the folders to the first level with rows; none up to the root: the
// rows of the type; none there either: the current user alone.
void VArchiviPermissionPage::LoadInherited()
{
    // Switching inheritance off and on again reuses the first result; Init and ChangeOwner clear
    // the flag.
    if (m_inheritedKnown) {
        m_entries = m_inherited;
        return;
    }
    m_entries.clear();
    try {
        // The walk starts at the archive but reads only from its parent upwards. For archive 40 in
        // folder 12 in folder 3 it tries 12, then 3, then the rows of the type.
        long level = m_idArchivio;
        QList<long> seen;
        for (;;) {
            if (level == 0) {
                if (!m_entries.isEmpty())
                    break;
                LoadEntries(0);
                if (m_entries.isEmpty()) {
                    User_t me{m_info.GetCurUser(), 1, 0, {}};
                    FillEntry(me, 0);
                    m_entries.append(me);
                }
                break;
            }
            if (!m_entries.isEmpty())
                break;
            // A damaged catalogue whose rows loop ends at the root.
            seen << level;
            level = VArchiviPermission_p::ParentOf(*m_pDatabase, level);
            // Going to 0 still gives the type's rows a chance, where merely stopping would leave
            // the list empty.
            if (seen.contains(level))
                level = 0;
            if (level)
                LoadEntries(level);
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    m_inheritedKnown = true;
    m_inherited = m_entries;
}

// The selection must be cleared before this call; otherwise Refill's Select(-1) would copy the old
// grid into a freshly loaded entry.
void VArchiviPermissionPage::Reload()
{
    LoadEntries(m_idArchivio);
    // Inheritance is not stored anywhere: having no rows of its own is what makes an archive
    // inherit.
    m_inherit = m_entries.isEmpty();
    if (m_inherit)
        LoadInherited();
    Refill();
}

void VArchiviPermissionPage::Refill()
{
    Select(-1);
    if (m_onRefill)
        m_onRefill();
}

// Any index out of range means no selection. The grid's content is saved into the entry being left
// before m_current changes, as it is the only link between the two.
void VArchiviPermissionPage::Select(int index)
{
    if (index == m_current)
        return;
    if (m_current >= 0 && m_current < m_entries.size())
        m_grid.GetPermissionList(m_entries[m_current].items);
    m_current = index >= 0 && index < m_entries.size() ? index : -1;
    if (m_current < 0) {
        m_grid.SetEditable(false);
        m_grid.ResetData();
        return;
    }
    const User_t &entry = m_entries[m_current];
    // Inherited entries belong to another level, and administrators and the owner hold their
    // rights without rows, so neither can be edited here.
    m_grid.SetEditable(!m_inherit && !IsReadOnly() && !entry.privileged);
    m_grid.LoadPermissionList(entry.items);
}

void VArchiviPermissionPage::Remove(int index)
{
    if (!CanChangeList() || index < 0 || index >= m_entries.size())
        return;
    // Done while the index still fits the list; after removeAt the same number would mean the
    // following entry.
    Select(-1);
    m_current = -1;
    m_entries.removeAt(index);
    Refill();
}

int VArchiviPermissionPage::Add(const QString &name, bool isUser)
{
    if (!CanChangeList() || name.isEmpty())
        return -1;
    // A user and a group may share a name, so both name and kind must match; an existing entry is
    // returned instead of a second one.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == name && (m_entries[i].isUser != 0) == isUser)
            return i;
    User_t entry{name, isUser ? 1 : 0, 0, {}};
    // The new entry starts with its lines unset. Until one is granted or denied, Apply writes no
    // row for it.
    PopulateItems(entry.items);
    m_entries.append(entry);
    return int(m_entries.size()) - 1;
}

// Switching off keeps the inherited entries as a starting point: they become editable, and Apply
// writes them as the archive's own rows. Switching on replaces the current entries.
void VArchiviPermissionPage::SetInherit(bool inherit)
{
    if (IsReadOnly())
        return;
    Select(-1);
    m_inherit = inherit;
    if (inherit)
        LoadInherited();
    Refill();
}

void VArchiviPermissionPage::ChangeOwner(const QString &owner)
{
    if (IsReadOnly() || owner.isEmpty())
        return;
    m_owner = owner;
    Select(-1);
    // The cached entries carry privileged flags worked out with the former owner, so they have to
    // be built again. Reload reads the rows from the database, and edits not yet applied are
    // dropped.
    m_inheritedKnown = false;
    Reload();
}

// On a server, what runs on the tables written runs with the login's
// rights: an administrator's save goes through the rights work's check.
void VArchiviPermissionPage::EnterRightsWork()
{
    if (!VArchiviRightsWork::Guards(*m_pDatabase))
        return;
    // The tables named are the two that Apply writes: the rights and, for the owner, the
    // catalogue.
    VArchiviRightsWork::Enter(*m_pDatabase, VArchiviRightsWork::Work::Page, VArchiviUserDirectory::Current().GetCurrentUser(*m_pDatabase), {},
                              {VArchiviRightsWork::RightsTable(), QStringLiteral("dedezov")});
}

// Read-only counts as success, as there is nothing to write.
bool VArchiviPermissionPage::Apply()
{
    if (IsReadOnly())
        return true;
    // Brings the edits still in the grid into their entry; without this the selected entry would
    // be saved with its former values.
    Select(-1);
    try {
        // The old rights go only together with the new ones being written.
        VdbTransaction transaction(m_pDatabase);
        EnterRightsWork();
        // A folder's list covers many types, so its rows go whatever their type; elsewhere only
        // the rows of this type are replaced.
        if (m_type == kPageFolderType)
            m_pDatabase->Execute(QStringLiteral("DELETE FROM [DatabasePermission] WHERE [IdArchivio]=?"),
                                 {qint64(m_idArchivio)});
        else
            m_pDatabase->Execute(QStringLiteral("DELETE FROM [DatabasePermission] WHERE [IdArchivio]=? AND [Archive]=?"),
                                 {qint64(m_idArchivio), qint64(m_type)});
        // With inheritance on, deleting the rows is the whole change. Otherwise each granted or
        // denied line is inserted whether or not it was edited, since the old rows are already
        // gone.
        if (!m_inherit)
            for (const User_t &entry : std::as_const(m_entries))
                for (const VArchiviPermissionItem &line : entry.items.GetItems())
                    if (line.m_nNewAccess > 0)
                        m_pDatabase->Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],"
                                                            "[Archive],[Permission],[Component],[Access],[IdArchivio]) "
                                                            "VALUES (?,?,?,?,?,?,?)"),
                                             {entry.name, entry.isUser, line.m_nArchive, line.m_nPermission,
                                              line.m_nComponent, line.m_nNewAccess, qint64(m_idArchivio)});
        m_pDatabase->Execute(QStringLiteral("UPDATE [Dedezov] SET [Owner]=? WHERE [Id]=?"),
                             {m_owner.isEmpty() ? QVariant() : QVariant(m_owner), qint64(m_idArchivio)});
        transaction.CommitTrans();
    } catch (const VException &e) {
        e.ReportError();
        return false;
    }
    // Comes after the commit because the save may have written the first rights or removed the
    // last ones; a failed save returns before it.
    VArchiviPermissionInUseReset(m_pDatabase);
    return true;
}
