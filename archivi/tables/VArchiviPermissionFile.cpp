#include "VArchiviPermissionFile.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviResource.h"
#include "VArchiviPermissionXML.h"

#include "VException.h"
#include "VSaveFile.h"
#include "VdbDatabase.h"
#include "VdbServerRoles.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QIODevice>
#include <QXmlStreamWriter>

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

} // namespace

void VArchiviPermissionFile::Export(VdbDatabase &database, const QString &path)
{
    requireAdministrator(database);
    VdbServerRoles roles(database);
    // Read from the server before the file is touched: a failure leaves
    // nothing half written.
    QByteArray bytes;
    {
        QXmlStreamWriter xml(&bytes);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(RootName());
        VArchiviPermissionSaveXML(database, roles, roles, xml, 1);
        VArchiviPermissionSaveXML(database, roles, xml, 1);
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    QString error;
    if (!VSaveFile::Write(path, bytes, &error))
        V_THROW(VException, QStringLiteral("%1: impossibile scrivere il file (%2) / cannot write the file (%2)")
                                .arg(QDir::toNativeSeparators(path), error));
}

void VArchiviPermissionFile::Import(VdbDatabase &database, const QString &path)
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
    // The server makes roles and grants within a transaction, so the whole
    // file comes in or nothing of it.
    database.BeginTrans();
    try {
        VArchiviPermissionLoadXML(database, roles, roles, root, 1);
        VArchiviPermissionLoadXML(database, roles, root, 1);
        database.CommitTrans();
    } catch (...) {
        database.RollbackTrans();
        VArchiviPermissionInUseReset(&database);
        throw;
    }
    VArchiviPermissionInUseReset(&database);
}
