#pragma once
#include "vdb_export.h"
#include "VException.h"

// Failure of the database layer: a statement that the engine refused, a
// database that cannot be opened, a schema that cannot be brought up to date.
class VDB_EXPORT VdbException : public VException {
public:
    explicit VdbException(QString message, const char *file = nullptr, int line = 0);

    // The engine's own error text, when the failure came from the engine.
    QString engineText() const { return m_engineText; }
    void setEngineText(const QString &text) { m_engineText = text; }
    // The statement that failed, when one did: the message carries it on a
    // line of its own, for the log.
    QString statement() const { return m_statement; }
    void setStatement(const QString &sql) { m_statement = sql; }
    // The message without the statement: what a user reads.
    QString userMessage() const;

private:
    QString m_engineText;
    QString m_statement;
};

// Aborts the current database work with the given text.
[[noreturn]] VDB_EXPORT void VdbThrowException(const QString &text);
