/*
 * Turns catalogue rows, type codes and program numbers into names, and joins or splits catalogue
 * paths. Names come from a query on the Dedezov table, with extensions and type names looked up in
 * the kind registry. Full paths of rows go through a function pointer that has to be installed
 * first. The splitting helpers all rest on VArchiviSplitPath.
 */
#include "VArchiviNames.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"
#include "VArchiviStartup.h"

#include "VdbDatabase.h"
#include "VException.h"
#include "VdbException.h"

#include <iterator>

namespace {

enum : int {
    msgNotFound = 15259,
    msgUniquePriceList = 15260,
    msgRecycled = 15261,
};

// Only trailing blanks go; leading ones stay, unlike with trimmed().
QString trimmedRight(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// How the catalogue table names a row; installed by the catalogue when the
// library loads (the table sits above this folder).
VArchiviPathNameFunction s_pathName = nullptr;

} // namespace

QString VArchiviName(VdbDatabase *database, long id, int addExtension)
{
    if (!database || !database->IsOpen())
        return VArchiviLoadString(msgNotFound);
    // VArchiviReadName does the work; here its exceptions become the not-found text, so a caller
    // cannot tell a failed read from a missing row.
    try {
        return VArchiviReadName(*database, id, addExtension);
    } catch (const VException &) {
        return VArchiviLoadString(msgNotFound);
    }
}

QString VArchiviReadName(VdbDatabase &database, long id, int addExtension)
{
    if (!database.IsOpen())
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    QSqlQuery q = database.Query(QStringLiteral("SELECT [Name],[Type],[IsUnico],[Delete] FROM [Dedezov] WHERE ([Id]=?)"),
                                 {qint64(id)});
    if (!q.next())
        return VArchiviLoadString(msgNotFound);
    const int type = q.value(1).toInt();
    // This test comes before the name is built, so such a row gets neither extension nor recycle
    // mark.
    if (q.value(2).toInt() != 0 && type == 0)
        return VArchiviLoadString(msgUniquePriceList);
    QString name = q.value(0).toString();
    if (addExtension) {
        const QString ext = VArchiviExtension(type);
        if (!ext.isEmpty())
            name += QLatin1Char('.') + ext;
    }
    // The mark is added last and so stands before the whole name, as in mark + "list.xyz".
    if (q.value(3).toInt() != 0)
        name.prepend(VArchiviLoadString(msgRecycled));
    return name;
}

QString VArchiviExtension(int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind ? kind->GetExtensionIO() : QString();
}

QString VArchiviType(int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind ? kind->GetName() : QString();
}

QString VArchiviProgramName(int program)
{
    // The limit follows the array's size: with nine names, 8 is the last valid number, and -1 or 9
    // gives an empty string.
    if (program < 0 || program >= int(std::size(VArchiviStartup::s_ProgramNames)))
        return QString();
    return VArchiviStartup::s_ProgramNames[program].GetString();
}

QString VArchiviMakePath(const QString &folder, const QString *name, const QString *extension)
{
    QString path = folder;
    // The test is for a null pointer, not for empty text: folder "A" with an empty name still
    // becomes "A\".
    if (name) {
        path = trimmedRight(path);
        // An empty folder gets no leading separator, and one that already ends in a backslash gets
        // no second one.
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('\\')))
            path += QLatin1Char('\\');
        path += *name;
    }
    if (extension) {
        path = trimmedRight(path);
        // Folder "A", name "b" and extension "xyz" give "A\b" and then "A\b.xyz".
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('.')))
            path += QLatin1Char('.');
        path += *extension;
    }
    return path;
}

QString VArchiviMakePath(const QString &folder, const QString &name, const QString &extension)
{
    // Both addresses are non-null, so both steps run even for empty strings: "A", "b" and "" give
    // "A\b." with the dot kept.
    return VArchiviMakePath(folder, &name, &extension);
}

int VArchiviSplitPath(const QString &path, QString *folder, QString *name, int *type)
{
    if (path.isEmpty())
        return 0;
    // A path of blanks alone passes the check above and ends as empty parts with a result of 1.
    QString text = path.trimmed();
    // Only a dot of the last part can start an extension: folders may hold dots.
    const qsizetype slash = text.lastIndexOf(QLatin1Char('\\'));
    qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // In "v1.2\list" the dot is at 2 and the slash at 4, so the dot is ignored.
    if (dot <= slash)
        dot = -1;
    if (type) {
        *type = -1;
        if (dot >= 0) {
            if (VArchiviCreate *kind = VArchiviCreate::FindByExtensionIO(text.mid(dot + 1)))
                *type = kind->GetType();
            else
                dot = -1; // not an extension: the dot belongs to the name
        }
    }
    if (folder || name) {
        if (dot >= 0)
            text.truncate(dot);
        const qsizetype cut = text.lastIndexOf(QLatin1Char('\\'));
        // If "xyz" is registered, "A\B\c.xyz" splits into folder "A\B" and name "c"; without a
        // backslash the folder is empty.
        if (folder)
            *folder = cut >= 0 ? text.left(cut) : QString();
        if (name)
            *name = cut >= 0 ? text.mid(cut + 1) : text;
    }
    return 1;
}

QString VArchiviGetPath(const QString &path)
{
    QString folder;
    VArchiviSplitPath(path, &folder, nullptr, nullptr);
    return folder;
}

QString VArchiviGetName(const QString &path)
{
    QString name;
    VArchiviSplitPath(path, nullptr, &name, nullptr);
    return name;
}

int VArchiviGetType(const QString &path)
{
    // An empty path leaves the output untouched, so this starting value is what the caller then
    // receives.
    int type = -1;
    VArchiviSplitPath(path, nullptr, nullptr, &type);
    return type;
}

void VArchiviSetPathNameFunction(VArchiviPathNameFunction function)
{
    // There is one slot: a later call replaces the earlier function, and null makes
    // VArchiviPathName answer with the not-found text.
    s_pathName = function;
}

QString VArchiviPathName(VdbDatabase *database, long id, int addExtension)
{
    if (!database || !database->IsOpen() || !s_pathName)
        return VArchiviLoadString(msgNotFound);
    return s_pathName(database, id, addExtension);
}

QString VArchiviShownPath(QString cataloguePath)
{
    // The parameter is a copy, so the caller's path keeps its backslashes.
    return cataloguePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
