#include "VArchiviLeggiArchiveDef.h"
#include "VArchiviTagSide_p.h"

#include "VArchiviResource.h"

#include "VdbArchiveDef.h"
#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VProgressHeadless.h"

#include <QList>
#include <QSqlQuery>

namespace {

constexpr int N = vdbFieldNullable;
constexpr int K = vdbFieldAutoKey;
constexpr int kVersion = 3;
// The step that moves the inline texts out runs on databases recorded below
// version 3 (a version-2 file), before version 3 is recorded.
constexpr int kStepVersion = 3;
constexpr int kMsgCheckTitle = 15230;

#define END_FIELDS {nullptr, 0, 0, 0, nullptr, nullptr, 0, 0}
#define END_INDEXES {0, nullptr, 0, 0, 0, 0, {}}
#define PK(col) {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{col, 0}}}

const VdbFieldDef fLeggiSost[] = {
    {"IdLeggeSost", adInteger, 0, K},
    {"IdParent", adInteger, 0, N, "LeggiSost", "IdLeggeSost", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"DaSost", adLongVarWChar, 0, N},
    {"Note", adLongVarWChar, 0, N},
    END_FIELDS};
const VdbIndexDef iLeggiSost[] = {
    PK("IdLeggeSost"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenOrder", 0, 0, 0, 0, {{"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "OpenOrder2", 0, 0, 0, 0, {{"IdParent", 0}, {"DaSost", 0}}},
    END_INDEXES};
const VdbFieldDef fLeggi[] = {
    {"IdLegge", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"TAGLegge", adLongVarWChar, 0, N},
    {"Abrogato", adBoolean, 0, N},
    {"Note", adLongVarWChar, 0, N},
    {"IdLeggeSost", adInteger, 0, N, "LeggiSost", "IdLeggeSost", 1, 0},
    END_FIELDS};
const VdbIndexDef iLeggi[] = {
    PK("IdLegge"),
    {vdbIndexPlain, "InsOrder", 0, 0, 0, 0, {{"InsOrder", 0}}},
    END_INDEXES};

const VdbFieldDef fMarcatoriSost[] = {
    {"IdMarcatoreSost", adInteger, 0, K},
    {"IdParent", adInteger, 0, N, "MarcatoriSost", "IdMarcatoreSost", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"DaSost", adLongVarWChar, 0, N},
    {"Note", adLongVarWChar, 0, N},
    END_FIELDS};
const VdbIndexDef iMarcatoriSost[] = {
    PK("IdMarcatoreSost"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenOrder", 0, 0, 0, 0, {{"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "OpenOrder2", 0, 0, 0, 0, {{"IdParent", 0}, {"DaSost", 0}}},
    END_INDEXES};
const VdbFieldDef fMarcatori[] = {
    {"IdMarcatore", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"TAGMarcatore", adLongVarWChar, 0, N},
    {"Note", adLongVarWChar, 0, N},
    {"IdMarcatoreSost", adInteger, 0, N, "MarcatoriSost", "IdMarcatoreSost", 1, 0},
    END_FIELDS};
const VdbIndexDef iMarcatori[] = {
    PK("IdMarcatore"),
    {vdbIndexPlain, "InsOrder", 0, 0, 0, 0, {{"InsOrder", 0}}},
    END_INDEXES};

struct Holder {
    VdbArchiveDef def;
    bool built = false;
};

Holder &leggi()
{
    static Holder h;
    return h;
}

Holder &marcatori()
{
    static Holder h;
    return h;
}

// Built at library load; each definition leaves the layer's list when the
// library unloads (the definition's destructor unlinks it).
struct Registrar {
    Registrar()
    {
        VArchiviLeggiArchiveDefInit();
        VArchiviMarcatoriArchiveDefInit();
    }
} s_registrar;

int check(VdbDatabase *database, VdbArchiveDef *def, const VArchiviTagSide_p &side)
{
    if (!database || !database->IsOpen())
        return 1;
    VProgressHeadless progress;
    progress.SetTitle(VArchiviResource().LoadString(kMsgCheckTitle));
    progress.SetText(VArchiviResource().LoadString(side.checkLine));
    return database->CheckSchema(def, &progress) == 0 ? 1 : 0;
}

// Version 2 kept the substitution inline in the main table's DaSost: each
// distinct non-empty text becomes a substitution row that every law (or
// marker) of that text points to.
bool upgradeV2(VdbDatabase *database, const VArchiviTagSide_p &side)
{
    const QString table = QString::fromLatin1(side.table);
    const QString defTable = QString::fromLatin1(side.defTable);
    const QString defKey = QString::fromLatin1(side.defKey);
    if (!database->TableColumns(table).contains(QStringLiteral("DaSost"), Qt::CaseInsensitive))
        return true;
    QStringList texts;
    {
        QSqlQuery q = database->Query(QStringLiteral("SELECT DISTINCT [DaSost] FROM [%1]").arg(table));
        while (q.next())
            texts << q.value(0).toString();
    }
    long order = 0;
    database->Lookup(order, QStringLiteral("MAX([InsOrder])"), QLatin1Char('[') + defTable + QLatin1Char(']'));
    VdbCommand update(database, QStringLiteral("UPDATE [%1] SET [%2]=? WHERE ([DaSost]=?)").arg(table, defKey));
    update.LoadParameters();
    for (const QString &text : texts) {
        if (text.isEmpty())
            continue;
        database->Execute(QStringLiteral("INSERT INTO [%1] ([IdParent],[InsOrder],[DaSost]) VALUES (NULL,?,?)").arg(defTable),
                          {qlonglong(++order), text});
        update.SetParameterValue(0, database->GetLastInsertId());
        update.SetParameterValue(1, text);
        update.Execute();
    }
    database->Execute(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [DaSost]").arg(table));
    return true;
}

} // namespace

void VArchiviLeggiArchiveDefInit()
{
    Holder &h = leggi();
    if (h.built)
        return;
    h.built = true;
    h.def.SetName("Leggi");
    h.def.SetVersion(kVersion);
    h.def.Link();
    h.def.AddTable("LeggiSost", fLeggiSost, iLeggiSost);
    h.def.AddTable("Leggi", fLeggi, iLeggi);
    h.def.AddExecute(kStepVersion, nullptr, VArchiviLeggiUpgradeV2, 0);
}

void VArchiviMarcatoriArchiveDefInit()
{
    Holder &h = marcatori();
    if (h.built)
        return;
    h.built = true;
    h.def.SetName("Marcatori");
    h.def.SetVersion(kVersion);
    h.def.Link();
    h.def.AddTable("MarcatoriSost", fMarcatoriSost, iMarcatoriSost);
    h.def.AddTable("Marcatori", fMarcatori, iMarcatori);
    h.def.AddExecute(kStepVersion, nullptr, VArchiviMarcatoriUpgradeV2, 0);
}

VdbArchiveDef *VArchiviGetLeggiArchiveDef()
{
    VArchiviLeggiArchiveDefInit();
    return &leggi().def;
}

VdbArchiveDef *VArchiviGetMarcatoriArchiveDef()
{
    VArchiviMarcatoriArchiveDefInit();
    return &marcatori().def;
}

int VArchiviLeggiDatabaseCheck(VdbDatabase *database)
{
    return check(database, VArchiviGetLeggiArchiveDef(), VArchiviTagSide_p::Leggi());
}

int VArchiviMarcatoriDatabaseCheck(VdbDatabase *database)
{
    return check(database, VArchiviGetMarcatoriArchiveDef(), VArchiviTagSide_p::Marcatori());
}

bool VArchiviLeggiUpgradeV2(VdbDatabase *database, int)
{
    return upgradeV2(database, VArchiviTagSide_p::Leggi());
}

bool VArchiviMarcatoriUpgradeV2(VdbDatabase *database, int)
{
    return upgradeV2(database, VArchiviTagSide_p::Marcatori());
}
