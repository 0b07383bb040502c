/*
 * Binds key columns, checks codes and builds texts for the small reference tables. No state is
 * kept here: the callers pass their own columns, database and list of referring tables. A refused
 * deletion matches the referring table against that list, then looks up the archive's path if the
 * entry asks for one.
 */
#include "VArchiviReferenceTable_p.h"
#include "VdbRecordset.h"
#include "VdbLongColumn.h"

#include "VArchiviNames.h"
#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VdbLongBinaryColumn.h"
#include "VdbTextColumn.h"
#include "VException.h"
#include "VText.h"
#include "VdbException.h"

#include <QSqlQuery>

namespace {

// Text put between the referring table's message and the archive's path, for PathOfArchive.
constexpr int kMsgOfArchive = 15291;

} // namespace

namespace VArchiviReferenceTable_p {

void BindTreeKeys(VdbRecordset &table, VdbLongColumn &id, VdbLongColumn &parent, VdbLongColumn &order)
{
    table.AddColumn(id, "Id");
    table.SetIdName(QStringLiteral("Id"));
    table.AddColumn(parent, "IdParent");
    table.SetIdParentName(QStringLiteral("IdParent"));
    table.AddColumn(order, "InsOrder");
    table.SetInsOrderName(QStringLiteral("InsOrder"));
}

void CheckCodeUnique(VdbDatabase *database, const char *table, const char *column, const QString &code, long selfId,
                     int messageId)
{
    // Without a database nothing is compared and the code passes.
    if (!database)
        return;
    // The table is small: the codes are compared here, with the program's
    // own folding of letter case on every engine.
    QSqlQuery q = database->Query(QStringLiteral("SELECT [Id],[%1] FROM [%2]").arg(QLatin1String(column), QLatin1String(table)));
    // The row's own id is skipped, so saving it with its code unchanged passes; "ab1" in another
    // row refuses "AB1".
    while (q.next())
        if (q.value(0).toLongLong() != selfId && q.value(1).toString().compare(code, Qt::CaseInsensitive) == 0)
            VdbThrowException(VArchiviLoadString(messageId).arg(code));
}

void GetDescr(VdbLongBinaryColumn &descr)
{
    // A description already loaded is not read a second time.
    if (!descr.IsLoaded())
        descr.Load(1);
}

void SetDescr(VdbLongBinaryColumn &descr, VdbTextColumn &view)
{
    // Both columns go to null together, so no plain text outlives its rich text.
    if (descr.GetValue().isEmpty()) {
        view.SetNull();
        descr.SetNull();
        return;
    }
    descr.SetValue(descr.GetValue());
    // The plain text is not derived from the rich text here; a caller with new rich text must fill
    // the view itself.
    view.SetValue(view.GetValue());
}

QString RecycledName(const QString &code, const QString &description)
{
    return VLimitString(code + QStringLiteral(" - ") + description);
}

QString DeleteMessage(VdbDatabase *database, int nameMessageId, const QString &code,
                      const VdbRecordsetDeleteCheck::DeleteEntry &entry, long referringRowId, const Reference *references,
                      int count)
{
    const VResourceLanguage &res = VArchiviResource();
    const QString name = res.LoadString(nameMessageId).arg(code);
    // Only the first word counts: "Tabella T" is looked up as "Tabella", whatever alias follows.
    const QString table = entry.from.section(QLatin1Char(' '), 0, 0);
    const Reference *found = nullptr;
    for (int i = 0; i < count && !found; ++i)
        if (table.compare(QLatin1String(references[i].table), Qt::CaseInsensitive) == 0)
            found = &references[i];
    if (!found)
        return name;

    QString detail = res.LoadString(found->messageId);
    if (found->path == PathIsRow && database && referringRowId != 0) {
        detail += VArchiviShownPath(VArchiviPathName(database, referringRowId, 0)) + QLatin1Char('"');
    } else if (found->path == PathOfArchive && database && !entry.rowIdColumn.isEmpty()) {
        // The path only adds to the refusal: a failure to read it leaves it out.
        try {
            // Stays 0 when the lookup gives no archive, and then the table's message stands
            // without a path.
            long idArchivio = 0;
            if (database->Lookup(idArchivio, QStringLiteral("[IdArchivio]"), QLatin1Char('[') + table + QLatin1Char(']'),
                                 QLatin1Char('[') + entry.rowIdColumn + QStringLiteral("]=?"), {referringRowId})
                && idArchivio != 0)
                detail += res.LoadString(kMsgOfArchive) + VArchiviShownPath(VArchiviPathName(database, idArchivio, 0)) + QLatin1Char('"');
        } catch (const VException &) {
        }
    }
    return name + QLatin1Char('\n') + detail;
}

} // namespace VArchiviReferenceTable_p
