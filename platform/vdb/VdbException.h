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
    // What a user reads: the text set for him, else the message without the
    // statement and with the engine's reason on its first line only.
    QString userMessage() const;
    // Shows the user message (VException::ReportError).
    int ReportError(unsigned type = 0x10 /* stop icon */, int helpId = -1) const override;
    void setUserText(const QString &text) { m_userText = text; }
    // A server's reason as a user reads it: its first line that says
    // anything, without the folder of the server's socket, which says
    // nothing to him (the message names the database as he knows it).
    static QString ServerReason(const QString &reason);

private:
    QString m_engineText;
    QString m_statement;
    QString m_userText;
};

// Aborts the current database work with the given text.
[[noreturn]] VDB_EXPORT void VdbThrowException(const QString &text);
