/*
 * Runs Xvfb as a child process and learns its display number through a pipe: the child execs the
 * server with descriptor 3 as its -displayfd, and Start reads digits until a newline. A start that
 * fails after the fork goes through Stop as well, so no child is left behind. Stop asks with
 * SIGTERM first, kills after five seconds, and reaps the process.
 */
#include "XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Waits until the child ends, at most timeoutMs; true when it has.
bool waitForExit(pid_t pid, int timeoutMs)
{
    // A pid file descriptor turns readable when the process ends: a wait on
    // it needs no polling loop.
    const int fd = int(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs);
        close(fd);
        if (ready <= 0)
            return false;
    }
    int status = 0;
    return waitpid(pid, &status, fd >= 0 ? WNOHANG : 0) == pid || fd < 0;
}

} // namespace

XvfbServer::~XvfbServer()
{
    Stop();
}

bool XvfbServer::Start(int timeoutMs, const char *screen)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    m_pid = fork();
    if (m_pid < 0) {
        m_error = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (m_pid == 0) {
        // The server ends with the test, even when the test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(fds[1], 3);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
               static_cast<char *>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // The parent must give up its write end, or read would never report the end of the pipe when
    // the server dies early.
    close(fds[1]);
    std::string number;
    bool ready = false;
    while (!ready) {
        pollfd p{fds[0], POLLIN, 0};
        const int r = poll(&p, 1, timeoutMs);
        if (r <= 0) {
            m_error = r == 0 ? "Xvfb did not say its display in time" : std::string("poll: ") + std::strerror(errno);
            break;
        }
        char c = 0;
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0) {
            m_error = "Xvfb ended before it was ready (is the xvfb package installed?)";
            break;
        }
        if (c == '\n')
            ready = !number.empty();
        else
            number += c;
    }
    close(fds[0]);
    if (!ready) {
        Stop();
        return false;
    }
    m_display = ":" + number;
    return true;
}

void XvfbServer::Stop()
{
    // Also guards the kill below: -1 would signal every process the user may signal, and 0 the
    // test's own group.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    if (!waitForExit(m_pid, 5000)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}
