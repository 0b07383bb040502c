/*
 * Reads how much address space is mapped now and caps it at that plus a margin. The cap is set in
 * a forked child, so the test process keeps its own limit.
 */
#include "VTestAddressLimit.h"
#include "VTestChild.h"

#include <QFile>

#include <sys/resource.h>

qint64 VTestAddressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel counts in kB: "VmSize: 2048 kB" gives 2048 * 1024 = 2097152 bytes.
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

bool VTestLimitAddressSpace(qint64 room)
{
    rlimit r {};
    ::getrlimit(RLIMIT_AS, &r);
    // Only the soft limit moves; one above the hard limit makes setrlimit fail.
    r.rlim_cur = rlim_t(VTestAddressSpaceInUse() + room);
    return ::setrlimit(RLIMIT_AS, &r) == 0;
}

VTestChildResult VTestWithAddressLimit(qint64 room, const std::function<QByteArray()> &work, int waitMs)
{
    const VTestChild child = VTestChild::Run(
        [&](int out) {
            if (!VTestLimitAddressSpace(room)) {
                VTestChild::Say(out, "the limit could not be set");
                return 2;
            }
            VTestChild::Say(out, work());
            return 0;
        },
        waitMs);
    return {child.said, child.ended && WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1};
}
