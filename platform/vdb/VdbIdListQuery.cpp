#include "VdbIdListQuery.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbSqliteEngine_p.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>

bool VdbIdListQuery::Row::IsNull(int column) const
{
    if (m_query)
        return m_query->isNull(column);
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 VdbIdListQuery::Row::Int(int column) const
{
    if (m_query)
        return m_query->value(column).toLongLong();
    return sqlite3_column_int64(m_statement, column);
}

double VdbIdListQuery::Row::Double(int column) const
{
    if (m_query)
        return m_query->value(column).toDouble();
    return sqlite3_column_double(m_statement, column);
}

QString VdbIdListQuery::Row::Text(int column) const
{
    if (IsNull(column))
        return {};
    if (m_query)
        return m_query->value(column).toString();
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_statement, column));
    return QString::fromUtf16(text, sqlite3_column_bytes16(m_statement, column) / 2);
}

QByteArrayView VdbIdListQuery::Row::Utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

QByteArray VdbIdListQuery::Row::Blob(int column) const
{
    if (IsNull(column))
        return {};
    const void *bytes = sqlite3_column_blob(m_statement, column);
    return QByteArray(static_cast<const char *>(bytes), sqlite3_column_bytes(m_statement, column));
}

VdbIdListQuery::VdbIdListQuery(VdbDatabase &db, QString sql, qsizetype chunk)
    : m_db(db), m_sql(std::move(sql)), m_chunk(std::max<qsizetype>(1, chunk))
{
}

VdbIdListQuery::~VdbIdListQuery()
{
    sqlite3_finalize(m_statement);
}

void VdbIdListQuery::Reset()
{
    if (m_statement)
        sqlite3_reset(m_statement);
    if (m_query)
        m_query->finish();
    m_executed = false;
}

void VdbIdListQuery::Fail()
{
    if (m_query) {
        const QString error = m_query->lastError().text();
        Reset();
        m_db.ThrowError(m_sql, error);
    }
    sqlite3 *handle = m_db.IsOpen() ? VdbSqliteEngine::HandleOf(m_db.Connection()) : nullptr;
    if (m_statement)
        sqlite3_reset(m_statement);
    m_db.ThrowError(m_sql, handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString());
}

void VdbIdListQuery::Prepare()
{
    if (!m_db.IsOpen())
        Fail();
    QString marks;
    marks.reserve(m_chunk * 2);
    for (qsizetype i = 0; i < m_chunk; ++i) {
        if (i)
            marks += u',';
        marks += u'?';
    }
    if (m_db.Engine()->IsServer()) {
        m_query = std::make_unique<QSqlQuery>(m_db.Prepare(m_sql.arg(marks)));
        return;
    }
    const QString text = VdbSqliteEngine::Translate(m_sql.arg(marks));
    sqlite3 *handle = VdbSqliteEngine::HandleOf(m_db.Connection());
    if (!handle || sqlite3_prepare16_v3(handle, text.utf16(), int(text.size() * 2), SQLITE_PREPARE_PERSISTENT,
                                        &m_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        Fail();
    }
}

void VdbIdListQuery::Bind(const QList<long> &ids, qsizetype from, const VdbValues &after)
{
    if (!m_statement && !m_query)
        Prepare();
    const qsizetype end = std::min(from + m_chunk, ids.size());
    if (m_query) {
        int at = 0;
        for (qsizetype i = 0; i < m_chunk; ++i)
            m_query->bindValue(at++, qlonglong(ids.at(std::min(from + i, end - 1))));
        for (const QVariant &value : after)
            m_query->bindValue(at++, vdb_p::storageValue(value));
        m_executed = false;
        return;
    }
    int at = 1;
    for (qsizetype i = 0; i < m_chunk; ++i)
        sqlite3_bind_int64(m_statement, at++, ids.at(std::min(from + i, end - 1)));
    for (const QVariant &value : after) {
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
        ++at;
    }
}

bool VdbIdListQuery::Step()
{
    if (m_query) {
        if (!m_executed) {
            if (!m_query->exec())
                Fail();
            m_executed = true;
        }
        if (m_query->next())
            return true;
        Reset();
        return false;
    }
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // Reset at once: a statement left at its end would keep the read open.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        Fail();
    return false;
}
