/*
 * Rounds values to the decimals of the pattern section that fits each one. The constructor parses
 * the pattern and calls only read the result, choosing the section anew per value.
 */
#include "VNumberRounder.h"
#include "VNumberPattern_p.h"
#include "VNumberRound.h"

VNumberRounder::VNumberRounder(const QString &pattern)
    : m_sections(new QList<VNumberSection>)
{
    if (!VNumberParseSections(pattern, *m_sections)) {
        delete m_sections;
        m_sections = nullptr;
    }
}

VNumberRounder::~VNumberRounder()
{
    delete m_sections;
}

double VNumberRounder::operator()(double value) const
{
    // An unreadable pattern leaves the defaults: two decimals, threshold 5.
    if (!m_sections)
        return VNumberRound(value, 2, 5);
    // The sign flag is not needed: rounding keeps the sign itself.
    bool minus = false;
    const int index = m_sections->size() == 1 ? 0 : VNumberChooseSection(value, *m_sections, minus);
    return VNumberRound(value, m_sections->at(index).digits(), 5);
}
