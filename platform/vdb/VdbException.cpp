#include "VdbException.h"
#include "VCommand.h"
#include "VResourceLanguage.h"

#include <QRegularExpression>

#include <array>

VdbException::VdbException(QString message, const char *file, int line)
    : VException(std::move(message), file, line)
{
}

QString VdbException::userMessage() const
{
    if (!m_userText.isEmpty())
        return m_userText;
    QString text = message();
    if (!m_statement.isEmpty())
        text.remove(QLatin1Char('\n') + m_statement);
    // A server's answer runs over several lines (its hints, the driver's
    // own words): the user reads its first.
    const QString reason = m_engineText.trimmed();
    if (reason.contains(QLatin1Char('\n')) && text.contains(reason))
        text.replace(reason, ServerReason(reason));
    return text;
}

int VdbException::ReportError(unsigned type, int helpId) const
{
    return VCommand::Report(*this, userMessage(), type, helpId);
}

namespace {

// What the server library says when a server went away or cannot be
// reached, and the program's words for it (text ids of the layer's table):
// the library's own text says "No such file or directory" for a server that
// is not running, which a user reads as a missing file. Refusals of the
// login come before the rest, as the library puts them after the same
// "connection to server ... failed:" as an unreachable server; a role or a
// database missing counts only as the server's answer to a login (FATAL),
// not as a statement's error.
struct LossKind {
    int text;
    const char *pattern;
};
// Ids of the layer's texts.
enum ReasonText {
    ReasonClosed = 161,
    ReasonUnreachable = 162,
    ReasonNotTaking = 163,
    ReasonLoginRefused = 164,
    ReasonNoDatabase = 165,
};
constexpr std::array<LossKind, 5> kLossKinds{{
    {ReasonLoginRefused,
     "password authentication failed|no pg_hba\\.conf entry|authentication failed for user|FATAL:\\s+role \"[^\"]*\" does "
     "not exist|no password supplied"},
    {ReasonNoDatabase, "FATAL:\\s+database \"[^\"]*\" does not exist"},
    {ReasonNotTaking,
     "is not currently accepting connections|the database system is (starting up|shutting down|in recovery mode|not yet "
     "accepting connections)|too many clients already|remaining connection slots are reserved"},
    {ReasonClosed,
     "server closed the connection unexpectedly|terminating connection due to|no connection to the server|connection to "
     "server was lost|could not (receive|send) data (from|to) server|SSL connection has been closed unexpectedly|SSL "
     "SYSCALL error|connection reset by peer|broken pipe"},
    {ReasonUnreachable,
     "connection to server .*failed|could not connect to server|could not translate host name|no route to host|network is "
     "unreachable|connection refused|timeout expired|connection timed out"},
}};

// The text of the program's words for a reason; 0 for none of these.
int lossKindOf(const QString &reason)
{
    for (const LossKind &kind : kLossKinds) {
        const QRegularExpression pattern(QLatin1String(kind.pattern), QRegularExpression::CaseInsensitiveOption);
        if (pattern.match(reason).hasMatch())
            return kind.text;
    }
    return 0;
}

} // namespace

// For a server that went away or cannot be reached (or refused the
// login), the program's words; else the reason's first line.
QString VdbException::ServerReason(const QString &reason)
{
    // A server gone or out of reach: the program's words (the log keeps
    // the library's, with the whole failure).
    if (const int kind = lossKindOf(reason))
        return VResourceLanguage::Lookup(QStringLiteral("Vdb"), kind, VResourceLanguage::GetLanguage());
    static const QRegularExpression socket(QStringLiteral("\\s*on socket \"[^\"]*\""));
    const QStringList lines = reason.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            return line.trimmed().remove(socket);
    return {};
}

void VdbThrowException(const QString &text)
{
    throw VdbException(text);
}
