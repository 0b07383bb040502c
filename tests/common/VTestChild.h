#pragma once
// A piece of a test run in a child process of its own, so that a limit set
// there (a file-size limit standing for a full disk) stays there: the child
// says what it has to say into a pipe and ends with its exit code.
#include "VTestWorkWait.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <functional>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

struct VTestChild {
    bool ended = false; // the child closed its pipe within the wait
    int status = 0;     // as waitpid gives it
    QByteArray said;

    // `run` gets the pipe's writing end; what it returns is the child's exit
    // code. A child still talking after waitMs (the test function's own
    // limit unless given) is killed.
    static VTestChild Run(const std::function<int(int out)> &run, int waitMs = VTestWorkWaitMs())
    {
        VTestChild child;
        int ends[2];
        if (::pipe(ends) != 0)
            return child;
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            return child;
        }
        if (pid == 0) {
            ::close(ends[0]);
            ::_exit(run(ends[1]));
        }
        ::close(ends[1]);
        pollfd p {ends[0], POLLIN, 0};
        QElapsedTimer waited;
        waited.start();
        while (!child.ended && waited.elapsed() < waitMs && ::poll(&p, 1, int(qMax<qint64>(0, waitMs - waited.elapsed()))) > 0) {
            char buf[4096];
            const ssize_t n = ::read(ends[0], buf, sizeof buf);
            if (n > 0)
                child.said.append(buf, n);
            else
                child.ended = true; // the child has closed its end: it is exiting
        }
        ::close(ends[0]);
        if (!child.ended)
            ::kill(pid, SIGKILL);
        ::waitpid(pid, &child.status, 0);
        return child;
    }

    // In the child: the whole text into the pipe.
    static void Say(int out, const QByteArray &text)
    {
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = ::write(out, text.constData() + done, size_t(text.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
    }
};
