#pragma once
#include "VdbCatalog_p.h"
#include <QString>
#include <QStringList>
#include <optional>

class VdbDatabase;
class VdbArchiveDef;
class VdbEngine;
struct VdbTableDef;
struct VdbFieldDef;
class VProgress;

// Brings one database up to a definition: creates what is missing (tables,
// columns, indexes, triggers) and runs the upgrade steps above the recorded
// version. The work runs in one transaction, taken (with the engine's
// schema lock) before the version is read, so that two processes opening
// one old database upgrade it once; an upgrade of a file first copies the
// file (with its mode), and each step has a nested transaction of its own,
// so that a failing step leaves the database exactly as it was (on a
// server, whose schema changes are transactional, the transaction alone
// does it). A read-only database is only compared, never written.
class VdbSchemaCheck {
public:
    VdbSchemaCheck(VdbDatabase &db, VProgress *progress);
    // 0 when the database matches the definition afterwards; non-zero on
    // failure, with LastError() saying why: 1 not open, 2 newer than the
    // definition, 3 read-only and out of date, 4 a statement or step failed,
    // 5 the version could not be read (a login without rights on the tables).
    int Run(const VdbArchiveDef *def);
    QString LastError() const { return m_error; }

private:
    VdbEngine &Engine() const;
    // Schema statements are gathered and run together (Flush).
    void Build(const QString &sql);
    void Flush();
    // The database's catalogue, read once and kept in step with what the
    // check builds; read again after the upgrade steps (they may change it).
    VdbCatalog &Catalog();
    bool HasTable(const char *table);
    QStringList Columns(const char *table);
    bool HasObject(int kind, const QString &engineName);
    // The versions recorded in the database, read once (-1 when none).
    int Version(const QString &name);
    // With `toRead`: whether a reader still lacks something (a version
    // older than the definition reads from, a table, column or index).
    bool NeedsWork(const VdbArchiveDef *def, bool toRead = false);
    // The recorded version is above the definition's (m_error says so).
    bool IsNewer(const VdbArchiveDef *def);
    void RollBackTo(int depth);
    void BuildTables(const VdbArchiveDef *def);
    void BuildKeys(const VdbArchiveDef *def);
    void BuildTable(const VdbTableDef &table);
    void BuildIndexes(const VdbTableDef &table);
    void BuildReferences(const VdbTableDef &table);
    void BuildProcedures(const VdbArchiveDef *def);
    void RunSteps(const VdbArchiveDef *def, int storedVersion);
    void RecordVersions(const VdbArchiveDef *def);

    VdbDatabase &m_db;
    VProgress *m_progress;
    QString m_error;
    std::optional<VdbCatalog> m_catalog;
    QStringList m_pending;
    std::optional<QHash<QString, int>> m_versions;
};
