/*
 * Creates, deletes, copies and links the two kinds of measurement archive, with one shared
 * instance for each. An archive spans two schemas, its own tables and those of its internal price
 * list under the same id, so deleting and copying have to handle both.
 */
#include "VMisureCreate.h"
#include "VArchiviMisure.h"
#include "VMisureArchiveDef.h"

#include "VElencoCreate.h"
#include "VCategorieStandardTable.h"
#include "VdbArchiveCopy.h"
#include "VdbDatabase.h"

#include <QSqlQuery>

namespace {
// Both instances are built when the module's statics are initialised, without waiting for a first
// call to Instance.
VMisureCreate &g_computo = VMisureCreate::Instance(1);
VMisureCreate &g_contabilita = VMisureCreate::Instance(2);
} // namespace

VMisureCreate::VMisureCreate(int type)
    : VModuleArchiviCreate({type, "Misure", type == 1 ? 100 : 101, type == 1 ? "cmp" : "cnt", ":/tables/misure.svg", 1})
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
    // Backwards, so dependent rows go before the measurements.
    for (auto t = def->m_aTables.rbegin(); t != def->m_aTables.rend(); ++t) {
        const QString table = QString::fromUtf8(t->name);
        // In Misure, IdArchivio is the price list of the article; deleting by it would hit the
        // wrong rows.
        const QString owner = table == QLatin1String("Misure") ? QStringLiteral("[IdComputo]=?") : QStringLiteral("[IdArchivio]=?");
        database->Delete(QStringLiteral("[%1]").arg(table), owner, {qlonglong(idArchivio)});
    }
    VElencoCreate::Instance().Delete(database, idArchivio);
}

int VMisureCreate::Copy(VdbDatabase *source, long sourceId, VdbDatabase *target, long targetId, VByteBuffer &, VArchiviCopyMap &map,
                        VProgress &progress)
{
    // The price list goes first, and all three copies share one map of ids.
    VdbArchiveCopy copy(source, target, map, &progress);
    if (!copy.CopyArchive(*VElencoCreate::Instance().GetDatabaseSchema(), sourceId, targetId)
        || !copy.CopyArchive(*GetDatabaseSchema(), sourceId, targetId))
        return 0;
    // The standard categories the measurements are filed under.
    return VCategorieStandardTable::Copy(target, targetId, source, sourceId, QString(), map, &progress);
}

void VMisureCreate::Link(VdbDatabase *database, long idArchivio, QList<long> &linked)
{
    const VdbValues self{qlonglong(idArchivio)};
    QSqlQuery q = database->Query(QStringLiteral("SELECT [IdElenco] FROM [MisureElenchi] WHERE [IdArchivio]=? ORDER BY [Id]"), self);
    auto add = [&](const QVariant &v) {
        const long id = long(v.toLongLong());
        // The archive's own id means its internal price list, which is no link. Ids already listed
        // are not repeated.
        if (id != 0 && id != idArchivio && !linked.contains(id))
            linked.append(id);
    };
    while (q.next())
        add(q.value(0));
    // Rows may name a price list that is not among the attached ones, so these are added after
    // them.
    q = database->Query(QStringLiteral("SELECT DISTINCT [IdArchivio] FROM [Misure] WHERE [IdComputo]=?"), self);
    while (q.next())
        add(q.value(0));
}
