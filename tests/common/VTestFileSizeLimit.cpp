/*
 * Runs work in a forked child under a lowered file-size limit and returns its answer.
 */
#include "VTestFileSizeLimit.h"
#include "VTestChild.h"

#include <csignal>

#include <sys/resource.h>

VTestChildResult VTestWithFileSizeLimit(qint64 limit, const std::function<QByteArray()> &work)
{
    const VTestChild child = VTestChild::Run(
        [&](int out) {
            // By default this signal ends the process, before work could see its write fail.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit r {};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = rlim_t(limit);
            ::setrlimit(RLIMIT_FSIZE, &r);
            VTestChild::Say(out, work());
            return 0;
        });
    return {child.said, child.ended && WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1};
}
