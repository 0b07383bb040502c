#include "VNumberEditModel.h"
#include "VNumber.h"
#include "VfcEditControlFormat.h"

VNumberEditModel::VNumberEditModel() = default;

void VNumberEditModel::SetPattern(const QString &pattern)
{
    m_pattern = pattern;
    m_source = nullptr;
}

void VNumberEditModel::SetFormat(const VfcEditControlFormat *source, int type)
{
    m_source = source;
    m_type = type;
}

QString VNumberEditModel::GetPattern() const
{
    return m_source ? m_source->GetControlFormat(m_type) : m_pattern;
}

void VNumberEditModel::SetValue(double value)
{
    m_value = value;
    m_empty = false;
}

void VNumberEditModel::SetEmpty()
{
    m_value = 0;
    m_empty = true;
}

QString VNumberEditModel::GetText() const
{
    return m_empty ? QString() : VNumber(m_value, GetPattern());
}

bool VNumberEditModel::SetText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        if (!m_allowEmpty)
            return false;
        SetEmpty();
        return true;
    }
    double value = 0;
    if (!VNumber(text, GetPattern(), value))
        return false;
    SetValue(value);
    return true;
}

QString VNumberEditModel::GetMessage() const
{
    return VNumberMessage(GetPattern());
}
