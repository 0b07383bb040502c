/*
 * Prepares one SQL statement on an open database and runs it with positional parameters. Open
 * sizes the parameter list from the text, the values wait in that list, and Run binds them all
 * before executing; Execute does the same and returns a row count.
 */
#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbException.h"
#include "VdbSqlQuotes_p.h"

VdbCommand::VdbCommand(VdbDatabase *database, const QString &sql, int options)
{
    Open(database, sql, options);
}

void VdbCommand::Open(VdbDatabase *database, const QString &sql, int)
{
    // The previous statement goes before the check, so a refused database leaves the command
    // closed.
    Close();
    if (!database || !database->IsOpen())
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    m_db = database;
    m_sql = sql;
    m_query = m_db->Prepare(sql);
    m_prepared = true;
    LoadParameters();
}

void VdbCommand::Close()
{
    m_query = QSqlQuery();
    m_db = nullptr;
    m_params.clear();
    m_prepared = false;
}

static int countPlaceholders(const QString &sql)
{
    int n = 0;
    VdbSqlQuotes quotes;
    // Outside stands first in the condition so that the tracker is given every character, not just
    // the question marks.
    for (QChar c : sql)
        if (quotes.Outside(c) && c == QLatin1Char('?'))
            ++n;
    return n;
}

int VdbCommand::LoadParameters()
{
    m_params.resize(countPlaceholders(m_sql));
    return int(m_params.size());
}

void VdbCommand::SetParameterValue(int index, const QVariant &value)
{
    if (index < 0 || index >= m_params.size())
        V_THROW(VdbException, QStringLiteral("Parametro %1 inesistente / No parameter %1").arg(index));
    m_params[index] = value;
}

void VdbCommand::SetParameterValues(const VdbValues &values)
{
    for (int i = 0; i < values.size(); ++i)
        SetParameterValue(i, values.at(i));
}

QSqlQuery &VdbCommand::Run()
{
    if (!m_db)
        V_THROW(VdbException, QStringLiteral("Comando non aperto / Command not open"));
    // The whole list is bound on each run, so a value set once also serves later runs.
    for (int i = 0; i < m_params.size(); ++i)
        m_query.bindValue(i, vdb_p::storageValue(m_params.at(i)));
    m_db->Exec(m_query, m_sql);
    return m_query;
}

int VdbCommand::Execute()
{
    QSqlQuery &q = Run();
    // Read before finish, since an inactive query answers -1. Qt also gives -1 when the count is
    // unknown, and that is returned as 0.
    const int n = q.numRowsAffected();
    q.finish();
    return n < 0 ? 0 : n;
}
