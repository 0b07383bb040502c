/*
 * Decides whether the current user may act on an archive, from the rows of DatabasePermission.
 * VArchiviPermission first settles the cases that need no rows, then asks AccessAt level by level
 * up the parents in Dedezov, and last for the rows of the archive type. The condition helpers
 * return SQL text and append its values in the same step, so the pieces must be joined in the
 * order they are called. The in-use answer is cached on the connection and has to be reset when
 * rows appear or vanish.
 */
#include "VArchiviPermission.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviPermission_p.h"

#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VPrompt.h"

#include <QSet>

namespace {

// Kept on the connection only: a row written by another workstation must be
// seen by the next connection.
const QString kInUseProperty = QStringLiteral("ArchiviPermissionInUse");

constexpr int kMsgNotAllowed = 15209;
constexpr int kMsgNotAllowedOperation = 15210;

// The access found for the user, else the strongest one of his groups (deny
// over grant), on one level (0: the rows of the archive type).
int AccessAt(VdbDatabase &db, const VArchiviPermissionInfo &info, long type, long permission, int component, long level)
{
    using namespace VArchiviPermission_p;
    const auto common = [&](VdbValues &values) {
        // Placeholders are positional: level, permission, component and type are bound in the
        // order the text names them, and a level or component of 0 binds nothing.
        QString where = ArchiveCondition(level, values);
        where += QStringLiteral(" AND [Permission]=?");
        values << qlonglong(permission);
        where += QStringLiteral(" AND ") + ComponentCondition(component, values);
        where += QStringLiteral(" AND [Archive]=?");
        values << qlonglong(type);
        return where;
    };

    int value = 0;
    VdbValues values{info.GetCurUser()};
    QString where = QStringLiteral("[UserName]=? AND [IsUser]<>0 AND ") + common(values);
    db.Lookup(value, QStringLiteral("MAX([Access])"), QStringLiteral("[DatabasePermission]"), where, values);
    // A row of the user that holds 0 counts like no row, so his groups are asked. Any other value
    // of his own hides theirs on this level: his grant (1) beats a group's deny (2).
    if (value != 0 || info.GetGroups().isEmpty())
        return value;

    values.clear();
    where = info.GetUserNameRoles(values) + QStringLiteral(" AND [IsUser]=0 AND ");
    where += common(values);
    db.Lookup(value, QStringLiteral("MAX([Access])"), QStringLiteral("[DatabasePermission]"), where, values);
    return value;
}

} // namespace

namespace VArchiviPermission_p {

QString ArchiveCondition(long idArchivio, VdbValues &values)
{
    // In SQL an equality test never matches NULL, so the rows of the type need their own form.
    if (idArchivio == 0)
        return QStringLiteral("[IdArchivio] IS NULL");
    values << qlonglong(idArchivio);
    return QStringLiteral("[IdArchivio]=?");
}

QString ComponentCondition(int component, VdbValues &values)
{
    if (component == 0)
        return QStringLiteral("([Component]=0 OR [Component] IS NULL)");
    values << component;
    return QStringLiteral("[Component]=?");
}

long ParentOf(VdbDatabase &database, long idArchivio)
{
    long parent = 0;
    database.Lookup(parent, QStringLiteral("[IdParent]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                    {idArchivio});
    return parent;
}

} // namespace VArchiviPermission_p

bool VArchiviIsPermissionInUse(VdbDatabase *database)
{
    if (!database || !database->IsServer())
        return false;
    QString value = database->GetConnectionProperty(kInUseProperty);
    if (value.isEmpty()) {
        // One row is enough to know. Storing 0 as well spares a database without rights the query
        // on each later check; an empty property means not asked yet.
        QSqlQuery q = database->Query(QStringLiteral("SELECT TOP 1 [Id] FROM [DatabasePermission]"));
        value = q.next() ? QStringLiteral("1") : QStringLiteral("0");
        database->SetConnectionProperty(kInUseProperty, value);
    }
    return !value.isEmpty() && value.at(0) != QLatin1Char('0');
}

void VArchiviPermissionInUseReset(VdbDatabase *database)
{
    if (database)
        database->SetConnectionProperty(kInUseProperty, QString());
}

int VArchiviPermission(VdbDatabase *database, long archiveType, long permission, long idArchivio, int component)
{
    if (!database)
        return 0;
    if (!VArchiviIsPermissionInUse(database))
        return 1;
    const VArchiviPermissionInfo info(database, idArchivio);
    if (info.IsAdministrator() || info.IsOwner())
        return 1;

    // The nearest level that holds a value decides; a damaged catalogue
    // whose parents loop ends the walk instead of hanging.
    int value = 0;
    QSet<long> visited;
    for (long level = idArchivio; level != 0 && !visited.contains(level);
         level = VArchiviPermission_p::ParentOf(*database, level)) {
        visited.insert(level);
        // A group's value on a nearer level beats the user's own on a farther one. With a deny on
        // archive 12 and a grant on its parent 5, the walk ends at 12 and the answer is 0.
        value = AccessAt(*database, info, archiveType, permission, component, level);
        if (value != 0)
            break;
    }
    // Also reached when idArchivio is 0, where the walk does not run at all, and after a loop of
    // parents.
    if (value == 0)
        value = AccessAt(*database, info, archiveType, permission, component, 0);
    return value == VArchiviAccessGrant ? 1 : 0;
}

void VArchiviPermissionShowMessage(const QString &operation)
{
    const VResourceLanguage &res = VArchiviResource();
    // Only a null string picks the general text; an empty one leaves the refusal text standing
    // alone.
    const QString what = operation.isNull() ? res.LoadString(kMsgNotAllowedOperation) : operation;
    res.MessageBox(res.LoadString(kMsgNotAllowed) + what, VPrompt::MB_OK);
}
