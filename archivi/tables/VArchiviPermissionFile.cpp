#include "VArchiviPermissionFile.h"
#include "VArchiviPermission.h"
#include "VArchiviJobGroups.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviResource.h"
#include "VArchiviRightsWork.h"
#include "VArchiviPermissionXML.h"
#include "VArchiviUserDirectory.h"

#include "VException.h"
#include "VSaveFile.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbServerRoles.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QIODevice>
#include <QFileDevice>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Rights apply only on a server, and only an administrator reads or
// changes them (the first ones too, before any is in force).
void requireAdministrator(VdbDatabase &database)
{
    if (!database.IsServer())
        V_THROW(VException, QStringLiteral("I diritti valgono solo su un database server / Rights apply only on a server database"));
    if (!VArchiviPermissionInfo::IsAdministratorUser(database))
        V_THROW(VException, VArchiviLoadString(15612));
}

// What the import must leave the importing login: his administrator's
// rights, the access to the job through which he could undo it, and every
// right he held on the job before (rights held, the groups the file
// changed among them).
void requireImporterKept(VdbDatabase &database, VdbServerRoles &roles, const QString &importer, const QStringList &before)
{
    if (!VArchiviPermissionInfo::IsAdministratorUser(database))
        V_THROW(VException, VArchiviLoadString(15616).arg(importer));
    if (!roles.IsDatabaseUser(database, importer) || !roles.MayRead(QStringLiteral("Dedezov"))
        || !roles.MayRead(QStringLiteral("DatabasePermission")))
        V_THROW(VException, VArchiviLoadString(15617).arg(importer));
    const QStringList after = roles.HeldRights();
    QStringList lost;
    for (const QString &right : before)
        if (!after.contains(right))
            lost << right;
    if (lost.isEmpty())
        return;
    qWarning().noquote() << QStringLiteral("rights: the import would take from \"%1\": %2").arg(importer, lost.join(QStringLiteral(", ")));
    constexpr int kShown = 3;
    QString shown = QStringList(lost.mid(0, kShown)).join(QStringLiteral(", "));
    if (lost.size() > kShown)
        shown += QStringLiteral(", …");
    V_THROW(VException, VArchiviLoadString(15644).arg(importer, shown));
}

// The job's tables the rights work reads besides the rights rows.
const QStringList kReadTables{QStringLiteral("vdbproperties"), QStringLiteral("dedezov")};

// A statement of the import that the server refused for the importer's
// own lack of a right: the program's words for the user, the server's
// text and the statement for the log. Other failures stay as they are.
void throwRefusal(const VdbException &e, const QString &path, const QString &importer)
{
    if (e.engineText().isEmpty())
        return;
    qWarning().noquote() << QStringLiteral("rights: import of %1 refused by the server: %2 [%3]")
                                .arg(QDir::toNativeSeparators(path), e.engineText(), e.statement());
    const QString statement = e.statement().trimmed().toUpper();
    if (statement.contains(QStringLiteral("DATABASEPERMISSION")))
        V_THROW(VException, VArchiviLoadString(15657).arg(importer));
    for (const char *verb : {"GRANT ", "REVOKE ", "CREATE ROLE ", "COMMENT ON ROLE "})
        if (statement.startsWith(QLatin1String(verb)))
            V_THROW(VException, VArchiviLoadString(15656).arg(importer));
}

} // namespace

QStringList VArchiviPermissionFile::Export(VdbDatabase &database, const QString &path)
{
    requireAdministrator(database);
    VdbServerRoles roles(database);
    VArchiviJobGroups groups(roles);
    const QString login = VArchiviUserDirectory::Current().GetCurrentUser(database);
    // Read from the server before the file is touched: a failure leaves
    // nothing half written. The transaction only holds the reading.
    QByteArray bytes;
    QStringList left;
    database.BeginTrans();
    try {
        VArchiviRightsWork::Enter(database, VArchiviRightsWork::Work::File, login, kReadTables + QStringList{VArchiviRightsWork::RightsTable()}, {});
        QXmlStreamWriter xml(&bytes);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(RootName());
        VArchiviPermissionSaveXML(database, groups, roles, xml, 1);
        VArchiviPermissionSaveXML(database, roles, xml, 1);
        xml.writeEndElement();
        xml.writeEndDocument();
        left = groups.GroupsMarkedForAnother();
    } catch (...) {
        database.RollbackTrans();
        throw;
    }
    database.RollbackTrans();
    QString error;
    // Who is in which group is for the administrators: the file is its
    // owner's alone, whatever the umask.
    const auto write = [&bytes](QIODevice &device, QString &why) {
        auto *file = qobject_cast<QFileDevice *>(&device);
        if (!file || ::fchmod(file->handle(), S_IRUSR | S_IWUSR) != 0) {
            why = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        return device.write(bytes) == bytes.size();
    };
    if (!VSaveFile::Write(path, write, &error))
        V_THROW(VException, QStringLiteral("%1: impossibile scrivere il file (%2) / cannot write the file (%2)")
                                .arg(QDir::toNativeSeparators(path), error));
    if (!left.isEmpty())
        qWarning().noquote() << QStringLiteral("rights: the export to %1 leaves out groups marked for another database of this name "
                                               "or by an earlier version: %2")
                                    .arg(QDir::toNativeSeparators(path), left.join(QStringLiteral(", ")));
    return left;
}

int VArchiviPermissionFile::Import(VdbDatabase &database, const QString &path)
{
    requireAdministrator(database);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        V_THROW(VException, QStringLiteral("%1: impossibile leggere il file (%2) / cannot read the file (%2)")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    QDomDocument document;
    QString why;
    int line = 0;
    if (!document.setContent(&file, &why, &line))
        V_THROW(VException, QStringLiteral("%1: XML non valido alla riga %2 (%3) / invalid XML at line %2 (%3)")
                                .arg(QDir::toNativeSeparators(path)).arg(line).arg(why));
    const QDomElement root = document.documentElement();
    if (root.tagName() != RootName())
        V_THROW(VException, QStringLiteral("%1: non è un file di diritti / not a rights file").arg(QDir::toNativeSeparators(path)));
    VdbServerRoles roles(database);
    VArchiviJobGroups groups(roles);
    const QString importer = VArchiviUserDirectory::Current().GetCurrentUser(database);
    // The server makes roles and grants within a transaction, so the whole
    // file comes in or nothing of it. The groups and memberships come
    // first, so that what they would take from the importer is told before
    // any right is written (a right written by a login the file has just
    // cut off would be refused by the server).
    int ignored = 0;
    database.BeginTrans();
    try {
        groups.Lock(database);
        VArchiviRightsWork::Enter(database, VArchiviRightsWork::Work::File, importer, kReadTables, {VArchiviRightsWork::RightsTable()});
        const QStringList before = roles.HeldRights();
        ignored = VArchiviPermissionLoadXML(database, groups, roles, root, 0);
        ignored += VArchiviPermissionLoadXML(database, roles, root, 0);
        requireImporterKept(database, roles, importer, before);
        ignored += VArchiviPermissionLoadRightsXML(database, roles, root);
        database.CommitTrans();
    } catch (const VdbException &e) {
        database.RollbackTrans();
        VArchiviPermissionInUseReset(&database);
        throwRefusal(e, path, importer);
        throw;
    } catch (...) {
        database.RollbackTrans();
        VArchiviPermissionInUseReset(&database);
        throw;
    }
    VArchiviPermissionInUseReset(&database);
    return ignored;
}
