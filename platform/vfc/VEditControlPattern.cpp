/*
 * Asks the pattern source when one is set and otherwise gives the fixed pattern; the source is not
 * owned and must outlive its use here.
 */
#include "VEditControlPattern.h"
#include "VfcEditControlFormat.h"

void VEditControlPattern::SetPattern(const QString &pattern)
{
    m_pattern = pattern;
    m_source = nullptr;
}

void VEditControlPattern::SetFormat(const VfcEditControlFormat *source, int type)
{
    m_source = source;
    m_type = type;
}

QString VEditControlPattern::GetRawPattern() const
{
    return m_source ? m_source->GetControlFormat(m_type) : m_pattern;
}
