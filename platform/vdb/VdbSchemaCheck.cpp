/*
 * Compares a database's recorded versions and catalogue with a definition and its sub-definitions,
 * and writes only when something differs. Run drives it all: a first comparison without a lock,
 * then the same comparison again under the write lock, then tables and columns, upgrade steps,
 * indexes and triggers, and last the version numbers. The Build methods queue SQL in m_pending and
 * enter what they queued in the cached catalogue, so later checks in the same run count it as
 * present. Flush has to run before anything that relies on the queued objects. Errors travel as
 * exceptions up to Run, which turns them into a return code and m_error.
 */
#include "VdbSchemaCheck_p.h"
#include "VResourceLanguage.h"
#include "VdbArchiveDef.h"
#include "VdbSQL.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbException.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Definition arrays end with an entry whose name is null. The index may be marked as primary by
// its flag or by its kind; either is enough.
const VdbIndexDef *primaryIndex(const VdbTableDef &t)
{
    for (const VdbIndexDef *i = t.indexes; i && i->name; ++i)
        if (i->primary || i->kind == vdbIndexPrimary)
            return i;
    return nullptr;
}

// Gives 0 for a null index, so a table without a primary index can be passed straight from
// primaryIndex. Counting stops at the first empty column or after 11 entries, the most it reads
// when no empty one ends the list.
int indexColumnCount(const VdbIndexDef *i)
{
    int n = 0;
    while (i && n < 11 && i->columns[n].column)
        ++n;
    return n;
}

// The automatic counter of a table, when it is the table's key.
const VdbFieldDef *autoKeyField(const VdbTableDef &t)
{
    // With a key of two or more columns the counter alone is not the key, so the table is handled
    // as having none. A count of 0 or 1 goes on to the search.
    if (indexColumnCount(primaryIndex(t)) > 1)
        return nullptr;
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f)
        if (f->attrib & vdbFieldAutoKey)
            return f;
    return nullptr;
}

} // namespace

// The database is held by reference and must outlive this object.
VdbSchemaCheck::VdbSchemaCheck(VdbDatabase &db, VProgress *progress)
    : m_db(db), m_progress(progress)
{
}

VdbEngine &VdbSchemaCheck::Engine() const
{
    if (!m_db.Engine())
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    return *m_db.Engine();
}

// Nothing reaches the database here; the statement waits for Flush, in the order of the calls.
void VdbSchemaCheck::Build(const QString &sql)
{
    m_pending << sql;
}

void VdbSchemaCheck::Flush()
{
    // A server takes the schema's statements in one round trip.
    if (Engine().IsServer() && !m_pending.isEmpty())
        m_db.ExecuteNative(m_pending.join(QStringLiteral(";\n")));
    else
        for (const QString &sql : std::as_const(m_pending))
            m_db.ExecuteNative(sql);
    m_pending.clear();
}

// The returned reference points into m_catalog and is dead after a reset, so it must not be kept
// across one.
VdbCatalog &VdbSchemaCheck::Catalog()
{
    if (!m_catalog)
        m_catalog = Engine().LoadCatalog(m_db);
    return *m_catalog;
}

// Names are compared without regard to case. A database without the VdbSchema table gives an empty
// map, so each name then yields -1, which the callers read as "never built".
int VdbSchemaCheck::Version(const QString &name)
{
    if (!m_versions) {
        m_versions.emplace();
        if (m_db.HasTableOnce(m_db.m_hasSchema, QStringLiteral("VdbSchema"))) {
            QSqlQuery q = m_db.Query(QStringLiteral("SELECT [Name],[Version] FROM [VdbSchema]"));
            while (q.next())
                m_versions->insert(q.value(0).toString().toCaseFolded(), q.value(1).toInt());
        }
    }
    return m_versions->value(name.toCaseFolded(), -1);
}

bool VdbSchemaCheck::HasTable(const char *table)
{
    return Catalog().columns.contains(Engine().CatalogKey(QString::fromUtf8(table)));
}

QStringList VdbSchemaCheck::Columns(const char *table)
{
    return Catalog().columns.value(Engine().CatalogKey(QString::fromUtf8(table)));
}

// Any kind other than objectIndex is looked up among the triggers, which is also where procedure
// names are entered.
bool VdbSchemaCheck::HasObject(int kind, const QString &engineName)
{
    const QString key = Engine().CatalogKey(engineName);
    return kind == VdbEngine::objectIndex ? Catalog().indexes.contains(key) : Catalog().triggers.contains(key);
}

int VdbSchemaCheck::Run(const VdbArchiveDef *def)
{
    if (!def)
        return 0;
    if (!m_db.IsOpen()) {
        m_error = QStringLiteral("Il database non è aperto / The database is not open");
        return 1;
    }
    try {
        // Checked without a lock, so that opening a database already up to date needs no write
        // transaction.
        if (IsNewer(def))
            return 2;
        if (!NeedsWork(def))
            return 0;
    } catch (const VdbException &e) {
        // A login the server lets in without rights on the tables: the
        // user learns that, not the server's refusal of one statement.
        bool denied = false;
        // This second question can fail for the same cause as the first. Its own error is dropped,
        // denied stays false and the original message is shown.
        try {
            denied = Engine().LacksRights(m_db);
        } catch (const VdbException &) {
        }
        m_error = denied ? QStringLiteral("Questo login non ha diritti sul database (%1) / this login has no rights on "
                                          "the database (%1)")
                               .arg(m_db.GetUser())
                         : e.message();
        return 5;
    }
    if (!m_db.CanChangeSchema()) {
        // An older version whose later steps change nothing a reader needs
        // is read as it is; the next connection that may write brings it
        // up to date.
        if (!NeedsWork(def, true))
            return 0;
        m_error = QStringLiteral("Il database è di una versione precedente e aperto in sola lettura: "
                                 "non può essere aggiornato / The database is of an older version and open "
                                 "read-only: it cannot be upgraded");
        return 3;
    }
    // Only the tables' owner may upgrade them: anyone else is told who
    // must open the job first, before a statement is refused.
    const QString owner = Engine().OtherTablesOwner(m_db);
    if (!owner.isEmpty()) {
        const auto text = [&owner](VResourceLanguage::Language language) {
            return VResourceLanguage::Lookup(QStringLiteral("Vdb"), 141, language).arg(owner);
        };
        m_error = text(VResourceLanguage::Italian) + QStringLiteral(" / ") + text(VResourceLanguage::English);
        return 3;
    }

    // The caller may already have transactions open. A rollback goes down to this depth and no
    // further, leaving the caller's own in place.
    const int depth = m_db.GetTransDepth();
    try {
        // The write lock first: another process opening the same file waits
        // here, and reads the version only once the upgrade before it has
        // ended (then there is nothing left to do).
        m_db.BeginTrans();
        Engine().LockSchema(m_db);
        m_catalog.reset(); // another connection may have changed it meanwhile
        m_versions.reset();
        if (IsNewer(def)) {
            RollBackTo(depth);
            return 2;
        }
        if (!NeedsWork(def)) {
            // Nothing was changed; the commit ends the transaction opened above.
            m_db.CommitTrans();
            return 0;
        }
        // Copy the file before an upgrade, so the user keeps the old
        // database; a server keeps it through the transaction alone.
        const int stored = Version(def->GetName());
        const QString path = m_db.GetFilePath();
        // Copied after the lock and before the first schema statement, so the copy holds the old
        // state. A database never built (-1), or one at the right version that merely lacks a
        // column, is not copied. For example "job.db" stored at 3 with a definition at 5 becomes
        // "job.db.v3.bak".
        if (stored >= 0 && stored < def->GetVersion() && !path.isEmpty() && depth == 0 && Engine().CanBackup()) {
            const QString backup = QStringLiteral("%1.v%2.bak").arg(path).arg(stored);
            Engine().Backup(path, backup);
            m_db.m_lastBackup = backup;
        }
        // Steps run on the old rows before indexes are built, so that a
        // step can mend data a new unique index would refuse.
        BuildTables(def);
        // The steps run directly and not through the queue, so the new tables and columns must
        // exist by now.
        Flush();
        RunSteps(def, stored);
        m_catalog.reset(); // the steps may have changed it
        BuildKeys(def);
        Flush();
        // Written last and in the same transaction, so a new version number is never kept without
        // the work it stands for.
        RecordVersions(def);
        m_db.CommitTrans();
    } catch (const VdbException &e) {
        // The engine's own text is added on a second line only when the message does not already
        // contain it.
        m_error = e.engineText().isEmpty() || e.message().contains(e.engineText())
                      ? e.message()
                      : QStringLiteral("%1\n%2").arg(e.message(), e.engineText());
    } catch (const VException &e) {
        m_error = e.message();
    } catch (const std::exception &e) {
        m_error = QString::fromLocal8Bit(e.what());
    }
    if (!m_error.isEmpty()) {
        RollBackTo(depth);
        return 4;
    }
    return 0;
}

bool VdbSchemaCheck::IsNewer(const VdbArchiveDef *def)
{
    const int stored = Version(def->GetName());
    if (stored <= def->GetVersion())
        return false;
    m_error = QStringLiteral("Il database è di una versione successiva a quella del programma (%1 versione %2, "
                             "il programma conosce la %3) / The database is newer than the program (%1 version %2, "
                             "the program knows %3)")
                  .arg(def->GetName())
                  .arg(stored)
                  .arg(def->GetVersion());
    return true;
}

// A rollback that throws ends the loop, since the depth might then never fall and the loop would
// not end. Nothing is thrown from here, so the error already in m_error survives.
void VdbSchemaCheck::RollBackTo(int depth)
{
    while (m_db.GetTransDepth() > depth) {
        try {
            m_db.RollbackTrans();
        } catch (...) {
            break;
        }
    }
}

// For writing, any difference of version counts. For reading, with 5 stored, a definition at 7 and
// readable from 4, the version passes and only a missing table, column or index gives true.
// Triggers and procedures are not compared; they are completed when something else starts the
// work.
bool VdbSchemaCheck::NeedsWork(const VdbArchiveDef *def, bool toRead)
{
    const int stored = Version(def->GetName());
    if (toRead ? stored < def->GetReadableFrom() : stored != def->GetVersion())
        return true;
    for (const VdbTableDef &t : def->m_aTables) {
        if (!HasTable(t.name))
            return true;
        const QStringList have = Columns(t.name);
        for (const VdbFieldDef *f = t.fields; f && f->name; ++f)
            if (!have.contains(QString::fromUtf8(f->name), Qt::CaseInsensitive))
                return true;
        for (const VdbIndexDef *i = t.indexes; i && i->name; ++i) {
            if (!Engine().BuildsIndex(*i))
                continue;
            if (!HasObject(VdbEngine::objectIndex, Engine().IndexName(t, *i)))
                return true;
        }
    }
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub && NeedsWork(sub, toRead))
            return true;
    return false;
}

void VdbSchemaCheck::BuildTables(const VdbArchiveDef *def)
{
    for (const VdbTableDef &t : def->m_aTables)
        BuildTable(t);
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub)
            BuildTables(sub);
}

void VdbSchemaCheck::BuildKeys(const VdbArchiveDef *def)
{
    for (const VdbTableDef &t : def->m_aTables) {
        BuildIndexes(t);
        BuildReferences(t);
    }
    BuildProcedures(def);
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub)
            BuildKeys(sub);
}

void VdbSchemaCheck::BuildTable(const VdbTableDef &t)
{
    // The subscript adds an empty list for an unknown table, and the lines below fill it through
    // this reference. If two definitions name the same table, the second finds it here and adds
    // only the columns still lacking.
    QStringList &have = Catalog().columns[Engine().CatalogKey(QString::fromUtf8(t.name))];
    if (have.isEmpty()) {
        Build(Engine().CreateTableSql(t));
        if (const VdbFieldDef *key = autoKeyField(t))
            for (const QString &sql : Engine().AutoKeySql(t, *key))
                Build(sql);
        for (const VdbFieldDef *f = t.fields; f && f->name; ++f)
            have << QString::fromUtf8(f->name);
        return;
    }
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
        if (!have.contains(QString::fromUtf8(f->name), Qt::CaseInsensitive)) {
            Build(Engine().AddColumnSql(t, *f));
            have << QString::fromUtf8(f->name);
        }
    }
}

// An index is recognised by its engine name alone, so changed columns under an unchanged name do
// not rebuild it.
void VdbSchemaCheck::BuildIndexes(const VdbTableDef &t)
{
    for (const VdbIndexDef *i = t.indexes; i && i->name; ++i) {
        if (!Engine().BuildsIndex(*i) || HasObject(VdbEngine::objectIndex, Engine().IndexName(t, *i)))
            continue;
        for (const QString &sql : Engine().IndexSql(t, *i))
            Build(sql);
        Catalog().indexes.insert(Engine().CatalogKey(Engine().IndexName(t, *i)));
    }
}

void VdbSchemaCheck::BuildReferences(const VdbTableDef &t)
{
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
        // A trigger is built only for a field that names a table and a column and also asks for
        // the cascade.
        if (!f->refTable || !f->refColumn || !f->refCascade)
            continue;
        if (QString::fromUtf8(f->refTable).compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0)
            continue; // rows of a tree are removed by the recordset, child by child
        if (HasObject(VdbEngine::objectTrigger, Engine().CascadeName(t, *f)))
            continue;
        for (const QString &sql : Engine().CascadeSql(t, *f))
            Build(sql);
        Catalog().triggers.insert(Engine().CatalogKey(Engine().CascadeName(t, *f)));
    }
}

void VdbSchemaCheck::BuildProcedures(const VdbArchiveDef *def)
{
    for (const auto *list : {&def->m_aProcedures, &def->m_aProcedures2}) {
        for (const VdbProcedureDef &p : *list) {
            // Each engine builds the procedures of its own dialect.
            const QStringList names = Engine().ProcedureNames(p);
            bool missing = false;
            for (const QString &name : names)
                missing = missing || !HasObject(VdbEngine::objectTrigger, name);
            if (!missing)
                continue;
            for (const QString &sql : Engine().ProcedureSql(p))
                Build(sql);
            for (const QString &name : names)
                Catalog().triggers.insert(Engine().CatalogKey(name));
        }
    }
}

void VdbSchemaCheck::RunSteps(const VdbArchiveDef *def, int storedVersion)
{
    // A database never built (-1) has just received its tables in their present form, so it has no
    // old rows for the steps to convert.
    if (storedVersion >= 0) {
        std::vector<VdbExecuteDef> steps(def->m_aExecute.begin(), def->m_aExecute.end());
        // Steps of equal version keep the order in which the definition lists them.
        std::stable_sort(steps.begin(), steps.end(), [](const VdbExecuteDef &a, const VdbExecuteDef &b) { return a.version < b.version; });
        for (const VdbExecuteDef &s : steps) {
            // From stored version 3 to definition version 5, steps 4 and 5 run, while 3 and 6 are
            // passed over.
            if (s.version <= storedVersion || s.version > def->GetVersion())
                continue;
            // When a step throws, this nested transaction stays open and RollBackTo in Run closes
            // it along with the outer one.
            m_db.BeginTrans();
            if (s.sql)
                m_db.Execute(QString::fromUtf8(s.sql));
            if (s.callback && !s.callback(&m_db, 1))
                VdbThrowException(QStringLiteral("Aggiornamento alla versione %1 di %2 non riuscito / Upgrade to version %1 of %2 failed")
                                      .arg(s.version)
                                      .arg(def->GetName()));
            m_db.CommitTrans();
        }
    }
    // Each sub-definition goes by its own recorded version, so one added later to an old database
    // counts as new and runs no steps.
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub)
            RunSteps(sub, Version(sub->GetName()));
}

void VdbSchemaCheck::RecordVersions(const VdbArchiveDef *def)
{
    // One statement serves both a first entry and an update; the conflict clause relies on Name
    // being unique in VdbSchema.
    m_db.Execute(QStringLiteral("INSERT INTO [VdbSchema] ([Name],[Version]) VALUES (?,?) "
                                "ON CONFLICT([Name]) DO UPDATE SET [Version]=excluded.[Version]"),
                 {def->GetName(), def->GetVersion()});
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub)
            RecordVersions(sub);
}
