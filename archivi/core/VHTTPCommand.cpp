#include "VHTTPCommand.h"
#include "VCommandTarget.h"
#include "VHTTPDecode.h"

#include "VResourceLanguage.h"

VHTTPCommand::VHTTPCommand(const QString &text)
    : m_text(text)
{
    ReadSpace();
}

void VHTTPCommand::ReadSpace()
{
    while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
        ++m_pos;
}

void VHTTPCommand::NextParam()
{
    ReadSpace();
    if (m_pos >= m_text.size()) {
        // A list the link leaves open ends with it: a reader looping while
        // parameters remain must come to an end.
        m_inParams = false;
        return;
    }
    const QChar c = m_text.at(m_pos);
    if (c == u')') {
        m_inParams = false;
        ++m_pos;
        ReadSpace();
    } else if (c == u';') {
        ++m_pos;
        ReadSpace();
    }
}

int VHTTPCommand::IsCommand(const QString &name)
{
    if (name.isEmpty() || QStringView(m_text).mid(m_pos, name.size()).compare(name, Qt::CaseInsensitive) != 0)
        return 0;
    m_pos += name.size();
    ReadSpace();
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'(') {
        ++m_pos;
        ReadSpace();
        m_inParams = true;
    }
    return 1;
}

void VHTTPCommand::EndParam()
{
    // What a parameter holds beyond its digits or its quoted text (or instead
    // of them) is passed over to its separator, so that every parameter is
    // consumed.
    while (m_pos < m_text.size() && m_text.at(m_pos) != u';' && m_text.at(m_pos) != u')')
        ++m_pos;
    NextParam();
}

long VHTTPCommand::ParamNumber()
{
    constexpr qint64 kMax = 2147483647;
    qint64 value = 0;
    while (m_pos < m_text.size() && m_text.at(m_pos) >= u'0' && m_text.at(m_pos) <= u'9') {
        value = qMin(kMax, value * 10 + m_text.at(m_pos).digitValue());
        ++m_pos;
    }
    EndParam();
    return long(value);
}

QString VHTTPCommand::ParamText()
{
    if (m_pos >= m_text.size() || (m_text.at(m_pos) != u'"' && m_text.at(m_pos) != u'\'')) {
        // A number is left for ParamNumber; anything else is no parameter
        // of either kind and is passed.
        if (m_inParams && (m_pos >= m_text.size() || !m_text.at(m_pos).isDigit()))
            EndParam();
        return QString();
    }
    const QChar quote = m_text.at(m_pos++);
    QString value;
    while (m_pos < m_text.size()) {
        const QChar c = m_text.at(m_pos);
        if (c == quote) {
            if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == quote) {
                value += quote;
                value += quote;
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        value += c;
        ++m_pos;
    }
    EndParam();
    return value;
}

int VHTTPCommand::SendCommandMsg(VCommandTarget *target)
{
    if (!target || !m_inParams)
        return 0;
    const long id = ParamNumber();
    // Command ids are 16-bit; anything larger is no command.
    if (id <= 0 || id > 0xFFFF)
        return 0;
    if (m_inParams) {
        const QString text = ParamText();
        if (!text.isEmpty()) {
            const QString message = VHTTPDecode::Decode(text);
            bool enabled = true;
            if (!target->OnUpdateCommand(int(id), enabled) || !enabled) {
                VResourceLanguage::MessageBox(message, 0, -1);
                return 0;
            }
        }
    }
    target->OnCommand(int(id));
    return 1;
}
