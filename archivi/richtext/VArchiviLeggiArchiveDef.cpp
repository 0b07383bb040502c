/*
 * Describes the tables, keys and indexes of two databases of the same shape and brings older files
 * up to the current schema. Static arrays hold the fields and indexes, and an Init function for
 * each database assembles them into one lasting definition, run either by the registrar at load or
 * by the first getter call. A check passes that definition to CheckSchema, and the definition
 * carries the upgrade step as a callback. Both upgrades share one routine, which takes its table
 * and column names from a side description.
 */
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

constexpr int leggiDefN = vdbFieldNullable;
constexpr int leggiDefK = vdbFieldAutoKey;
constexpr int kLeggidefVersion = 3;
// The step that moves the inline texts out runs on databases recorded below
// version 3 (a version-2 file), before version 3 is recorded.
constexpr int kLeggidefStepVersion = 3;
constexpr int kLeggidefMsgCheckTitle = 15230;

// A closing row without a name ends each field and index array, as AddTable is given no count. A
// new row has to go before it.
#define END_FIELDS {nullptr, 0, 0, 0, nullptr, nullptr, 0, 0}
#define END_INDEXES {0, nullptr, 0, 0, 0, 0, {}}
#define PK(col) {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{col, 0}}}

// IdParent refers to this same table and may be null, which marks a top-level text. The upgrade
// relies on this when it inserts its rows with a NULL parent.
const VdbFieldDef leggiDefFLeggiSost[] = {
    {"IdLeggeSost", adInteger, 0, leggiDefK},
    {"IdParent", adInteger, 0, leggiDefN, "LeggiSost", "IdLeggeSost", 1, 0},
    {"InsOrder", adInteger, 0, leggiDefN},
    {"DaSost", adLongVarWChar, 0, leggiDefN},
    {"Note", adLongVarWChar, 0, leggiDefN},
    END_FIELDS};
const VdbIndexDef leggiDefILeggiSost[] = {
    PK("IdLeggeSost"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenOrder", 0, 0, 0, 0, {{"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "OpenOrder2", 0, 0, 0, 0, {{"IdParent", 0}, {"DaSost", 0}}},
    END_INDEXES};
// IdLeggeSost is nullable because a law may have no substitution. The upgrade leaves it untouched
// for laws whose old text was empty.
const VdbFieldDef leggiDefFLeggi[] = {
    {"IdLegge", adInteger, 0, leggiDefK},
    {"InsOrder", adInteger, 0, leggiDefN},
    {"TAGLegge", adLongVarWChar, 0, leggiDefN},
    {"Abrogato", adBoolean, 0, leggiDefN},
    {"Note", adLongVarWChar, 0, leggiDefN},
    {"IdLeggeSost", adInteger, 0, leggiDefN, "LeggiSost", "IdLeggeSost", 1, 0},
    END_FIELDS};
const VdbIndexDef leggiDefILeggi[] = {
    PK("IdLegge"),
    {vdbIndexPlain, "InsOrder", 0, 0, 0, 0, {{"InsOrder", 0}}},
    END_INDEXES};

const VdbFieldDef leggiDefFMarcatoriSost[] = {
    {"IdMarcatoreSost", adInteger, 0, leggiDefK},
    {"IdParent", adInteger, 0, leggiDefN, "MarcatoriSost", "IdMarcatoreSost", 1, 0},
    {"InsOrder", adInteger, 0, leggiDefN},
    {"DaSost", adLongVarWChar, 0, leggiDefN},
    {"Note", adLongVarWChar, 0, leggiDefN},
    END_FIELDS};
const VdbIndexDef leggiDefIMarcatoriSost[] = {
    PK("IdMarcatoreSost"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenOrder", 0, 0, 0, 0, {{"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "OpenOrder2", 0, 0, 0, 0, {{"IdParent", 0}, {"DaSost", 0}}},
    END_INDEXES};
const VdbFieldDef leggiDefFMarcatori[] = {
    {"IdMarcatore", adInteger, 0, leggiDefK},
    {"InsOrder", adInteger, 0, leggiDefN},
    {"TAGMarcatore", adLongVarWChar, 0, leggiDefN},
    {"Note", adLongVarWChar, 0, leggiDefN},
    {"IdMarcatoreSost", adInteger, 0, leggiDefN, "MarcatoriSost", "IdMarcatoreSost", 1, 0},
    END_FIELDS};
const VdbIndexDef leggiDefIMarcatori[] = {
    PK("IdMarcatore"),
    {vdbIndexPlain, "InsOrder", 0, 0, 0, 0, {{"InsOrder", 0}}},
    END_INDEXES};

// Keeps the definition together with the flag that tells whether its tables and step have been
// added.
struct leggiDefHolder {
    VdbArchiveDef def;
    bool built = false;
};

// A static inside the function is constructed on first use, so the holder is ready even when
// another static initializer asks for it before the registrar has run.
leggiDefHolder &leggiDefLeggi()
{
    static leggiDefHolder h;
    return h;
}

leggiDefHolder &leggiDefMarcatori()
{
    static leggiDefHolder h;
    return h;
}

// Built at library load; each definition leaves the layer's list when the
// library unloads (the definition's destructor unlinks it).
struct leggiDefRegistrar {
    leggiDefRegistrar()
    {
        VArchiviLeggiArchiveDefInit();
        VArchiviMarcatoriArchiveDefInit();
    }
} s_leggiDefRegistrar;

// Turns the outcome of CheckSchema around: its 0 means success and becomes 1 here, anything else
// becomes 0. A null or closed database also gives 1, because there is nothing to check yet.
int leggiDefCheck(VdbDatabase *database, VdbArchiveDef *def, const VArchiviTagSide_p &side)
{
    if (!database || !database->IsOpen())
        return 1;
    VProgressHeadless progress;
    progress.SetTitle(VArchiviResource().LoadString(kLeggidefMsgCheckTitle));
    progress.SetText(VArchiviResource().LoadString(side.checkLine));
    return database->CheckSchema(def, &progress) == 0 ? 1 : 0;
}

// Version 2 kept the substitution inline in the main table's DaSost: each
// distinct non-empty text becomes a substitution row that every law (or
// marker) of that text points to.
bool leggiDefUpgradeV2(VdbDatabase *database, const VArchiviTagSide_p &side)
{
    const QString table = QString::fromLatin1(side.table);
    const QString defTable = QString::fromLatin1(side.defTable);
    const QString defKey = QString::fromLatin1(side.defKey);
    // Without the old column there is nothing to move, so a database that has already lost DaSost
    // passes as done instead of failing on the queries below.
    if (!database->TableColumns(table).contains(QStringLiteral("DaSost"), Qt::CaseInsensitive))
        return true;
    // The texts are read to the end and the query is destroyed with its block before the same
    // table is updated and altered.
    QStringList texts;
    {
        QSqlQuery q = database->Query(QStringLiteral("SELECT DISTINCT [DaSost] FROM [%1]").arg(table));
        while (q.next())
            texts << q.value(0).toString();
    }
    // New rows are numbered after the highest InsOrder present: if that is 4, the first two texts
    // get 5 and 6.
    long order = 0;
    database->Lookup(order, QStringLiteral("MAX([InsOrder])"), QLatin1Char('[') + defTable + QLatin1Char(']'));
    VdbCommand update(database, QStringLiteral("UPDATE [%1] SET [%2]=? WHERE ([DaSost]=?)").arg(table, defKey));
    update.LoadParameters();
    // Each text gives one new row, then one UPDATE that points all its users to it. Three laws
    // holding "abc", "abc" and an empty text lead to a single substitution row, shared by the
    // first two, while the third is skipped. A NULL text reads as an empty string and is skipped
    // as well.
    for (const QString &text : texts) {
        if (text.isEmpty())
            continue;
        database->Execute(QStringLiteral("INSERT INTO [%1] ([IdParent],[InsOrder],[DaSost]) VALUES (NULL,?,?)").arg(defTable),
                          {qlonglong(++order), text});
        // The key has to be fetched right after the INSERT, before another insert can replace it
        // as the last one.
        update.SetParameterValue(0, database->GetLastInsertId());
        update.SetParameterValue(1, text);
        update.Execute();
    }
    // Dropped only after the loop, because the UPDATE finds its rows by comparing this column.
    database->Execute(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [DaSost]").arg(table));
    return true;
}

} // namespace

void VArchiviLeggiArchiveDefInit()
{
    leggiDefHolder &h = leggiDefLeggi();
    if (h.built)
        return;
    // The definition is filled once only. A repeated call returns above, since it would otherwise
    // add the same tables and step a second time.
    h.built = true;
    h.def.SetName("Leggi");
    h.def.SetVersion(kLeggidefVersion);
    h.def.Link();
    // The substitution table comes before the main table, whose foreign key names it.
    h.def.AddTable("LeggiSost", leggiDefFLeggiSost, leggiDefILeggiSost);
    h.def.AddTable("Leggi", leggiDefFLeggi, leggiDefILeggi);
    h.def.AddExecute(kLeggidefStepVersion, nullptr, VArchiviLeggiUpgradeV2, 0);
}

void VArchiviMarcatoriArchiveDefInit()
{
    leggiDefHolder &h = leggiDefMarcatori();
    if (h.built)
        return;
    h.built = true;
    h.def.SetName("Marcatori");
    h.def.SetVersion(kLeggidefVersion);
    h.def.Link();
    h.def.AddTable("MarcatoriSost", leggiDefFMarcatoriSost, leggiDefIMarcatoriSost);
    h.def.AddTable("Marcatori", leggiDefFMarcatori, leggiDefIMarcatori);
    h.def.AddExecute(kLeggidefStepVersion, nullptr, VArchiviMarcatoriUpgradeV2, 0);
}

// Runs the Init first, so the definition is complete whichever comes earlier, this call or the
// registrar.
VdbArchiveDef *VArchiviGetLeggiArchiveDef()
{
    VArchiviLeggiArchiveDefInit();
    return &leggiDefLeggi().def;
}

VdbArchiveDef *VArchiviGetMarcatoriArchiveDef()
{
    VArchiviMarcatoriArchiveDefInit();
    return &leggiDefMarcatori().def;
}

int VArchiviLeggiDatabaseCheck(VdbDatabase *database)
{
    return leggiDefCheck(database, VArchiviGetLeggiArchiveDef(), VArchiviTagSide_p::Leggi());
}

int VArchiviMarcatoriDatabaseCheck(VdbDatabase *database)
{
    return leggiDefCheck(database, VArchiviGetMarcatoriArchiveDef(), VArchiviTagSide_p::Marcatori());
}

// The signature is the one AddExecute is given; the phase makes no difference here, so the
// argument stays unnamed.
bool VArchiviLeggiUpgradeV2(VdbDatabase *database, int)
{
    return leggiDefUpgradeV2(database, VArchiviTagSide_p::Leggi());
}

bool VArchiviMarcatoriUpgradeV2(VdbDatabase *database, int)
{
    return leggiDefUpgradeV2(database, VArchiviTagSide_p::Marcatori());
}
