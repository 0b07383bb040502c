#include "VdbException.h"
#include "VCommand.h"

#include <QRegularExpression>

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

QString VdbException::ServerReason(const QString &reason)
{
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
