/*
 * Builds exceptions, joins the message with its source place, and hands reports to VCommand.
 */
#include "VException.h"
#include "VCommand.h"
#include "VPrompt.h"

#include <QDebug>

VException::VException(QString message, const char *file, int line)
    : m_message(std::move(message)), m_file(file), m_line(line)
{
}

VException::~VException() = default;

QString VException::fullMessage() const
{
    if (!m_file)
        return m_message;
    return QStringLiteral("%1 (%2:%3)").arg(m_message, QString::fromUtf8(m_file)).arg(m_line);
}

const char *VException::what() const noexcept
{
    // The bytes are kept in m_what because the returned pointer must outlive this call; it holds
    // until what() runs again or the exception goes.
    m_what = m_message.toUtf8();
    return m_what.constData();
}

int VException::ReportError(unsigned type, int helpId) const
{
    return VCommand::Report(*this, m_message, type, helpId);
}

void VThrowGenericException(const QString &message)
{
    throw VException(message);
}
