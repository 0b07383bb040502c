#include "CThreadRoom.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void *WaitAtGate(void *pGate)
{
    const std::lock_guard passed(*static_cast<std::mutex *>(pGate));
    return nullptr;
}

// What KeepPaintingThreads made; -1 before it ran.
int s_nKept = -1;

} // namespace

bool CThreadRoom::CanStart(unsigned nStackBytes)
{
    return TryStart(nStackBytes) == 0;
}

int CThreadRoom::TryStart(unsigned nStackBytes, int nBeside)
{
    // The threads wait on the gate until all have been tried, so that they
    // run together.
    std::mutex gate;
    std::unique_lock closed(gate);
    std::vector<pthread_t> started;
    int nError = 0;
    for (int i = 0; i <= nBeside && nError == 0; ++i) {
        pthread_attr_t attr;
        nError = ::pthread_attr_init(&attr);
        if (nError != 0)
            break;
        if (i == 0 && nStackBytes > 0)
            ::pthread_attr_setstacksize(&attr, nStackBytes);
        pthread_t thread;
        nError = ::pthread_create(&thread, &attr, &WaitAtGate, &gate);
        ::pthread_attr_destroy(&attr);
        if (nError == 0)
            started.push_back(thread);
    }
    closed.unlock();
    // Their stacks go back to the C library, which hands each to the next
    // thread of the same size instead of mapping a new one.
    for (const pthread_t thread : started)
        ::pthread_join(thread, nullptr);
    return nError;
}

CThreadRoom::Shortage CThreadRoom::WhatIsShort(unsigned nStackBytes, int nError)
{
    Shortage shortage;
    shortage.nError = nError;
    if (nError != EAGAIN && nError != ENOMEM)
        return shortage;
    // The C library says EAGAIN both when the system refused the thread and
    // when its stack found no room: a stack of the same size tells them apart.
    size_t nStack = nStackBytes;
    if (nStack == 0) {
        pthread_attr_t attr;
        if (::pthread_attr_init(&attr) == 0) {
            ::pthread_attr_getstacksize(&attr, &nStack);
            ::pthread_attr_destroy(&attr);
        }
    }
    const size_t nPage = size_t(::sysconf(_SC_PAGESIZE));
    void *pStack = ::mmap(nullptr, nStack + nPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    rlimit limit {};
    if (pStack == MAP_FAILED) {
        if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
            shortage.eKind = Shortage::AddressSpace;
            shortage.nLimit = qulonglong(limit.rlim_cur >> 10);
        } else {
            shortage.eKind = Shortage::Memory;
        }
        return shortage;
    }
    ::munmap(pStack, nStack + nPage);
    if (::getrlimit(RLIMIT_NPROC, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        shortage.eKind = Shortage::Processes;
        shortage.nLimit = qulonglong(limit.rlim_cur);
    } else {
        shortage.eKind = Shortage::SystemThreads;
    }
    return shortage;
}

QString CThreadRoom::WhyNoThread(unsigned nStackBytes, int nError)
{
    const Shortage shortage = WhatIsShort(nStackBytes, nError);
    switch (shortage.eKind) {
    case Shortage::AddressSpace:
        return QStringLiteral("the address space is short (ulimit -v %1 KB)").arg(shortage.nLimit);
    case Shortage::Memory:
        return QStringLiteral("the memory is short");
    case Shortage::Processes:
        return QStringLiteral("the limit of processes and threads is reached (ulimit -u %1, RLIMIT_NPROC, counts every "
                              "process of the user)")
            .arg(shortage.nLimit);
    case Shortage::SystemThreads:
        return QStringLiteral("the system allows no more threads (its threads-max, or a container's limit of processes)");
    case Shortage::OtherError:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(nError));
}

int CThreadRoom::KeepPaintingThreads(int nWanted, int nLeaveRoom, QString *pWhy)
{
    if (s_nKept >= 0)
        return s_nKept;
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return 0;
    nWanted = qMax(1, qMin(nWanted, QThread::idealThreadCount()));
    // A thread that ended after a while idle would have to start again.
    pool->setExpiryTimeout(-1);
    pool->setStackSize(kPaintingStackBytes);
    // Each task holds its thread until all have started, so that every one
    // needs a thread of its own.
    struct Gate {
        QSemaphore started;
        QSemaphore go;
    };
    auto gate = std::make_shared<Gate>();
    int nMade = 0;
    int nUnsure = 0;
    int nError = 0;
    try {
        while (nMade < nWanted && (nError = TryStart(kPaintingStackBytes, nLeaveRoom)) == 0) {
            pool->start([gate] {
                gate->started.release();
                gate->go.acquire();
            });
            if (!gate->started.tryAcquire(1, kStartWaitMs)) {
                // Counted by the pool as at work for good, or late.
                nUnsure = 1;
                break;
            }
            ++nMade;
        }
    } catch (const std::bad_alloc &) {
        // The threads made are kept.
    }
    gate->go.release(nMade + nUnsure);
    if (nMade > 0)
        pool->setMaxThreadCount(nMade + nUnsure);
    s_nKept = nMade;
    if (nMade == 0 && pWhy)
        *pWhy = nError != 0 ? WhyNoThread(kPaintingStackBytes, nError) : QStringLiteral("a thread started late");
    return nMade;
}
