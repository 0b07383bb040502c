#pragma once
#include "vfc_export.h"
#include <QtGlobal>

#include <functional>

// When a progress dialog appears and when it lets the interface breathe:
// short work shows nothing; work that passes the delay shows the dialog,
// which from then on handles its events (the cancel button) at most every
// pump interval, so that the work itself is not slowed down. The interval
// leaves room for one step of work after it within the tenth of a second a
// person still reads as an answer, on a busy machine too.
class VFC_EXPORT VProgressTiming {
public:
    using Clock = std::function<qint64()>; // milliseconds, never decreasing

    static constexpr int DefaultDelay = 500;
    static constexpr int PumpInterval = 25;

    // Without a clock the process's monotonic clock.
    explicit VProgressTiming(int delayMs = DefaultDelay, Clock clock = Clock());

    // Starts counting again (a new operation).
    void Restart();
    // True once the delay has passed since the start; stays true.
    bool ShouldShow();
    // True when the last pump is at least the interval ago (and records this one).
    bool ShouldPump();
    qint64 Elapsed() const;

private:
    Clock m_clock;
    int m_delay;
    qint64 m_start = 0;
    qint64 m_lastPump = 0;
    bool m_shown = false;
};
