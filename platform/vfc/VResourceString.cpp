/*
 * Fetches the text afresh through a language object that must outlive this one.
 */
#include "VResourceString.h"

QString VResourceString::GetString() const
{
    return m_language->LoadString(m_id, QStringLiteral("#%1").arg(m_id));
}
