#pragma once
#include "vdb_export.h"
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include "VdbValues.h"

class VdbDatabase;

// A statement with "?" parameters, prepared once and run many times. Values
// set with SetParameterValue are bound, never pasted into the text.
class VDB_EXPORT VdbCommand {
public:
    enum Options { optionPrepared = 64 };

    VdbCommand() = default;
    VdbCommand(VdbDatabase *database, const QString &sql, int options = optionPrepared);

    void Open(VdbDatabase *database, const QString &sql, int options = optionPrepared);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Prepares the parameter list (one entry per "?" of the text).
    int LoadParameters();
    int GetParameterCount() const { return int(m_params.size()); }
    void SetParameterValue(int index, const QVariant &value);
    void SetParameterValues(const VdbValues &values);
    QVariant GetParameterValue(int index) const { return m_params.value(index); }

    // Runs the statement; returns the number of rows changed.
    int Execute();
    // Runs it and returns the active query (rows of a SELECT).
    QSqlQuery &Run();

    VdbDatabase *GetDatabase() const { return m_db; }
    QString GetSQL() const { return m_sql; }

private:
    VdbDatabase *m_db = nullptr;
    QString m_sql;
    QSqlQuery m_query;
    QVector<QVariant> m_params;
    bool m_prepared = false;
};
