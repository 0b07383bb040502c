#include "VArchiviDatabaseCheck.h"
#include "VArchiviArchiveDef.h"
#include "VArchiviCheckProgress.h"
#include "VArchiviCreate.h"
#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VUseResource.h"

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

    // Every support is withdrawn before the schema is touched, so that a
    // failed check leaves no kind looking usable. A database open read-only
    // is only compared, never written: its kinds keep the support recorded
    // by the last check that could write.
    const bool canChange = database->CanChangeSchema();
    int lines[17];
    for (int n = 0; n < 17; ++n) {
        lines[n] = -1;
        if (VArchiviCreate *type = VArchiviCreate::Find(kVArchiviCheckOrder[n])) {
            lines[n] = progress.AddCheck(type->GetName());
            if (canChange)
                database->RemoveProperty(type->GetSupportedDatabaseProperty());
        }
    }
    if (database->CheckSchema(VArchiviGetArchiveDef(), &progress) != 0)
        return 0;
    progress.SetCheck(0);

    for (int n = 0; n < 17; ++n) {
        if (VArchiviCreate *type = VArchiviCreate::Find(kVArchiviCheckOrder[n])) {
            if (type->DatabaseCheck(database, progress) == 0 && canChange)
                database->SetProperty(type->GetSupportedDatabaseProperty(), QStringLiteral("1"));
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
