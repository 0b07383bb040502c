#include "CThreadRoom.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <new>

#include <pthread.h>

namespace {

void *Nothing(void *)
{
    return nullptr;
}

// What KeepPaintingThreads made; -1 before it ran.
int s_nKept = -1;

} // namespace

bool CThreadRoom::CanStart(unsigned nStackBytes)
{
    pthread_attr_t attr;
    if (::pthread_attr_init(&attr) != 0)
        return false;
    if (nStackBytes > 0)
        ::pthread_attr_setstacksize(&attr, nStackBytes);
    pthread_t thread;
    const int nError = ::pthread_create(&thread, &attr, &Nothing, nullptr);
    ::pthread_attr_destroy(&attr);
    if (nError != 0)
        return false;
    // Its stack goes back to the C library, which hands it to the next
    // thread of the same size instead of mapping a new one.
    ::pthread_join(thread, nullptr);
    return true;
}

int CThreadRoom::KeepPaintingThreads(int nWanted)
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
    try {
        while (nMade < nWanted && CanStart(kPaintingStackBytes)) {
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
    return nMade;
}
