/*
 * Reads one column of the current row, either straight from an SQLite statement or through a
 * QSqlQuery, depending on which constructor was used. Each reader tests m_query first and
 * otherwise calls the engine. Views from the engine point into its own memory, while those from a
 * query need bytes that outlive the call, which Keep stores in m_bytes.
 */
#include "VdbQueryRow.h"

#include <QSqlQuery>
#include <sqlite3.h>

bool VdbQueryRow::IsNull(int column) const
{
    if (m_query)
        return m_query->isNull(column);
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

// A null reads as 0 on both paths, so only IsNull tells it from a stored 0.
qint64 VdbQueryRow::Int(int column) const
{
    if (m_query)
        return m_query->value(column).toLongLong();
    return sqlite3_column_int64(m_statement, column);
}

double VdbQueryRow::Double(int column) const
{
    if (m_query)
        return m_query->value(column).toDouble();
    return sqlite3_column_double(m_statement, column);
}

QString VdbQueryRow::Text(int column) const
{
    if (IsNull(column))
        return {};
    if (m_query)
        return m_query->value(column).toString();
    // The text is fetched before its size, because this call may convert the value to UTF-16 and
    // the size must be that of the converted form. It counts bytes, so "ciao" gives 8 / 2 = 4
    // units.
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_statement, column));
    return QString::fromUtf16(text, sqlite3_column_bytes16(m_statement, column) / 2);
}

// Growing the vector moves the arrays but not the bytes they hold, so views of other columns stay
// good. Asking for the same column again replaces its bytes and ends the earlier view.
QByteArrayView VdbQueryRow::Keep(int column, QByteArray bytes) const
{
    if (m_bytes.size() <= size_t(column))
        m_bytes.resize(size_t(column) + 1);
    m_bytes[size_t(column)] = std::move(bytes);
    return m_bytes[size_t(column)];
}

QByteArrayView VdbQueryRow::Utf8(int column) const
{
    if (m_query)
        return Keep(column, m_query->value(column).toString().toUtf8());
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

QByteArray VdbQueryRow::Blob(int column) const
{
    if (IsNull(column))
        return {};
    if (m_query)
        return m_query->value(column).toByteArray();
    const void *bytes = sqlite3_column_blob(m_statement, column);
    return QByteArray(static_cast<const char *>(bytes), sqlite3_column_bytes(m_statement, column));
}

QByteArrayView VdbQueryRow::Bytes(int column) const
{
    if (m_query)
        return Keep(column, m_query->value(column).toByteArray());
    const void *bytes = sqlite3_column_blob(m_statement, column);
    return QByteArrayView(static_cast<const char *>(bytes), bytes ? sqlite3_column_bytes(m_statement, column) : 0);
}

QVariant VdbQueryRow::Value(int column) const
{
    if (m_query)
        return m_query->value(column);
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column)));
    case SQLITE_NULL: return QVariant();
    default: {
        // The file holds texts as UTF-8: read as they are, rather than have
        // the engine make a UTF-16 copy of each first.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)));
    }
    }
}
