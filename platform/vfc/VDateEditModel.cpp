#include "VDateEditModel.h"
#include "VDate.h"
#include "VfcEditControlFormat.h"

VDateEditModel::VDateEditModel() = default;

void VDateEditModel::SetPattern(const QString &pattern)
{
    m_pattern = pattern;
    m_source = nullptr;
}

void VDateEditModel::SetFormat(const VfcEditControlFormat *source, int type)
{
    m_source = source;
    m_type = type;
}

QString VDateEditModel::GetPattern() const
{
    const QString pattern = m_source ? m_source->GetControlFormat(m_type) : m_pattern;
    return pattern.isEmpty() ? VDateShort() : pattern;
}

void VDateEditModel::SetValue(const QDateTime &value)
{
    m_value = value.isValid() ? value : QDateTime();
}

QString VDateEditModel::GetText() const
{
    return IsEmpty() ? QString() : VDate(m_value, GetPattern());
}

bool VDateEditModel::SetText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        if (!m_allowEmpty)
            return false;
        SetEmpty();
        return true;
    }
    QDateTime value;
    if (!VDate(text.trimmed(), GetPattern(), value))
        return false;
    m_value = value;
    return true;
}

QString VDateEditModel::GetMessage() const
{
    return VDateMessage(GetPattern());
}
