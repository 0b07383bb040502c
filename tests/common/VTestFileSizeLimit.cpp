#include "VTestFileSizeLimit.h"

#include <csignal>
#include <cstdio>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

VTestChildResult VTestWithFileSizeLimit(qint64 limit, const std::function<QByteArray()> &work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {"no pipe", -1};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return {"no child", -1};
    if (pid == 0) {
        ::close(ends[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r {};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = rlim_t(limit);
        ::setrlimit(RLIMIT_FSIZE, &r);
        const QByteArray said = work();
        for (qsizetype done = 0; done < said.size();) {
            const ssize_t n = ::write(ends[1], said.constData() + done, size_t(said.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0); // no destructors of the parent's objects in the child
    }
    ::close(ends[1]);
    VTestChildResult result;
    pollfd p {ends[0], POLLIN, 0};
    bool ended = false;
    while (!ended && ::poll(&p, 1, 30000) > 0) {
        char buf[4096];
        const ssize_t n = ::read(ends[0], buf, sizeof buf);
        if (n > 0)
            result.said.append(buf, n);
        else
            ended = true; // the child closed its end: it is exiting
    }
    ::close(ends[0]);
    if (!ended)
        ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
