#pragma once
#include <QtGlobal>

// Time limits in tests guard against a slow path (a query per row, a
// quadratic loop), not against a slow machine. Code built with the address
// sanitizer runs several times slower throughout, so its limits stretch by
// the same measure and still catch a path that grows with the data.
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
