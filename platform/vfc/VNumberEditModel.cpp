/*
 * Holds the value of a number field with a separate empty flag, so that empty differs from 0, and
 * converts it to and from text through VNumber with the current pattern.
 */
#include "VNumberEditModel.h"
#include "VNumber.h"

VNumberEditModel::VNumberEditModel() = default;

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
        if (!IsEmptyAllowed())
            return false;
        SetEmpty();
        return true;
    }
    // Reading into a local leaves the value and the empty flag unchanged when the text is refused.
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
