/*
 * Keeps an expression's text with its separators, stored without checks, so an empty decimal
 * separator is accepted and DecimalMark answers with a comma.
 */
#include "VParserString.h"

VParserString::VParserString(QString text, QString decimal, QString thousand)
    : m_text(std::move(text)), m_decimal(std::move(decimal)), m_thousand(std::move(thousand))
{
}

void VParserString::SetSeparators(QString decimal, QString thousand)
{
    m_decimal = std::move(decimal);
    m_thousand = std::move(thousand);
}

QChar VParserString::DecimalMark() const
{
    return m_decimal.isEmpty() ? QChar(u',') : m_decimal.at(0);
}
