#include "VFilterTextData.h"

VFilterTextData::VFilterTextData() = default;
VFilterTextData::~VFilterTextData() = default;

void VFilterTextData::Reset()
{
    m_bApplied = 0;
    m_search.Reset();
}

int VFilterTextData::IsApplied() const
{
    return m_bApplied;
}

int VFilterTextData::Select(int &match, const QString &text, int noTerms) const
{
    if (!Takes(match))
        return 0;
    match = m_search.Find(text, noTerms);
    return 1;
}

int VFilterTextData::Select(int &match, const QString &text) const
{
    if (!Takes(match))
        return 0;
    match = m_search.Find(text);
    return 1;
}

int VFilterTextData::Select(int &match, const QByteArray &rtf) const
{
    if (!Takes(match))
        return 0;
    match = m_search.Find(rtf);
    return 1;
}
