#include "VException.h"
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
    m_what = m_message.toUtf8();
    return m_what.constData();
}

int VException::ReportError(unsigned type, int helpId) const
{
    // The place is for whoever reads the log; the user reads the message.
    if (m_file)
        qWarning().noquote() << "error shown to the user:" << fullMessage();
    return VPrompt::Current().MessageBox(m_message, type, helpId);
}

void VThrowGenericException(const QString &message)
{
    throw VException(message);
}
