/*
 * Builds a flat list of permission lines and fills it from the rights table. Control runs in two
 * steps: a Populate call lays out headers and lines, then a loader puts stored values into lines
 * that are still unset, so whatever is loaded first wins and the order of loader calls is the
 * order of precedence. Each line carries a stored and an edited value; Save writes only where the
 * two differ, and Analize derives the headers' edited values from the lines below them. Rows with
 * no matching line are dropped, so loading into an empty list does nothing.
 */
#include "VArchiviPermissionItems.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviPermission_p.h"

#include "VArchiviCreate.h"
#include "VArchiviResource.h"
#include "VArchiviComponents.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VException.h"

#include <QDomElement>
#include <QXmlStreamWriter>
#include <QSet>
#include <QSqlQuery>

namespace {

// Folders and jobs are rows of the catalogue, not a registered kind of
// archive; their rights are kept under this code all the same, in the block
// named by kFoldersNameId (the kind's own name when one is registered).
constexpr int kFolderType = 250;
constexpr int kFoldersNameId = 16963;
// Start value of the type lookup, kept when no archive has the id. Zero could not serve, since
// type codes begin at 0.
constexpr int kNoType = 255;

// Permissions in the order lists show them, with the names of their lines.
struct Code {
    // Goes into the line's permission and from there into the [Permission] column.
    int permission;
    int nameId;
};
// A permission number alone does not name a line: 5 stands here and among the component codes, and
// only the line's component (0 here) tells them apart.
constexpr Code kArchiveCodes[] = {{2, 15201}, {5, 15202}, {1, 15203}, {3, 15204}, {4, 15205}};
// Permissions 2 and 3 have no component line, so asking IsPermission for them with a component
// gives 0.
constexpr Code kComponentCodes[] = {{5, 15206}, {1, 15207}, {4, 15208}};

QString Text(int id)
{
    return VArchiviResource().LoadString(id);
}

// The value of a header from the lines of its group: all granted 1, all
// denied 2, mixed 0; a group without lines counts as granted.
int Combine(const QList<int> &values)
{
    if (values.isEmpty())
        return VArchiviAccessGrant;
    // An unset line matches neither value and so makes the group mixed: {1,1} gives 1, {2,2} gives
    // 2, {1,2} and {1,0} give 0.
    for (int want : {int(VArchiviAccessGrant), int(VArchiviAccessDeny)})
        if (std::all_of(values.begin(), values.end(), [want](int v) { return v == want; }))
            return want;
    return VArchiviAccessInherit;
}

} // namespace

int VArchiviPermissionItems::Populate(VArchiviCreate *type, int subType, int withLinked)
{
    if (!type)
        return 0;
    return PopulateBlock(type, subType, withLinked);
}

// Two lines depend on the list. Create is offered only for a container at type level, delete
// everywhere except for a non-container at type level. A container with subType 0 thus gets all
// five lines, and with subType 1 all but create.
void VArchiviPermissionItems::PopulateArchiveLines(int code, bool container, int subType, bool named)
{
    for (const Code &c : kArchiveCodes) {
        if (c.permission == VArchiviPermissionCreate && (subType || !container))
            continue;
        if (c.permission == VArchiviPermissionDelete && !subType && !container)
            continue;
        m_items.append(VArchiviPermissionItem(named ? Text(c.nameId) : QString(), code, 0, c.permission));
    }
}

int VArchiviPermissionItems::PopulateFolders(int subType, bool named)
{
    m_items.append(VArchiviPermissionItem(named ? Text(kFoldersNameId) : QString(), kFolderType, 0, 0));
    PopulateArchiveLines(kFolderType, true, subType, named);
    return 1;
}

// The order of appending matters: GroupValue reads a header's value from the lines directly after
// it, so each header must come just before its own permissions.
int VArchiviPermissionItems::PopulateBlock(VArchiviCreate *type, int subType, int withLinked, bool named)
{
    const int code = type->GetType();
    m_items.append(VArchiviPermissionItem(named ? type->GetName() : QString(), code, 0, 0));
    PopulateArchiveLines(code, type->IsMultiArchive() || code == kFolderType, subType, named);

    if (withLinked) {
        QList<long> linked;
        type->ArchiveTypeReference(linked);
        // Linked types are added as sub-type lists and with withLinked 0, so the recursion stops
        // after one step even when two types refer to each other. Unregistered codes are passed
        // over.
        for (long r : linked)
            if (VArchiviCreate *t = VArchiviCreate::Find(int(r)))
                PopulateBlock(t, 1, 0, named);
    }

    VArchiviComponents components;
    type->GetSupportedComponents(components);
    for (int component : components.GetCodes()) {
        m_items.append(VArchiviPermissionItem(named ? VArchiviComponents::GetName(component) : QString(), code,
                                              component, 0));
        for (const Code &c : kComponentCodes)
            m_items.append(VArchiviPermissionItem(named ? Text(c.nameId) : QString(), code, component, c.permission));
    }
    return 1;
}

// A registered type wins over the built-in block: 250 gets PopulateFolders only when Find knows no
// such type. Other unknown codes add nothing and give 0.
int VArchiviPermissionItems::Populate(int typeCode, int subType, int withLinked)
{
    if (VArchiviCreate *type = VArchiviCreate::Find(typeCode))
        return PopulateBlock(type, subType, withLinked);
    return typeCode == kFolderType ? PopulateFolders(subType, true) : 0;
}

// Leaving the names out does not change what can be asked, because Matches compares only the
// numbers.
int VArchiviPermissionItems::PopulateUnnamed(int typeCode, int subType, int withLinked)
{
    if (VArchiviCreate *type = VArchiviCreate::Find(typeCode))
        return PopulateBlock(type, subType, withLinked, false);
    return typeCode == kFolderType ? PopulateFolders(subType, false) : 0;
}

int VArchiviPermissionItems::Populate(int all)
{
    int added = 0;
    for (int code = 0; code <= 16; ++code) {
        VArchiviCreate *type = VArchiviCreate::Find(code);
        if (type && (all || type->IsMultiArchive() || code == 8 || code == 15))
            added |= Populate(type, 0, 0);
    }
    // The folder block is appended whether or not 250 is registered, so the result is 1 even when
    // the loop added nothing.
    added |= Populate(kFolderType, 0, 0);
    return added;
}

int VArchiviPermissionItems::Populate(VdbDatabase *database, long idArchivio, int withLinked)
{
    if (!database || !VArchiviIsPermissionInUse(database))
        return 0;
    int type = kNoType;
    database->Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {idArchivio});
    if (type == kNoType)
        return 0;
    // An existing archive gets a sub-type list, hence no create line.
    return Populate(type, 1, withLinked);
}

// The archive argument is compared with the type code held in the lines, not with an archive's id.
// Denied, unset and absent lines all give 0, so a caller cannot tell them apart here.
int VArchiviPermissionItems::IsPermission(int permission, int component, long archive) const
{
    for (const VArchiviPermissionItem &item : m_items)
        if (item.Matches(permission, component, archive))
            return item.m_nAccess == VArchiviAccessGrant ? 1 : 0;
    return 0;
}

// Changes the stored value that IsPermission reads and leaves the edited one alone. Only the first
// match is set; without a match nothing happens.
void VArchiviPermissionItems::SetPermission(int permission, int component, long archive, int value)
{
    for (VArchiviPermissionItem &item : m_items)
        if (item.Matches(permission, component, archive)) {
            item.m_nAccess = value;
            return;
        }
}

// Both values are set alike, so Save sees no difference and writes none of these lines.
void VArchiviPermissionItems::GrantAll()
{
    for (VArchiviPermissionItem &item : m_items)
        item.m_nAccess = item.m_nNewAccess = VArchiviAccessGrant;
}

// Filling only unset lines is what gives earlier loads precedence: after a user's deny (2), a
// group's grant (1) for the same line changes nothing. The edited value follows the stored one, so
// a loaded line does not count as changed. A row holding 0 leaves the line open for later loads.
void VArchiviPermissionItems::Apply(int archive, int component, int permission, int access)
{
    for (VArchiviPermissionItem &item : m_items)
        if (item.Matches(permission, component, archive) && item.m_nAccess == VArchiviAccessInherit)
            item.m_nAccess = item.m_nNewAccess = access;
}

// The [IsUser] test keeps a user and a group of the same name apart.
void VArchiviPermissionItems::LoadUser(VdbDatabase &database, const QString &user, long idArchivio)
{
    LoadRows(database, QStringLiteral("[UserName]=? AND [IsUser]<>0"), {user}, idArchivio);
}

void VArchiviPermissionItems::LoadGroup(VdbDatabase &database, const QString &group, long idArchivio)
{
    LoadGroups(database, {group}, idArchivio);
}

// The groups go into one query rather than one load each, because with separate loads the first
// group would win instead of the strongest value.
void VArchiviPermissionItems::LoadGroups(VdbDatabase &database, const QStringList &groups, long idArchivio)
{
    // No groups: no query with an empty condition.
    if (groups.isEmpty())
        return;
    VdbValues values;
    const QString names = VArchiviPermissionInfo::UserNameCondition(groups, values);
    LoadRows(database, names + QStringLiteral(" AND [IsUser]=0"), values, idArchivio);
}

// Rows of one owner (or of several groups, the strongest value of each
// line winning) fill the lines still unset. Component NULL reads as 0, so
// that a NULL and a 0 row of one line are weighed together.
void VArchiviPermissionItems::LoadRows(VdbDatabase &database, const QString &owner, const VdbValues &ownerValues,
                                       long idArchivio)
{
    // The owner's values come first because its condition stands first in the WHERE clause and the
    // "?" are filled by position.
    VdbValues values = ownerValues;
    const QString where = owner + QStringLiteral(" AND ") + VArchiviPermission_p::ArchiveCondition(idArchivio, values);
    // MAX works as a ranking because deny is 2, grant 1 and inherit 0: one group granting and
    // another denying the same line gives 2, so the deny wins.
    QSqlQuery q = database.Query(
        QStringLiteral("SELECT [Archive], COALESCE([Component],0), [Permission], MAX([Access]) AS [MaxAccess] "
                       "FROM [DatabasePermission] WHERE %1 GROUP BY [Archive], COALESCE([Component],0), [Permission]")
            .arg(where),
        values);
    while (q.next())
        Apply(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt());
    Analize();
}

// The list is const, so stored values are not brought up to date here. A second call takes the
// same lines as changed and checks the table again.
void VArchiviPermissionItems::Save(VdbDatabase &database, const QString &name, bool isUser, long idArchivio) const
{
    // All lines or none: a half-written list would leave rights nobody set.
    VdbTransaction transaction(database);
    for (const VArchiviPermissionItem &item : m_items) {
        // Headers have no row of their own; their value is derived from the lines.
        if (item.m_nPermission <= 0 || item.m_nNewAccess == item.m_nAccess)
            continue;
        VdbValues values{name};
        QString where = isUser ? QStringLiteral("[UserName]=? AND [IsUser]<>0") : QStringLiteral("[UserName]=? AND [IsUser]=0");
        where += QStringLiteral(" AND [Archive]=? AND [Permission]=? AND ");
        values << item.m_nArchive << item.m_nPermission;
        where += VArchiviPermission_p::ComponentCondition(item.m_nComponent, values);
        where += QStringLiteral(" AND ") + VArchiviPermission_p::ArchiveCondition(idArchivio, values);

        qint64 id = 0;
        // Whether a row exists is asked of the table, not taken from the line's stored value. From
        // there 0 to 2 inserts when no row is found, 1 to 2 updates, and 1 to 0 deletes.
        const bool exists = database.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[DatabasePermission]"), where, values);
        if (!exists) {
            if (item.m_nNewAccess > 0)
                database.Execute(QStringLiteral("INSERT INTO [DatabasePermission] "
                                                "([UserName],[IsUser],[Archive],[Component],[Permission],[Access],[IdArchivio]) "
                                                "VALUES (?,?,?,?,?,?,?)"),
                                 {name, isUser ? 1 : 0, item.m_nArchive, item.m_nComponent, item.m_nPermission,
                                  item.m_nNewAccess, idArchivio ? QVariant(qlonglong(idArchivio)) : QVariant()});
        } else if (item.m_nNewAccess < 1) {
            // Inherit is expressed by having no row, so the row goes instead of being set to 0.
            database.Delete(QStringLiteral("[DatabasePermission]"), where, values);
        } else {
            database.Update(item.m_nNewAccess, QStringLiteral("[Access]"), QStringLiteral("[DatabasePermission]"), where, values);
        }
    }
    transaction.CommitTrans();
}

// A deny counts as well as a grant, so a level holding nothing but a deny also ends the walk in
// LoadArchive.
bool VArchiviPermissionItems::AnyAccess() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const VArchiviPermissionItem &i) { return i.m_nAccess != 0; });
}

void VArchiviPermissionItems::LoadArchive(VdbDatabase *database, long idArchivio, long)
{
    if (idArchivio == 0 || !database || !VArchiviIsPermissionInUse(database))
        return;
    // What was read before a failure stays: the archive opens with it.
    try {
        const VArchiviPermissionInfo info(database, idArchivio);
        if (info.IsAdministrator() || info.IsOwner()) {
            for (VArchiviPermissionItem &item : m_items)
                item.m_nAccess = VArchiviAccessGrant;
            // IsPermission does not look at this flag; for a right without a line the caller has
            // to ask IsAdministratorList.
            m_bAdministrator = true;
            return;
        }
        // The first level that sets any right of the list decides; a
        // damaged catalogue whose parents loop ends the walk.
        QSet<long> visited;
        for (long level = idArchivio; level != 0 && !visited.contains(level);
             level = VArchiviPermission_p::ParentOf(*database, level)) {
            visited.insert(level);
            // The user's own rows must be loaded before those of his groups, as Apply lets the
            // first value stand.
            LoadUser(*database, info.GetCurUser(), level);
            LoadGroups(*database, info.GetGroups(), level);
            if (AnyAccess())
                break;
        }
        // Lines the deciding level left unset are not looked up in the folders above it but in the
        // rows of the archive type (id 0). If an archive sets only permission 1, a folder's grant
        // of 3 is passed over and the type's row for 3 is used. The user again comes before the
        // groups.
        if (HasInheritsPermission())
            LoadUser(*database, info.GetCurUser(), 0);
        if (HasInheritsPermission())
            LoadGroups(*database, info.GetGroups(), 0);
    } catch (const VException &) {
    }
}

// Value of the group that starts at a header: the lines after it with the
// same archive and component.
int VArchiviPermissionItems::GroupValue(int header) const
{
    const VArchiviPermissionItem &h = m_items[header];
    QList<int> values;
    for (int j = header + 1; j < m_items.size(); ++j) {
        const VArchiviPermissionItem &line = m_items[j];
        // The next header ends the group, so a type's own value does not take in the lines of its
        // components here.
        if (line.IsHeader() || line.m_nArchive != h.m_nArchive || line.m_nComponent != h.m_nComponent)
            break;
        values << line.m_nNewAccess;
    }
    return Combine(values);
}

void VArchiviPermissionItems::Analize()
{
    // Component headers have to be done first, because the type headers in the second loop read
    // their new values.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].IsHeader() && m_items[i].m_nComponent != 0)
            m_items[i].m_nNewAccess = GroupValue(i);
    for (int i = 0; i < m_items.size(); ++i) {
        VArchiviPermissionItem &header = m_items[i];
        if (!header.IsHeader() || header.m_nComponent != 0)
            continue;
        // The type's own group, then every component group of its block.
        QList<int> values{GroupValue(i)};
        for (int j = i + 1; j < m_items.size() && m_items[j].m_nArchive == header.m_nArchive; ++j)
            if (m_items[j].IsHeader() && m_items[j].m_nComponent != 0)
                values << m_items[j].m_nNewAccess;
        // A type whose own lines are all granted and that counts a denied component group becomes
        // {1,2}, hence 0, mixed.
        header.m_nNewAccess = Combine(values);
    }
}

int VArchiviPermissionItems::HasInheritsPermission() const
{
    // The line that opens a block differs in archive from the one before it and is skipped by that
    // comparison; the first line of the list is skipped by starting at 1.
    for (int i = 1; i < m_items.size(); ++i)
        if (m_items[i].m_nArchive == m_items[i - 1].m_nArchive && m_items[i].m_nAccess == VArchiviAccessInherit)
            return 1;
    return 0;
}

// Writes the stored values, while LoadXML sets the edited ones: rights read back count as changes
// that Save can then write. The "archive" attribute is the type code; no archive id is written.
void VArchiviPermissionItems::SaveXML(QXmlStreamWriter &xml) const
{
    for (const VArchiviPermissionItem &item : m_items) {
        if (item.IsHeader() || item.m_nAccess == VArchiviAccessInherit)
            continue;
        xml.writeEmptyElement(item.m_nAccess == VArchiviAccessGrant ? QStringLiteral("grant") : QStringLiteral("deny"));
        xml.writeAttribute(QStringLiteral("type"), QString::number(item.m_nPermission));
        if (item.m_nComponent != 0)
            xml.writeAttribute(QStringLiteral("component"), QString::number(item.m_nComponent));
        xml.writeAttribute(QStringLiteral("archive"), QString::number(item.m_nArchive));
    }
}

int VArchiviPermissionItems::LoadXML(const QDomElement &node)
{
    int ignored = 0;
    const std::pair<const char *, int> kinds[] = {{"grant", VArchiviAccessGrant}, {"deny", VArchiviAccessDeny}};
    for (const auto &[name, access] : kinds) {
        // Among elements of the same name the later one wins, as each overwrites the edited value.
        for (QDomElement e = node.firstChildElement(QLatin1String(name)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(name))) {
            if (!ApplyXML(e, access))
                ++ignored;
        }
    }
    return ignored;
}

// Headers are not recomputed here; Analize does that.
bool VArchiviPermissionItems::ApplyXML(const QDomElement &e, int access)
{
    if (!e.hasAttribute(QStringLiteral("type")) || !e.hasAttribute(QStringLiteral("archive")))
        return false;
    // Text that is no number reads as 0, which would be a header's permission; headers are
    // excluded below, so such an element is counted as ignored.
    const int permission = e.attribute(QStringLiteral("type")).toInt();
    const int component = e.attribute(QStringLiteral("component"), QStringLiteral("0")).toInt();
    const int archive = e.attribute(QStringLiteral("archive")).toInt();
    for (VArchiviPermissionItem &item : m_items)
        if (!item.IsHeader() && item.Matches(permission, component, archive)) {
            item.m_nNewAccess = access;
            return true;
        }
    return false;
}
