#include "VdbSchemaCheck_p.h"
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

QString q(const char *ident)
{
    return VdbName(QString::fromUtf8(ident));
}

bool isTextType(int type)
{
    return type == adVarChar || type == adLongVarChar || type == adVarWChar || type == adLongVarWChar || type == adGUID;
}

QString typeSql(int type)
{
    switch (type) {
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
    case adBigInt:
        return QStringLiteral("INTEGER");
    case adBoolean:
        return QStringLiteral("BOOLEAN");
    case adSingle:
    case adDouble:
    case adCurrency:
    case adNumeric:
        return QStringLiteral("REAL");
    case adDate:
        return QStringLiteral("DATETEXT");
    case adVarBinary:
    case adLongVarBinary:
        return QStringLiteral("BLOB");
    default:
        if (isTextType(type))
            return QStringLiteral("TEXT COLLATE ") + QLatin1String(vdb_p::kNoCase);
        return QStringLiteral("BLOB");
    }
}

const VdbIndexDef *primaryIndex(const VdbTableDef &t)
{
    for (const VdbIndexDef *i = t.indexes; i && i->name; ++i)
        if (i->primary || i->kind == vdbIndexPrimary)
            return i;
    return nullptr;
}

const VdbFieldDef *findField(const VdbTableDef &t, const char *name)
{
    const QString n = QString::fromUtf8(name);
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f)
        if (n.compare(QString::fromUtf8(f->name), Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

int indexColumnCount(const VdbIndexDef &i)
{
    int n = 0;
    while (n < 11 && i.columns[n].column)
        ++n;
    return n;
}

QString cascadeTriggerName(const VdbTableDef &t, const VdbFieldDef &f)
{
    return QStringLiteral("%1_%2_Cascade").arg(QString::fromUtf8(t.name), QString::fromUtf8(f.name));
}

bool engineObjectExists(VdbDatabase &db, const QString &type, const QString &name)
{
    QSqlQuery r = db.Query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type=? AND name=? COLLATE NOCASE"), {type, name});
    return r.next();
}

} // namespace

VdbSchemaCheck::VdbSchemaCheck(VdbDatabase &db, VProgress *progress)
    : m_db(db), m_progress(progress)
{
}

QString VdbSchemaCheck::ColumnSql(const VdbFieldDef &f, bool primaryKey)
{
    QString s = q(f.name) + QLatin1Char(' ');
    if (primaryKey && (f.attrib & vdbFieldAutoKey))
        return s + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    s += typeSql(f.type);
    if (primaryKey)
        s += QStringLiteral(" PRIMARY KEY");
    return s;
}

QString VdbSchemaCheck::CreateTableSql(const VdbTableDef &t)
{
    const VdbIndexDef *pk = primaryIndex(t);
    const int pkCols = pk ? indexColumnCount(*pk) : 0;
    // A single-column key is declared on the column; an automatic counter is
    // always the key.
    const char *singleKey = pkCols == 1 ? pk->columns[0].column : nullptr;
    QStringList parts;
    bool autoKeyDone = false;
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
        bool isKey = singleKey && QString::fromUtf8(singleKey).compare(QString::fromUtf8(f->name), Qt::CaseInsensitive) == 0;
        if ((f->attrib & vdbFieldAutoKey) && !autoKeyDone && pkCols <= 1)
            isKey = true;
        if (isKey)
            autoKeyDone = true;
        parts << ColumnSql(*f, isKey);
    }
    if (pkCols > 1) {
        QStringList cols;
        for (int i = 0; i < pkCols; ++i)
            cols << q(pk->columns[i].column);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(cols.join(QLatin1Char(',')));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(q(t.name), parts.join(QStringLiteral(", ")));
}

int VdbSchemaCheck::Run(const VdbArchiveDef *def)
{
    if (!def)
        return 0;
    if (!m_db.IsOpen()) {
        m_error = QStringLiteral("Il database non è aperto / The database is not open");
        return 1;
    }
    if (IsNewer(def))
        return 2;
    if (!NeedsWork(def))
        return 0;
    if (!m_db.CanChangeSchema()) {
        m_error = QStringLiteral("Il database è di una versione precedente e aperto in sola lettura: "
                                 "non può essere aggiornato / The database is of an older version and open "
                                 "read-only: it cannot be upgraded");
        return 3;
    }

    const int depth = m_db.GetTransDepth();
    try {
        // The write lock first: another process opening the same file waits
        // here, and reads the version only once the upgrade before it has
        // ended (then there is nothing left to do).
        m_db.BeginTrans();
        if (IsNewer(def)) {
            RollBackTo(depth);
            return 2;
        }
        if (!NeedsWork(def)) {
            m_db.CommitTrans();
            return 0;
        }
        // Copy the file before an upgrade, so the user keeps the old database.
        const int stored = m_db.GetSchemaVersion(def->GetName());
        const QString path = m_db.GetFilePath();
        if (stored >= 0 && stored < def->GetVersion() && !path.isEmpty() && depth == 0) {
            const QString backup = QStringLiteral("%1.v%2.bak").arg(path).arg(stored);
            vdb_p::backupFileTo(path, backup);
            m_db.m_lastBackup = backup;
        }
        // Steps run on the old rows before indexes are built, so that a
        // step can mend data a new unique index would refuse.
        BuildTables(def);
        RunSteps(def, stored);
        BuildKeys(def);
        RecordVersions(def);
        m_db.CommitTrans();
    } catch (const VdbException &e) {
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
    const int stored = m_db.GetSchemaVersion(def->GetName());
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

bool VdbSchemaCheck::NeedsWork(const VdbArchiveDef *def)
{
    if (m_db.GetSchemaVersion(def->GetName()) != def->GetVersion())
        return true;
    for (const VdbTableDef &t : def->m_aTables) {
        if (!m_db.TableExists(QString::fromUtf8(t.name)))
            return true;
        const QStringList have = m_db.TableColumns(QString::fromUtf8(t.name));
        for (const VdbFieldDef *f = t.fields; f && f->name; ++f)
            if (!have.contains(QString::fromUtf8(f->name), Qt::CaseInsensitive))
                return true;
        for (const VdbIndexDef *i = t.indexes; i && i->name; ++i) {
            if (i->primary || i->kind == vdbIndexPrimary || i->kind == vdbIndexServerSql)
                continue;
            if (!engineObjectExists(m_db, QStringLiteral("index"), vdb_p::engineIndexName(QString::fromUtf8(t.name), QString::fromUtf8(i->name))))
                return true;
        }
    }
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub && NeedsWork(sub))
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
    const QString name = QString::fromUtf8(t.name);
    if (!m_db.TableExists(name)) {
        m_db.Execute(CreateTableSql(t));
        return;
    }
    const QStringList have = m_db.TableColumns(name);
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
        if (!have.contains(QString::fromUtf8(f->name), Qt::CaseInsensitive))
            m_db.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(t.name), ColumnSql(*f, false)));
    }
}

void VdbSchemaCheck::BuildIndexes(const VdbTableDef &t)
{
    const VdbIndexDef *pk = primaryIndex(t);
    for (const VdbIndexDef *i = t.indexes; i && i->name; ++i) {
        if (i == pk || i->kind == vdbIndexServerSql)
            continue; // the key lives in the table; server-dialect indexes only on servers
        const QString engineName = vdb_p::engineIndexName(QString::fromUtf8(t.name), QString::fromUtf8(i->name));
        QStringList cols;
        for (int c = 0; c < 11 && i->columns[c].column; ++c) {
            const VdbFieldDef *f = findField(t, i->columns[c].column);
            QString col = q(i->columns[c].column);
            if (i->unique) {
                // Two empty values count as equal, as on a server: index the
                // value with NULL replaced by a value no column holds.
                col = vdb_p::uniqueIndexColumn(col);
                if (f && isTextType(f->type))
                    col += QStringLiteral(" COLLATE ") + QLatin1String(vdb_p::kNoCase);
            }
            if (i->columns[c].order)
                col += QStringLiteral(" DESC");
            cols << col;
        }
        if (cols.isEmpty())
            continue;
        m_db.Execute(QStringLiteral("CREATE %1INDEX IF NOT EXISTS [%2] ON %3 (%4)")
                         .arg(i->unique ? QStringLiteral("UNIQUE ") : QString(), engineName, q(t.name), cols.join(QLatin1Char(','))));
    }
}

void VdbSchemaCheck::BuildReferences(const VdbTableDef &t)
{
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
        if (!f->refTable || !f->refColumn || !f->refCascade)
            continue;
        if (QString::fromUtf8(f->refTable).compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0)
            continue; // rows of a tree are removed by the recordset, child by child
        m_db.Execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS [%1] AFTER DELETE ON %2 FOR EACH ROW "
                                    "BEGIN DELETE FROM %3 WHERE %4 = OLD.%5; END")
                         .arg(cascadeTriggerName(t, *f), q(f->refTable), q(t.name), q(f->name), q(f->refColumn)));
    }
}

void VdbSchemaCheck::BuildProcedures(const VdbArchiveDef *def)
{
    for (const auto *list : {&def->m_aProcedures, &def->m_aProcedures2}) {
        for (const VdbProcedureDef &p : *list) {
            if (p.kind != vdbProcTrigger || !p.text || !p.name)
                continue; // server-dialect procedures are built on servers only
            if (!engineObjectExists(m_db, QStringLiteral("trigger"), QString::fromUtf8(p.name)))
                m_db.Execute(QString::fromUtf8(p.text));
        }
    }
}

void VdbSchemaCheck::RunSteps(const VdbArchiveDef *def, int storedVersion)
{
    if (storedVersion >= 0) {
        std::vector<VdbExecuteDef> steps(def->m_aExecute.begin(), def->m_aExecute.end());
        std::stable_sort(steps.begin(), steps.end(), [](const VdbExecuteDef &a, const VdbExecuteDef &b) { return a.version < b.version; });
        for (const VdbExecuteDef &s : steps) {
            if (s.version <= storedVersion || s.version > def->GetVersion())
                continue;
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
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub)
            RunSteps(sub, m_db.GetSchemaVersion(sub->GetName()));
}

void VdbSchemaCheck::RecordVersions(const VdbArchiveDef *def)
{
    m_db.Execute(QStringLiteral("INSERT INTO [VdbSchema] ([Name],[Version]) VALUES (?,?) "
                                "ON CONFLICT([Name]) DO UPDATE SET [Version]=excluded.[Version]"),
                 {def->GetName(), def->GetVersion()});
    for (const VdbArchiveDef *sub : def->m_aSubDefs)
        if (sub)
            RecordVersions(sub);
}
