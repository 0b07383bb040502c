#pragma once
#include "lumolink_export.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// One pass over the records that a second thread, done with work of its
// own, may join while the owner runs it: runs of records taken by whichever
// thread is free. The owner runs at most one pass; Close (also when it runs
// none) lets a thread waiting in Join go. Work on one record must not touch
// another's, state kept across records is kept per lane, and a run done
// twice must leave what one does (a run the other thread failed is done
// again).
class LUMOLINK_EXPORT CQrzSharedPass {
public:
    // The records [from, to) on lane 0 (the owner) or 1 (the joining thread).
    using Work = std::function<void(qsizetype from, qsizetype to, int lane)>;

    CQrzSharedPass() = default;
    CQrzSharedPass(const CQrzSharedPass &) = delete;
    CQrzSharedPass &operator=(const CQrzSharedPass &) = delete;

    // The owner: every record of [0, count) once, returns when all are done.
    // `first` (if any) is the owner's own work, done before it takes runs
    // while the other thread takes them. A run the other thread failed is
    // done again here, where its error is thrown.
    void Run(qsizetype count, const Work &work, const std::function<void()> &first = {});
    // The owner: no pass will come (or none more).
    void Close();
    // The joining thread: takes runs of the pass if one comes before Close,
    // until none is left.
    void Join() noexcept;

private:
    static constexpr qsizetype kRun = 1024;

    // Stops new runs being taken and waits for the joining thread's.
    void End();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    const Work *m_work = nullptr;
    qsizetype m_count = 0;
    std::atomic<qsizetype> m_next{0};
    bool m_closed = false;
    bool m_helping = false;
    qsizetype m_failed = -1; // the run the joining thread did not finish
};
