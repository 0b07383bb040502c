/*
 * Two threads share a pass by taking runs of kRun records from one atomic counter. Run posts the
 * work under the mutex, which wakes Join. End closes the pass for good, so a later Run works
 * alone.
 */
#include "CQrzSharedPass.h"

#include <QScopeGuard>

void CQrzSharedPass::Run(qsizetype count, const Work &work, const std::function<void()> &first)
{
    bool shared = false;
    {
        const std::lock_guard lock(m_mutex);
        shared = !m_closed;
        if (shared) {
            m_work = &work;
            m_count = count;
            m_next = 0;
            m_failed = -1;
        }
    }
    if (!shared) {
        if (first)
            first();
        for (qsizetype from = 0; from < count; from += kRun)
            work(from, qMin(from + kRun, count), 0);
        return;
    }
    m_changed.notify_all();
    {
        // Also when a run throws: the other thread lets go of `work` first.
        const auto end = qScopeGuard([this] { End(); });
        if (first)
            first();
        // For 2500 records the runs start at 0, 1024 and 2048; the next fetch gives 3072 and ends
        // the loop.
        for (qsizetype from; (from = m_next.fetch_add(kRun)) < count;)
            work(from, qMin(from + kRun, count), 0);
    }
    // End has waited for the helper, so m_failed is settled and needs no lock.
    if (m_failed >= 0)
        work(m_failed, qMin(m_failed + kRun, count), 0);
}

void CQrzSharedPass::Close()
{
    End();
}

void CQrzSharedPass::End()
{
    std::unique_lock lock(m_mutex);
    m_closed = true;
    m_work = nullptr;
    // After its current run, a thread finds none left.
    m_next = m_count;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_helping; });
}

void CQrzSharedPass::Join() noexcept
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_closed || m_work; });
    if (m_closed)
        return;
    const Work &work = *m_work;
    const qsizetype count = m_count;
    // Set before unlocking, so End cannot return while `work` is still in use here.
    m_helping = true;
    lock.unlock();
    qsizetype failed = -1;
    try {
        for (qsizetype from; (failed = from = m_next.fetch_add(kRun)) < count;)
            work(from, qMin(from + kRun, count), 1);
        failed = -1;
    } catch (...) {
        // Left to the owner, which meets the error itself.
    }
    lock.lock();
    m_failed = failed;
    m_helping = false;
    m_changed.notify_all();
}
