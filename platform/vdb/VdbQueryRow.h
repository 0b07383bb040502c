#pragma once
#include "vdb_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <vector>

class QSqlQuery;
struct sqlite3_stmt;

// The current row of a statement read without the copies of the general
// query classes: on the file engine the values are read from the engine as
// they are asked for, on a server from the query that fetched them. Valid
// until the statement moves on.
class VDB_EXPORT VdbQueryRow {
public:
    explicit VdbQueryRow(sqlite3_stmt *statement) : m_statement(statement) {}
    explicit VdbQueryRow(const QSqlQuery *query) : m_query(query) {}

    bool IsNull(int column) const;
    qint64 Int(int column) const;
    double Double(int column) const;
    QString Text(int column) const;
    // A text as the engine holds it (UTF-8), without making characters:
    // for readers that compare it with texts they already have. Valid
    // until the next row.
    QByteArrayView Utf8(int column) const;
    // The bytes of a binary (or text) value; empty for null.
    QByteArray Blob(int column) const;
    // The same bytes without a copy, valid until the next row: for tests
    // of many rows that keep few of them.
    QByteArrayView Bytes(int column) const;
    // A value as the Qt driver gives it (integers as qint64, reals as
    // double, texts as QString, blobs as QByteArray, null as invalid).
    QVariant Value(int column) const;

private:
    sqlite3_stmt *m_statement = nullptr;
    const QSqlQuery *m_query = nullptr;
    // A server hands values over as variants: the bytes asked for are made
    // on demand and kept here, one per column, for as long as the row.
    mutable std::vector<QByteArray> m_bytes;
    QByteArrayView Keep(int column, QByteArray bytes) const;
};
