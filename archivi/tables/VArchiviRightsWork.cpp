/*
 * Prepares a transaction that touches the rights rows with a strong login. Enter pins the path,
 * locks the tables and then checks them, in that order, and throws on the first finding, so the
 * caller's work starts only if it returns. Guards tells the caller whether this is needed at all.
 */
#include "VArchiviRightsWork.h"
#include "VArchiviJobGroups.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviResource.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbServerTrust.h"

#include <QDebug>
#include <QSqlDatabase>

namespace {

QString describe(const VdbServerTrust::Finding &f)
{
    using Kind = VdbServerTrust::Finding::Kind;
    switch (f.kind) {
    case Kind::Function:
        return VArchiviLoadString(15647).arg(f.what);
    case Kind::Trigger:
        return VArchiviLoadString(15648).arg(f.what, f.table, f.function);
    case Kind::TableFunction:
        return VArchiviLoadString(15649).arg(f.function, f.table);
    case Kind::ColumnType:
        return VArchiviLoadString(15650).arg(f.function, f.what, f.table);
    // Enter words these kinds itself before calling here, so the bare name below is only a
    // fallback.
    case Kind::TableCode:
    case Kind::Creator:
    case Kind::Owner:
    case Kind::TriggerRight:
        break;
    }
    return f.what;
}

void lock(VdbServerTrust &trust, const QString &table, const QString &mode)
{
    const int seconds = VArchiviJobGroups::LockWaitSeconds();
    if (trust.LockTable(table, mode, seconds))
        return;
    // The holders go to the log only; the user's message gives the table and the seconds waited.
    qWarning().noquote() << QStringLiteral("rights: the table %1 is held by %2").arg(table, trust.TableHolders(table).join(QStringLiteral(", ")));
    V_THROW(VException, VArchiviLoadString(15654).arg(table).arg(seconds));
}

} // namespace

void VArchiviRightsWork::Enter(VdbDatabase &database, Work work, const QString &login, const QStringList &read,
                               const QStringList &written)
{
    VdbServerTrust trust(database);
    trust.PinPath();
    // SHARE ROW EXCLUSIVE keeps every other connection from adding a
    // trigger, rule, policy, index or default to a table written.
    for (const QString &table : written)
        lock(trust, table, QStringLiteral("SHARE ROW EXCLUSIVE"));
    // ACCESS SHARE lets others read and write but holds off dropping the table. Written tables are
    // locked first, so one in both lists already has the stronger lock.
    for (const QString &table : read)
        lock(trust, table, QStringLiteral("ACCESS SHARE"));
    // Must follow the locks: an earlier check could be out of date by the time the tables are
    // held.
    const QList<VdbServerTrust::Finding> found = trust.Check(read, written);
    if (found.isEmpty())
        return;
    // All findings are logged because the exception names only the first.
    for (const VdbServerTrust::Finding &f : found)
        qWarning().noquote() << QStringLiteral("rights: would run with the rights of \"%1\": %2 [%3 %4 %5]")
                                    .arg(login, f.owner, f.what, f.table, f.function);
    const VdbServerTrust::Finding &first = found.first();
    using Kind = VdbServerTrust::Finding::Kind;
    // Each refusal has two wordings, one for the rights file and one for the page.
    const bool file = work == Work::File;
    if (first.kind == Kind::Creator)
        V_THROW(VException, VArchiviLoadString(file ? 15651 : 15659).arg(first.owner, VdbServerTrust::Schema(), login));
    if (first.kind == Kind::Owner || first.kind == Kind::TriggerRight) {
        QString what = VdbServerTrust::Describe(first, VResourceLanguage::GetLanguage());
        // Raises the first letter, so Describe must give at least one character.
        what[0] = what[0].toUpper();
        V_THROW(VException, VArchiviLoadString(file ? 15661 : 15662).arg(what, login));
    }
    if (first.kind == Kind::TableCode)
        V_THROW(VException, VArchiviLoadString(file ? 15652 : 15660).arg(first.table, first.what, login));
    V_THROW(VException, VArchiviLoadString(file ? 15646 : 15658).arg(describe(first), login, first.owner));
}

bool VArchiviRightsWork::Guards(VdbDatabase &database)
{
    // A file database marked as a server's has no roles to guard.
    if (database.Connection().driverName() != QLatin1String("QPSQL"))
        return false;
    // Either answer is enough; the administrator lookup runs only when the login cannot change
    // roles.
    return VdbServerTrust(database).ChangesRoles() || VArchiviPermissionInfo::IsAdministratorUser(database);
}
