/*
 * Reads and writes single columns of the Dedezov table by row id, finds or creates unique
 * archives, shortens model paths and climbs from a row to the job that holds it. The functions
 * that take a database check that it is open and catch the VException of their queries, so a
 * caller gets a default value instead of an exception. The last function climbs a loaded catalogue
 * and runs no query of its own.
 */
#include "VArchiviValues.h"
#include "VArchiviBancheDati.h"
#include "VArchiviTable.h"

#include "VdbDatabase.h"
#include "VException.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString kTable = QStringLiteral("[Dedezov]");
const QString kById = QStringLiteral("[Id]=?");

bool isOpen(const VdbDatabase &database)
{
    return database.IsOpen();
}

} // namespace

double VArchiviGetImporto(VdbDatabase &database, long id)
{
    double importo = 0;
    try {
        if (isOpen(database))
            database.Lookup(importo, QStringLiteral("[Importo]"), kTable, kById, {qint64(id)});
    } catch (const VException &) {
        return 0;
    }
    return importo;
}

void VArchiviSetImporto(VdbDatabase &database, long id, double importo)
{
    try {
        if (isOpen(database))
            database.Execute(QStringLiteral("UPDATE [Dedezov] SET [Importo]=? WHERE [Id]=?"), {importo, qint64(id)});
    } catch (const VException &) {
    }
}

// The sum is made inside the UPDATE, so no separate read of the old amount is needed: a stored 100
// with a diff of -30 becomes 70.
void VArchiviSetImportoDiff(VdbDatabase &database, long id, double diff)
{
    try {
        // A row without an amount yet counts as 0, so that the difference is kept.
        if (isOpen(database))
            database.Execute(QStringLiteral("UPDATE [Dedezov] SET [Importo]=COALESCE([Importo],0)+(?) WHERE [Id]=?"),
                             {diff, qint64(id)});
    } catch (const VException &) {
    }
}

QString VArchiviGetNota(VdbDatabase &database, long id)
{
    QString nota;
    try {
        if (isOpen(database))
            database.Lookup(nota, QStringLiteral("[Note]"), kTable, kById, {qint64(id)});
    } catch (const VException &) {
        return QString();
    }
    return nota;
}

void VArchiviSetNota(VdbDatabase &database, long id, const QString &nota)
{
    try {
        if (isOpen(database))
            database.Update(nota, QStringLiteral("[Note]"), kTable, kById, {qint64(id)});
    } catch (const VException &) {
    }
}

namespace {
// One creator for the whole process. While it is null, a missing unique archive gives id 0 even
// when creation is asked for.
VArchiviUniqueCreator g_uniqueCreator = nullptr;
}

void VArchiviSetUniqueCreator(VArchiviUniqueCreator creator)
{
    g_uniqueCreator = creator;
}

long VArchiviUniqueId(VdbDatabase *database, const QString &name, unsigned char type, int create)
{
    if (!database || !database->IsOpen() || name.isEmpty())
        return 0;
    long id = 0;
    try {
        // Unique archives are stored under their name with "~" in front.
        database->Lookup(id, QStringLiteral("[Id]"), kTable, QStringLiteral("[Type]=? AND [Name]=?"),
                         {int(type), QStringLiteral("~") + name});
        // The creator gets the name without the "~" used in the lookup. A VException it throws
        // also ends as id 0.
        if (id == 0 && create && g_uniqueCreator)
            id = g_uniqueCreator(database, name, type);
    } catch (const VException &) {
        return 0;
    }
    return id;
}

int VArchiviSetModello(VdbDatabase *database, long id, const QString &modello)
{
    if (!database || !database->IsOpen() || id == 0)
        return 0;
    const auto slashes = [](QString t) { return t.replace(QLatin1Char('/'), QLatin1Char('\\')); };
    QString text = slashes(modello);
    // The first folder that begins the path is cut off, and the second is then not tried. With a
    // folder "C:\Modelli", the path "C:/Modelli/Vendite/Base.abc" becomes "Vendite\Base.abc" here
    // and "Vendite\Base" below.
    for (int system : {0, 1}) {
        QString folder = slashes(VArchiviGetModelsPath(system));
        if (folder.isEmpty() || !text.startsWith(folder, Qt::CaseInsensitive))
            continue;
        text = text.mid(folder.size());
        if (text.startsWith(QLatin1Char('\\')))
            text = text.mid(1);
        break;
    }
    // Without the extension: the dot of the last name only.
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name stays: in "Arch.2\Base" it stands before the last backslash. With
    // neither dot nor backslash both searches give -1 and nothing is cut.
    if (dot > text.lastIndexOf(QLatin1Char('\\')))
        text.truncate(dot);
    try {
        database->Update(text.isEmpty() ? QVariant() : QVariant(text), QStringLiteral("[Modello]"), kTable, kById, {id});
    } catch (const VException &) {
    }
    return 1;
}

long VArchiviGetLavoro(VdbDatabase *database, long id)
{
    if (!database || !database->IsOpen())
        return 0;
    try {
        // A damaged catalogue may hold a cycle of parents: each row is visited once.
        QSet<long> seen;
        // The climb goes from parent to parent until a job is found. A parent of 0 or null means
        // the top was reached, and an id already seen means a cycle; both end in 0.
        while (id != 0 && !seen.contains(id)) {
            seen.insert(id);
            QSqlQuery q = database->Query(QStringLiteral("SELECT [IdParent],[Lavoro],[Type] FROM [Dedezov] WHERE [Id]=?"),
                                          {qint64(id)});
            if (!q.next())
                return 0;
            // A type-250 row without the job flag is a plain folder, so the climb goes on past it.
            if (q.value(2).toInt() == 250 && q.value(1).toInt() != 0)
                return id;
            id = long(q.value(0).toLongLong());
        }
    } catch (const VException &e) {
        // This is the one place in these functions where a failure is reported to the user and not
        // just swallowed.
        e.ReportError();
    }
    return 0;
}

long VArchiviGetLavoro(VArchiviTable *table, long id)
{
    if (!table || !table->IsOpen() || id == 0)
        return 0;
    // The row itself is tested first, so a job answers its own id. The climb ends when GetParent
    // gives null.
    for (VArchiviTable::Item_t *item = table->Get(id); item; item = item->GetParent())
        if (item->m_nType == VArchiviTable::typeFolder && item->IsLavoro())
            return item->GetId();
    return 0;
}
