/*
 * Carries an archive's identity and catalogue data in and out of an export, in two separate forms.
 * ExportData and ImportData write and read a binary block whose fields have no names, so both must
 * keep the same order and conditions. The other methods work on the XML node: CreateArchive or
 * SelectArchive supplies it, SetArchiveValue fills it, and the getters answer false and leave
 * their output untouched when the value is absent.
 */
#include "VArchiviXML.h"
#include "VArchiviCreate.h"
#include "VArchiviNames.h"
#include "VArchiviValues.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VArchiveException.h"
#include "VException.h"
#include "VXML.h"

namespace {

// ImportData branches on this number: blocks before 101 have no model name, and those before 102
// hold one more integer ahead of the last section. A change of the layout needs a new number and a
// branch there.
constexpr qint32 kDataVersion = 102;

const QString kXMLNode = QStringLiteral("XMLQuarzel");
const QString kXMLId = QStringLiteral("IdArchivio");
const QString kXMLName = QStringLiteral("Nome");
const QString kXMLType = QStringLiteral("Tipo");
const QString kXMLPath = QStringLiteral("Percorso");
const QString kXMLNote = QStringLiteral("Note");

// An id travels with the extension of its kind ("prc:12"), so that an id is
// never read as one of another kind.
void setIdValue(QDomElement &node, const QString &name, long id, const QString &ext)
{
    VXMLSetValue(node, name, ext + QLatin1Char(':') + QString::number(id));
}

// With ext "prc", the text "PRC:12" gives 12, while "12" and "doc:12" are refused. The id is
// assigned only on success, so the caller's value survives a failure.
bool getIdValue(const QDomElement &node, const QString &name, long &id, const QString &ext)
{
    const QString text = VXMLGetValue(node, name);
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || text.left(colon).compare(ext, Qt::CaseInsensitive) != 0)
        return false;
    bool ok = false;
    const long value = text.mid(colon + 1).toLong(&ok);
    if (ok)
        id = value;
    return ok;
}

} // namespace

void VArchiviXML::ExportData(VArchive &archive, VdbDatabase *database, long id, long lastSection)
{
    if (!archive.IsStoring())
        V_THROW(VArchiveException, VArchiveException::BadUse, QStringLiteral("archive data written to a loading stream"));
    // Without a database the block is still written, with flag 0 and an empty model name, so that
    // a reader finds the fields it expects.
    qint32 bancaDati = 0;
    QString modello;
    if (database) {
        QVariant value;
        database->Lookup(value, QStringLiteral("[BancaDati]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                         {qint64(id)});
        bancaDati = value.toInt() != 0 ? 1 : 0;
        database->Lookup(modello, QStringLiteral("[Modello]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                         {qint64(id)});
    }
    archive << kDataVersion << bancaDati;
    // The section is present only behind a set flag. The reader decides by the same flag;
    // otherwise the fields after it would be read from the wrong position.
    if (bancaDati)
        archive << qint32(lastSection);
    archive << modello;
}

void VArchiviXML::ImportData(VArchive &archive, VdbDatabase *database, long id, long &lastSection)
{
    if (!archive.IsLoading())
        V_THROW(VArchiveException, VArchiveException::BadUse, QStringLiteral("archive data read from a storing stream"));
    qint32 version = 0, bancaDati = 0;
    archive >> version >> bancaDati;
    if (database)
        database->Execute(QStringLiteral("UPDATE [Dedezov] SET [BancaDati]=? WHERE [Id]=?"),
                          {bancaDati != 0 ? 1 : 0, qint64(id)});
    if (bancaDati) {
        qint32 value = 0;
        // The older integer is read only to move the stream on; the next read overwrites it.
        if (version < 102)
            archive >> value; // obsolete
        archive >> value;
        lastSection = value;
    }
    if (version >= 101) {
        QString modello;
        // The name is read even without a database, to leave the stream at the end of the block.
        archive >> modello;
        if (database)
            VArchiviSetModello(database, id, modello);
    }
}

QDomElement VArchiviXML::CreateArchive(QDomDocument &document)
{
    if (document.isNull() || document.documentElement().isNull()) {
        // The assignment goes through the reference, so the caller's document becomes the new one.
        document = VXMLCreate(kXMLNode);
        return document.documentElement();
    }
    QDomElement node = document.createElement(kXMLNode);
    document.documentElement().appendChild(node);
    return node;
}

QDomElement VArchiviXML::SelectArchive(const QDomDocument &document)
{
    if (document.documentElement().tagName() == kXMLNode)
        return document.documentElement();
    // When the root is another element, the first matching node below it is taken; with none the
    // result is a null element.
    return document.elementsByTagName(kXMLNode).item(0).toElement();
}

void VArchiviXML::SetArchiveValue(QDomElement &node, VArchiviCreate *kind, long id, const QString &path, const QString &nota)
{
    // Without a kind the extension is empty and the id is written as ":12".
    setIdValue(node, kXMLId, id, kind ? kind->GetExtensionIO() : QString());
    VXMLSetValue(node, kXMLName, VArchiviGetName(path));
    VXMLSetValue(node, kXMLType, kind ? kind->GetXMLName() : QString());
    VXMLSetValue(node, kXMLPath, path);
    if (!nota.isEmpty())
        VXMLSetValue(node, kXMLNote, nota);
}

bool VArchiviXML::GetArchiveName(const QDomElement &node, QString &name)
{
    // The test is for the child element, not its text: a name that is present but empty succeeds.
    if (node.firstChildElement(kXMLName).isNull())
        return false;
    name = VXMLGetValue(node, kXMLName);
    return true;
}

bool VArchiviXML::GetArchivePercorso(const QDomElement &node, QString &path)
{
    if (node.firstChildElement(kXMLPath).isNull())
        return false;
    path = VXMLGetValue(node, kXMLPath);
    return true;
}

bool VArchiviXML::GetArchiveID(const QDomElement &node, long &id, int type)
{
    // Only the types 0 to 16 are looked up; others fail before Find is called.
    if (type < 0 || type > 16)
        return false;
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind && getIdValue(node, kXMLId, id, kind->GetExtensionIO());
}
