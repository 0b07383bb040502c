#include "VArchiviDatabaseCheck.h"
#include "VArchiviArchiveDef.h"
#include "VArchiviCheckProgress.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VUseResource.h"

namespace {

void setSupport(VdbDatabase *database, const QString &property, bool supported)
{
    const bool recorded = !database->GetProperty(property).isEmpty();
    if (supported && !recorded)
        database->SetProperty(property, QStringLiteral("1"));
    else if (!supported && recorded)
        database->RemoveProperty(property);
}

// After a failed check: what can be withdrawn is; the check's own failure
// is what the user is told.
void withdrawSupport(VdbDatabase *database)
{
    for (int n = 0; n < 17; ++n) {
        if (VArchiviCreate *type = VArchiviCreate::Find(kVArchiviCheckOrder[n])) {
            try {
                setSupport(database, type->GetSupportedDatabaseProperty(), false);
            } catch (const VException &) {
            }
        }
    }
}

} // namespace

int VArchiviDatabaseCheck(VdbDatabase *database)
{
    VArchiviCheckProgress progress;
    return VArchiviDatabaseCheck(database, progress);
}

int VArchiviDatabaseCheck(VdbDatabase *database, VArchiviCheckProgress &progress)
{
    if (!database || !database->IsOpen())
        return 1;
    VUseResource use(VArchiviResource());
    progress.SetTitle(VArchiviResource().LoadString(15230));
    progress.AddCheck(VArchiviResource().LoadString(15277));
    progress.SetCancelEnabled(false);

    // Each kind's support is written only where it changes, so that opening
    // a current database writes nothing (a login that may read but not
    // change the tables opens it). A database open read-only is only
    // compared: its kinds keep the support recorded by the last check that
    // could write. A failed schema check leaves no kind looking usable.
    const bool canChange = database->CanChangeSchema();
    int lines[17];
    for (int n = 0; n < 17; ++n) {
        lines[n] = -1;
        if (VArchiviCreate *type = VArchiviCreate::Find(kVArchiviCheckOrder[n]))
            lines[n] = progress.AddCheck(type->GetName());
    }
    if (database->CheckSchema(VArchiviGetArchiveDef(), &progress) != 0) {
        if (canChange)
            withdrawSupport(database);
        return 0;
    }
    progress.SetCheck(0);

    for (int n = 0; n < 17; ++n) {
        if (VArchiviCreate *type = VArchiviCreate::Find(kVArchiviCheckOrder[n])) {
            const bool supported = type->DatabaseCheck(database, progress) == 0;
            if (canChange)
                setSupport(database, type->GetSupportedDatabaseProperty(), supported);
            progress.SetCheck(lines[n]);
        }
        if (!canChange)
            progress.SetPos(n * 100 / 17);
    }
    return 1;
}

bool VArchiviUpgradeV20(VdbDatabase *database, int phase)
{
    if (!phase)
        return true;
    struct Row {
        long idArchivio, id, minimo, massimo;
    };
    QVector<Row> rows;
    {
        VdbRecordsetBase rs(database);
        rs.Open(QStringLiteral("SELECT ArchiviAggiornamento.IdArchivio, ArchiviAggiornamento.Id, Minimo, Massimo "
                               "FROM ArchiviAggiornamento INNER JOIN  (SELECT MIN(Numero) AS Minimo, MAX(Numero) AS Massimo, "
                               "IdAggiornamento FROM ArchiviRevisione GROUP BY IdAggiornamento) AS MinMaxRev "
                               "ON ArchiviAggiornamento.Id = MinMaxRev.IdAggiornamento ORDER BY IdArchivio, Numero"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Row r{};
            rs.GetFieldValue(0, r.idArchivio);
            rs.GetFieldValue(1, r.id);
            rs.GetFieldValue(2, r.minimo);
            rs.GetFieldValue(3, r.massimo);
            rows.append(r);
        }
    }
    long offset = 0;
    long previous = 0;
    for (const Row &r : rows) {
        if (r.idArchivio != previous)
            offset = 0;
        offset -= r.minimo;
        database->Execute(QStringLiteral("UPDATE ArchiviRevisione SET Numero = Numero + ? WHERE IdAggiornamento=?"),
                          {qlonglong(offset), qlonglong(r.id)});
        offset += r.massimo + 1;
        previous = r.idArchivio;
    }
    database->Execute(QStringLiteral("DROP TABLE ArchiviAggiornamento"));
    // The layer maps both forms onto the engine's own way of dropping an index.
    if (database->IsServer()) {
        database->Execute(QStringLiteral("DROP INDEX ArchiviRevisione.IdAggiornamento"));
        database->Execute(QStringLiteral("DROP INDEX ArchiviRevisione.Id"));
    } else {
        database->Execute(QStringLiteral("ALTER TABLE ArchiviRevisione DROP CONSTRAINT IdAggiornamento"));
        database->Execute(QStringLiteral("ALTER TABLE ArchiviRevisione DROP CONSTRAINT Id"));
    }
    database->Execute(QStringLiteral("ALTER TABLE ArchiviRevisione DROP COLUMN IdAggiornamento"));
    return true;
}
