#include "VThread.h"
#include "VException.h"

// Qt's wait for the end of a thread goes through futexes that a
// ThreadSanitizer build cannot see unless Qt itself is built with it: these
// marks show it that what the run wrote comes before what follows the wait.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#define VTHREAD_ENDED(p) __tsan_release(p)
#define VTHREAD_SEEN_END(p) __tsan_acquire(p)
#else
#define VTHREAD_ENDED(p) ((void)(p))
#define VTHREAD_SEEN_END(p) ((void)(p))
#endif

VThread::VThread(Work work, QObject *parent)
    : QThread(parent), m_work(std::move(work))
{
}

VThread::~VThread()
{
    StopAndWait();
}

bool VThread::StopAndWait(unsigned long ms)
{
    Stop();
    const bool ended = wait(ms);
    if (ended)
        VTHREAD_SEEN_END(this);
    return ended;
}

QString VThread::GetError() const
{
    if (!isFinished())
        return QString();
    VTHREAD_SEEN_END(const_cast<VThread *>(this));
    return m_error;
}

void VThread::Run()
{
    if (m_work)
        m_work(*this);
}

void VThread::run()
{
    try {
        Run();
    } catch (const VException &e) {
        m_error = e.message();
        m_failed.store(true);
    } catch (const std::exception &e) {
        m_error = QString::fromLocal8Bit(e.what());
        m_failed.store(true);
    }
    VTHREAD_ENDED(this);
}
