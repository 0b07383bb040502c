#pragma once

// The range test shared by the number range criteria: equal tells whether a
// value equals the lower bound in one-value mode.
template <typename T, typename Equal>
int VFilterRangeTest(T value, int null, T from, int fromAbsent, T to, int toAbsent, int range, Equal equal)
{
    if (fromAbsent && (!range || toAbsent))
        return null ? 1 : 0;  // no bound: the no-value choice
    if (null)
        return 0;
    if (!range)
        return equal(value, from) ? 1 : 0;
    if (!fromAbsent && !toAbsent) {
        const T lo = from <= to ? from : to;  // bounds may come in reverse order
        const T hi = from <= to ? to : from;
        return lo <= value && value <= hi ? 1 : 0;
    }
    if (!fromAbsent)
        return value >= from ? 1 : 0;
    return value <= to ? 1 : 0;
}
