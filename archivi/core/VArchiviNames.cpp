/*
 * Turns catalogue ids into display names and paths, and paths back into ids. Extensions link the
 * two directions: a registered kind supplies the extension for its type code, and
 * findByExtensionIO finds the kind from the extension. VArchiviSplitPath works on text and the
 * registered kinds alone, and the three short getters each ask it for one part. VArchiviId walks
 * the folders in the catalogue table instead. Failures end in a fixed text, an empty string, -1 or
 * 0, and the functions that query the database catch its VException themselves.
 */
#include "VArchiviNames.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"
#include "VArchiviStartup.h"
#include "VArchiviTable.h"

#include <vdb/VdbDatabase.h>
#include <vfc/VException.h>

#include <iterator>

namespace {

enum Message {
    msgNotFound = 15259,
    msgUniquePriceList = 15260,
    msgRecycled = 15261,
};

QString message(int id)
{
    return VArchiviResource().LoadString(id);
}

QString trimmedRight(const QString &text)
{
    // Only the end is cut; blanks in front belong to the name and stay.
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// The first registered kind whose import/export extension is `ext`.
VArchiviCreate *findByExtensionIO(const QString &ext)
{
    // Case does not matter, and when two kinds share an extension the one registered first wins.
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        if (kind->GetExtensionIO().compare(ext, Qt::CaseInsensitive) == 0)
            return kind;
    return nullptr;
}

} // namespace

QString VArchiviName(VdbDatabase *database, long id, int addExtension)
{
    if (!database || !database->IsOpen())
        return message(msgNotFound);
    try {
        // Rows in the recycle bin are read too: [Delete] is fetched as a column, not used as a
        // filter, so that such a row can still be named.
        QSqlQuery q = database->Query(
            QStringLiteral("SELECT [Name],[Type],[IsUnico],[Delete] FROM [Dedezov] WHERE ([Id]=?)"), {qint64(id)});
        if (!q.next())
            return message(msgNotFound);
        const int type = q.value(1).toInt();
        // The unique archive of type 0 gets its fixed text at once, without extension or recycle
        // mark.
        if (q.value(2).toInt() != 0 && type == 0)
            return message(msgUniquePriceList);
        QString name = q.value(0).toString();
        if (addExtension) {
            // A type without a registered kind has no extension, and then no dot is added either.
            const QString ext = VArchiviExtension(type);
            if (!ext.isEmpty())
                name += QLatin1Char('.') + ext;
        }
        if (q.value(3).toInt() != 0)
            name.prepend(message(msgRecycled));
        return name;
    } catch (const VException &) {
        return message(msgNotFound);
    }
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
    // The array is indexed directly below, so numbers outside its size have to stop here.
    if (program < 0 || program >= int(std::size(VArchiviStartup::s_ProgramNames)))
        return QString();
    return VArchiviStartup::s_ProgramNames[program].GetString();
}

QString VArchiviMakePath(const QString &folder, const QString *name, const QString *extension)
{
    QString path = folder;
    if (name) {
        // Folder "Lavori " with name "Casa" and extension "prc" gives "Lavori\Casa.prc". An empty
        // folder gives "Casa.prc" without a leading separator, and a separator or dot already at
        // the end is not doubled.
        path = trimmedRight(path);
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('\\')))
            path += QLatin1Char('\\');
        path += *name;
    }
    if (extension) {
        path = trimmedRight(path);
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('.')))
            path += QLatin1Char('.');
        path += *extension;
    }
    return path;
}

QString VArchiviMakePath(const QString &folder, const QString &name, const QString &extension)
{
    return VArchiviMakePath(folder, &name, &extension);
}

int VArchiviSplitPath(const QString &path, QString *folder, QString *name, int *type)
{
    if (path.isEmpty())
        return 0;
    QString text = path.trimmed();
    // Only a dot of the last part can start an extension: folders may hold dots.
    const qsizetype slash = text.lastIndexOf(QLatin1Char('\\'));
    qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // In "v1.2\Casa" the dot is at 2 and the backslash at 4, so the dot belongs to the folder and
    // there is no extension.
    if (dot <= slash)
        dot = -1;
    if (type) {
        *type = -1;
        if (dot >= 0) {
            if (VArchiviCreate *kind = findByExtensionIO(text.mid(dot + 1)))
                *type = kind->GetType();
            else
                dot = -1; // not an extension: the dot belongs to the name
        }
    }
    if (folder || name) {
        if (dot >= 0)
            text.truncate(dot);
        // The last backslash divides the two: "A\B\Casa" gives folder "A\B" and name "Casa".
        // Without a backslash the folder is empty and the whole text is the name.
        const qsizetype cut = text.lastIndexOf(QLatin1Char('\\'));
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
    // An empty path leaves the outputs untouched, so this starting value is what the caller then
    // gets.
    int type = -1;
    VArchiviSplitPath(path, nullptr, nullptr, &type);
    return type;
}

QString VArchiviPathName(VdbDatabase *database, long id, int addExtension)
{
    if (!database || !database->IsOpen())
        return message(msgNotFound);
    try {
        VArchiviTable table(database);
        // TOpenAll, where VArchiviId uses TOpenLive: a recycled row still has a path to show, but
        // a path must not lead to it.
        table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
        return table.VArchiviPathName(id, addExtension);
    } catch (const VException &) {
        return message(msgNotFound);
    }
}

long VArchiviId(VdbDatabase *database, const QString &path, unsigned char)
{
    // The path is taken as it comes: blanks at its ends belong to the names
    // (" Casa" is another archive than "Casa").
    if (!database || !database->IsOpen() || VArchiviCreate::s_aArchiviCreate.empty() || path.isEmpty())
        return 0;
    try {
        VArchiviTable table(database);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        // Null stands for the top level; each folder found becomes the parent for the next search.
        VArchiviTable::Item_t *folder = nullptr;
        QString rest = path;
        qsizetype slash;
        while ((slash = rest.indexOf(QLatin1Char('\\'))) >= 0) {
            const QString part = rest.left(slash);
            // Empty parts are passed over, so "\Lavori\\Casa.prc" leads to the same archive as
            // "Lavori\Casa.prc".
            if (!part.isEmpty()) {
                folder = table.Find(part, folder, VArchiviTable::typeFolder);
                if (!folder)
                    return 0;
            }
            rest = rest.mid(slash + 1);
        }
        // The extension follows the last dot, as VArchiviSplitPath reads it:
        // names may hold dots ("Casa.v2.prc").
        const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
        // Refuses a last part without a dot, and also one such as ".prc" that has no name before
        // it.
        if (dot < 1)
            return 0;
        const QString name = rest.left(dot);
        const QString ext = rest.mid(dot + 1);
        VArchiviCreate *kind = ext.isEmpty() ? nullptr : findByExtensionIO(ext);
        // Kinds with type code 17 are not looked up by path, even when the extension is theirs.
        if (!kind || kind->GetType() == 17)
            return 0;
        // The order decides between archives of the same name: the extension's own type is tried
        // first, then types 1 and 2 where the database supports them.
        QList<int> types{kind->GetType()};
        if (kind->GetType() == 0)
            for (int t : {1, 2})
                if (VArchiviCreate *k = VArchiviCreate::Find(t); k && k->IsSupported(database))
                    types << t;
        for (int t : types)
            if (VArchiviTable::Item_t *item = table.Find(name, folder, t))
                return item->GetId();
    } catch (const VException &) {
    }
    return 0;
}
