/*
 * Runs one SQL text through the SQLite C API on the handle under the database's Qt connection. The
 * constructor translates and compiles it; values are then bound, Step walks the rows and the
 * column readers look at the current one. A failure while preparing, binding or stepping ends in
 * Fail, which throws. Before new values are bound, the statement must be reset, by Reset or by a
 * Step that returned false.
 */
#include "VdbSqliteStatement_p.h"
#include "VdbDatabase.h"
#include "VdbQueryRow.h"
#include "VdbSqliteEngine_p.h"
#include "VdbStorage_p.h"

#include <sqlite3.h>

VdbSqliteStatement::VdbSqliteStatement(const VdbDatabase &db, const QString &sql, bool persistent)
    : m_db(db), m_sql(sql)
{
    sqlite3 *handle = m_db.IsOpen() ? VdbSqliteEngine::HandleOf(m_db.Connection()) : nullptr;
    const QString text = VdbSqliteEngine::Translate(sql);
    // The length is given in bytes, two for each UTF-16 unit: a text of 8 units passes 16.
    if (!handle || sqlite3_prepare16_v3(handle, text.utf16(), int(text.size() * 2), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                                        &m_statement, nullptr) != SQLITE_OK) {
        // The destructor does not run for an object whose constructor throws, so the statement is
        // released here; the null pointer keeps Fail from resetting it again.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        Fail();
    }
}

VdbSqliteStatement::~VdbSqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void VdbSqliteStatement::Fail()
{
    sqlite3 *handle = m_db.IsOpen() ? VdbSqliteEngine::HandleOf(m_db.Connection()) : nullptr;
    // Copied before the reset below, because later calls on the connection may replace SQLite's
    // text.
    const QString error = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
    if (m_statement)
        sqlite3_reset(m_statement);
    m_db.ThrowError(m_sql, error);
}

void VdbSqliteStatement::Reset()
{
    sqlite3_reset(m_statement);
}

void VdbSqliteStatement::Bind(int at, const QVariant &value)
{
    const QVariant v = vdb_p::storageValue(value);
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(m_statement, at, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_statement, at, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // SQLite takes its own copy, as the local array is gone before the statement is stepped.
        rc = sqlite3_bind_blob(m_statement, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_statement, at);
        } else {
            const QString text = v.toString();
            rc = sqlite3_bind_text16(m_statement, at, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        }
        break;
    }
    if (rc != SQLITE_OK)
        Fail();
}

void VdbSqliteStatement::BindInt(int at, qint64 value)
{
    if (sqlite3_bind_int64(m_statement, at, value) != SQLITE_OK)
        Fail();
}

bool VdbSqliteStatement::Step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // Reset at the end and after an error alike; rc still holds the outcome of the step.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        Fail();
    return false;
}

int VdbSqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString VdbSqliteStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

bool VdbSqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QVariant VdbSqliteStatement::Value(int column) const
{
    return VdbQueryRow(m_statement).Value(column);
}
