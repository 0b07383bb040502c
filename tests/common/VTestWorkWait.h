#pragma once
#include <QtGlobal>

// How long a test function may wait for work whose time follows the
// build's speed (a sanitized build runs it several times slower, and
// slower still on a loaded machine): the function's own limit, which the
// test entries set (QTEST_FUNCTION_TIMEOUT, raised by tools/sanitize.sh),
// less a fifth for the rest of the function; never below nFloorMs. A wait
// bound by it ends as soon as the work does: the bound only decides when
// work that hangs is given up.
inline int VTestWorkWaitMs(int nFloorMs = 20000)
{
    bool bSet = false;
    const int nLimit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &bSet);
    return bSet ? qMax(nFloorMs, nLimit - nLimit / 5) : nFloorMs;
}
