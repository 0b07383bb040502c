/*
 * Turns the held date into the text to show and typed text back into a date, both through VDate
 * with the pattern in force at that moment.
 */
#include "VDateEditModel.h"
#include "VDate.h"

VDateEditModel::VDateEditModel() = default;

QString VDateEditModel::GetPattern() const
{
    const QString pattern = GetRawPattern();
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
        if (!IsEmptyAllowed())
            return false;
        SetEmpty();
        return true;
    }
    QDateTime value;
    if (!VDate(text.trimmed(), GetPattern(), value))
        return false;
    // Reached only for a readable text; a refused one leaves the former date in place.
    m_value = value;
    return true;
}

QString VDateEditModel::GetMessage() const
{
    return VDateMessage(GetPattern());
}
