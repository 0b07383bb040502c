#include "VTestTempFolder.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the remover: waits until every writer of the pipe is gone (the test's
// process holds the only one, closed on exec of what it starts), then
// removes the folder.
[[noreturn]] void removeWhenGone(int readEnd, const QByteArray &folder)
{
    ::setsid();
    // Nothing of the test's output stays open here: whoever reads it (ctest)
    // sees its end when the test ends.
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        ::dup2(null, fd);
    char byte = 0;
    while (::read(readEnd, &byte, 1) < 0 && errno == EINTR) {
    }
    ::execlp("rm", "rm", "-rf", "--", folder.constData(), static_cast<char *>(nullptr));
    ::_exit(1);
}

} // namespace

bool VTestTempFolder::Make()
{
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty())
        base = "/tmp";
    QByteArray folder = base + "/vt-" + QByteArray::number(qint64(::getpid())) + "-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    ::chmod(folder.constData(), 0755);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        ::rmdir(folder.constData());
        return false;
    }
    // Twice forked: the remover is no child of the test, so that whoever
    // ends the test's process tree (ctest at its time limit) leaves it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[1]);
        if (::fork() == 0)
            removeWhenGone(pipe[0], folder);
        ::_exit(0);
    }
    ::close(pipe[0]);
    if (child < 0) {
        ::close(pipe[1]);
        ::rmdir(folder.constData());
        return false;
    }
    ::waitpid(child, nullptr, 0);
    // pipe[1] stays open until the process ends.
    qputenv("TMPDIR", folder);
    return true;
}
