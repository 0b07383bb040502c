/*
 * Passes 64-bit progress on to a QProgressBar that may already be gone, and keeps the position
 * unclamped for GetPos.
 */
#include "CAssignDataDlgProgress.h"

#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace {

// The bar counts in int.
int toBar(qint64 value)
{
    // A position of 3000000000 shows as 2147483647 and one of -5 as 0.
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

CAssignDataDlgProgress::CAssignDataDlgProgress(QProgressBar *bar)
    : m_bar(bar)
{
}

void CAssignDataDlgProgress::SetRange(qint64 lower, qint64 upper)
{
    m_pos = lower;
    if (m_bar)
        m_bar->setRange(toBar(lower), toBar(qMax(lower, upper)));
}

void CAssignDataDlgProgress::SetPos(qint64 pos)
{
    m_pos = pos;
    if (m_bar)
        m_bar->setValue(toBar(pos));
}

void CAssignDataDlgProgress::Reset()
{
    m_pos = 0;
    if (m_bar)
        m_bar->setValue(m_bar->minimum());
}
