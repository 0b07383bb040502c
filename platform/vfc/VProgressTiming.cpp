/*
 * Decides from one millisecond clock when a dialog should appear and when events are due. Restart
 * sets the start and the last pump to the same moment, so the first pump also waits a full
 * interval.
 */
#include "VProgressTiming.h"

#include <QElapsedTimer>

namespace {
qint64 monotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
} // namespace

VProgressTiming::VProgressTiming(int delayMs, Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(monotonicMs))
    , m_delay(delayMs)
{
    Restart();
}

void VProgressTiming::Restart()
{
    m_start = m_clock();
    m_lastPump = m_start;
    m_shown = false;
}

bool VProgressTiming::ShouldShow()
{
    if (!m_shown && Elapsed() >= m_delay)
        m_shown = true;
    return m_shown;
}

bool VProgressTiming::ShouldPump()
{
    const qint64 now = m_clock();
    // After a pump at 100 the next comes at 125 or later; a refused call leaves m_lastPump alone,
    // so frequent calls cannot postpone it.
    if (now - m_lastPump < PumpInterval)
        return false;
    m_lastPump = now;
    return true;
}

qint64 VProgressTiming::Elapsed() const
{
    return m_clock() - m_start;
}
