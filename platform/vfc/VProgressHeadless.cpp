/*
 * Keeps the position within the range, clamping it again whenever the bounds change.
 */
#include "VProgressHeadless.h"

#include <QtGlobal>

void VProgressHeadless::SetRange(qint64 lower, qint64 upper)
{
    m_lower = lower;
    // A reversed range such as 10 to 5 becomes 10 to 10, because qBound needs ordered bounds.
    m_upper = qMax(lower, upper);
    SetPos(m_pos);
}

void VProgressHeadless::SetPos(qint64 pos)
{
    m_pos = qBound(m_lower, pos, m_upper);
}
