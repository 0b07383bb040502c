#include "VMisureCreate.h"
#include "VArchiviMisure.h"
#include "VMisureArchiveDef.h"

#include "VElencoCreate.h"

#include <QSqlQuery>

namespace {
VMisureCreate &g_computo = VMisureCreate::Instance(1);
VMisureCreate &g_contabilita = VMisureCreate::Instance(2);
} // namespace

VMisureCreate::VMisureCreate(int type)
    : VModuleArchiviCreate({type, "Misure", type == 1 ? 100 : 101, type == 1 ? "cmp" : "cnt", ":/icons/misure.png", type})
{
}

VMisureCreate &VMisureCreate::Instance(int type)
{
    static VMisureCreate computo(1);
    static VMisureCreate contabilita(2);
    return type == 2 ? contabilita : computo;
}

VdbArchiveDef *VMisureCreate::GetDatabaseSchema()
{
    return VMisureGetArchiveDef();
}

VArchivi *VMisureCreate::Create()
{
    return new VArchiviMisure(GetType());
}

void VMisureCreate::Delete(VdbDatabase *database, long idArchivio)
{
    const VdbArchiveDef *def = GetDatabaseSchema();
    for (auto t = def->m_aTables.rbegin(); t != def->m_aTables.rend(); ++t) {
        const QString table = QString::fromUtf8(t->name);
        const QString owner = table == QLatin1String("Misure") ? QStringLiteral("[IdComputo]=?") : QStringLiteral("[IdArchivio]=?");
        database->Delete(QStringLiteral("[%1]").arg(table), owner, {qlonglong(idArchivio)});
    }
    VElencoCreate::Instance().Delete(database, idArchivio);
}

void VMisureCreate::Link(VdbDatabase *database, long idArchivio, QList<long> &linked)
{
    const QString queries[] = {QStringLiteral("SELECT DISTINCT [IdElenco] FROM [MisureElenchi] WHERE [IdArchivio]=?"),
                               QStringLiteral("SELECT DISTINCT [IdArchivio] FROM [Misure] WHERE [IdComputo]=?")};
    for (const QString &sql : queries) {
        QSqlQuery q = database->Query(sql, {qlonglong(idArchivio)});
        while (q.next()) {
            const long id = long(q.value(0).toLongLong());
            if (id && id != idArchivio && !linked.contains(id))
                linked.append(id);
        }
    }
}
