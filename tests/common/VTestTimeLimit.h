#pragma once
#include <QtGlobal>

// The bound of a wait in a test for work that hangs (never a check of
// speed: the figures of speed are the benchmarks' in tools/bench). Code
// built with the address sanitizer runs several times slower throughout,
// so its bounds stretch by the same measure.
#if defined(__SANITIZE_ADDRESS__)
#define VTEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VTEST_SANITIZED 1
#endif
#endif

constexpr qint64 VTestTimeLimit(qint64 ms)
{
#ifdef VTEST_SANITIZED
    return ms * 5;
#else
    return ms;
#endif
}
