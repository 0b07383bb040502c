#include "VdbException.h"

VdbException::VdbException(QString message, const char *file, int line)
    : VException(std::move(message), file, line)
{
}

QString VdbException::userMessage() const
{
    if (m_statement.isEmpty())
        return message();
    QString text = message();
    text.remove(QLatin1Char('\n') + m_statement);
    return text;
}

void VdbThrowException(const QString &text)
{
    throw VdbException(text);
}
