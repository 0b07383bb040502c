#pragma once
#include "VTestFileSizeLimit.h"
#include "VTestTimeLimit.h"
#include "VTestWorkWait.h"

#include <QByteArray>

#include <functional>

// Runs work in a child process whose address space may grow by `room`
// bytes past what it has mapped when it starts (RLIMIT_AS, as `ulimit -v`
// sets it): an allocation past it fails, a thread finds no room for its
// stack. The child sends back what work answers; exitCode is -1 when it did
// not end of itself within waitMs (the test function's own limit unless
// given), or was ended by a signal.
VTestChildResult VTestWithAddressLimit(qint64 room, const std::function<QByteArray()> &work, int waitMs = VTestWorkWaitMs());

// The bytes of address space this process has mapped (VmSize).
qint64 VTestAddressSpaceInUse();

// In a child: limits the address space to what is mapped now and `room`
// bytes more; false when the limit could not be set.
bool VTestLimitAddressSpace(qint64 room);

// The address sanitizer reserves terabytes of shadow memory when a process
// starts, so no process of a sanitized build runs under a limit on its
// address space: such tests have nothing to show there.
#ifdef VTEST_SANITIZED
#define VTEST_SKIP_UNDER_ADDRESS_SANITIZER() QSKIP("no address-space limit under the address sanitizer")
#else
#define VTEST_SKIP_UNDER_ADDRESS_SANITIZER() \
    do {                                     \
    } while (0)
#endif
