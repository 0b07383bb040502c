#include "CFindThread.h"

#include "VArchiviNames.h"
#include "VArchiviTable.h"

#include "VException.h"
#include "VdbDatabase.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Thrown by a stop check that finds a stop request; never leaves the run.
struct CFindStopped {
};

// Rows are delivered at once when they are the first, then in batches, so
// that the interface thread is not flooded with one event per row.
constexpr int kBatchRows = 500;
constexpr qint64 kBatchMs = 40;

// How long the merging worker waits for news of a bank before it looks at
// its own stop flag and delivers what it holds.
constexpr unsigned long kMergeWaitMs = 20;

QMutex g_liveMutex;
QSet<CFindThread *> g_live;

// Set while a merging worker makes the worker of one bank, so that the new
// worker's constructor knows where its rows go.
struct Making {
    CFindBankMerge *merge = nullptr;
    int bank = 0;
};
thread_local Making t_making;

} // namespace

// What the workers of a side-by-side search hand to the worker that merges:
// per bank, its rows and failures in the order met, and once it has ended,
// whether the run goes on after it. The workers of the banks never wait on
// it; the merging worker waits for one bank at a time. Standard locks: the
// thread checker sees them, where Qt's own are hidden in its library.
class CFindBankMerge {
public:
    struct Event {
        QList<CFindRow> rows;
        bool failed = false;
        QString failure;
    };
    struct Taken {
        QList<Event> events;
        bool ended = false;
        bool goOn = true;
    };

    explicit CFindBankMerge(qsizetype banks) : m_banks(size_t(banks)) {}

    void Add(int bank, Event event)
    {
        const std::lock_guard lock(m_mutex);
        m_banks[size_t(bank)].events.append(std::move(event));
        m_wake.notify_all();
    }
    void End(int bank, bool goOn)
    {
        const std::lock_guard lock(m_mutex);
        m_banks[size_t(bank)].ended = true;
        m_banks[size_t(bank)].goOn = goOn;
        m_wake.notify_all();
    }
    // What a bank has handed on since the last call, waiting at most ms for
    // something; `ended` only once every event of the bank is taken.
    Taken Take(int bank, unsigned long ms)
    {
        std::unique_lock lock(m_mutex);
        Bank &b = m_banks[size_t(bank)];
        m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&b] { return !b.events.isEmpty() || b.ended; });
        return {std::exchange(b.events, {}), b.ended, b.goOn};
    }

private:
    struct Bank {
        QList<Event> events;
        bool ended = false;
        bool goOn = true;
    };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Bank> m_banks;
};

CFindThread::CFindThread(QList<CFindBank> banks)
    : m_banks(std::move(banks))
{
    m_merge = t_making.merge;
    m_mergeBank = t_making.bank;
    // The worker of one bank lives and ends within the run that merges it:
    // it is stopped and waited for through that run.
    if (m_merge)
        return;
    QMutexLocker lock(&g_liveMutex);
    g_live.insert(this);
}

CFindThread::~CFindThread()
{
    // The run must have left before the members it uses go: VThread's own
    // destructor comes too late for that.
    StopAndWait();
    if (m_merge)
        return;
    QMutexLocker lock(&g_liveMutex);
    g_live.remove(this);
}

int CFindThread::LiveCount()
{
    QMutexLocker lock(&g_liveMutex);
    return int(g_live.size());
}

bool CFindThread::StopAll(unsigned long ms)
{
    QMutexLocker lock(&g_liveMutex);
    for (CFindThread *w : std::as_const(g_live))
        w->Stop();
    const QDeadlineTimer deadline{qint64(ms)};
    bool all = true;
    for (CFindThread *w : std::as_const(g_live))
        all = w->wait(deadline) && all;
    return all;
}

void CFindThread::Run()
{
    m_lastDelivery.start();
    if (m_merge) {
        RunBank();
        return;
    }
    try {
        QList<CFindBank> banks;
        for (const CFindBank &bank : std::as_const(m_banks)) {
            if (!bank.name.isEmpty())
                banks.append(bank); // a bank without database is skipped
        }
        if (banks.size() < 2 || !RunSideBySide(banks)) {
            BeginRun();
            for (const CFindBank &bank : std::as_const(banks)) {
                if (!SearchBank(bank))
                    break;
            }
        }
        Deliver(true);
    } catch (const CFindStopped &) {
        // Stopped: the page has already gone back to rest.
    }
}

bool CFindThread::RunSideBySide(const QList<CFindBank> &banks)
{
    // The merge outlives the workers of the banks: they are stopped and
    // waited for before it goes, however this run ends.
    CFindBankMerge merge(banks.size());
    std::vector<std::unique_ptr<CFindThread>> workers;
    for (int i = 0; i < banks.size(); ++i) {
        t_making = {&merge, i};
        const auto made = qScopeGuard([] { t_making = {}; });
        std::unique_ptr<CFindThread> worker(CloneForBank({banks.at(i)}));
        if (!worker)
            return false;
        workers.push_back(std::move(worker));
    }
    for (const auto &worker : workers)
        worker->start();
    BeginRun();
    for (int i = 0; i < int(workers.size()); ++i) {
        for (;;) {
            CFindBankMerge::Taken taken = merge.Take(i, kMergeWaitMs);
            for (CFindBankMerge::Event &event : taken.events) {
                for (CFindRow &row : event.rows) {
                    if (KeepRow(row))
                        AddResult(std::move(row));
                }
                if (event.failed)
                    Report(event.failure);
            }
            CheckStop();
            if (taken.ended && !taken.goOn)
                return true;
            if (taken.ended)
                break;
        }
    }
    return true;
}

void CFindThread::RunBank()
{
    bool goOn = false;
    // Whatever ends this run, the merging worker learns that the bank has
    // ended.
    const auto ended = qScopeGuard([&] { m_merge->End(m_mergeBank, goOn); });
    try {
        BeginRun();
        goOn = SearchBank(m_banks.first());
        Deliver(true);
    } catch (const CFindStopped &) {
        goOn = false;
    }
}

bool CFindThread::SearchBank(const CFindBank &bank)
{
    VdbDatabase db;
    VArchiviTable catalogue(&db);
    const long type = GetArchiveType();
    try {
        db.Open(bank.name, bank.flags);
        catalogue.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo,
                       QStringLiteral("Type=%1 OR (Type=%2 AND BancaDati<>0)").arg(VArchiviTable::typeFolder).arg(type));
    } catch (const VException &e) {
        Report(e.message());
        return false;
    }
    try {
        for (VdbBookmark bm = catalogue.VdbRecordset::GetFirst(); bm; bm = catalogue.GetNextInOrder(bm)) {
            VArchiviTable::Item_t *item = catalogue.Get(bm);
            // The path fills only the results' shown column.
            if (item && item->m_nType == type)
                SearchArchivio(db, catalogue.GetId(bm), VArchiviShownPath(catalogue.GetPath(item, 0, 0)), bank.bancaDati);
            CheckStop();
        }
    } catch (const VException &e) {
        Report(e.message());
        return GetErrors() == errorsNextBank;
    }
    return true;
}

void CFindThread::CheckStop()
{
    if (IsStopping())
        throw CFindStopped();
    Deliver(false);
}

void CFindThread::AddResult(CFindRow row)
{
    // A bank's worker leaves the index to the worker that merges.
    if (row.data < 0 && !m_merge)
        row.data = m_results;
    ++m_results;
    // A batch is made once, in its full size, not grown row by row.
    if (m_pending.isEmpty())
        m_pending.reserve(kBatchRows);
    m_pending.append(std::move(row));
    Deliver(false);
}

void CFindThread::Report(const QString &message)
{
    if (m_merge) {
        // After the rows met before it.
        Deliver(true);
        m_merge->Add(m_mergeBank, {{}, true, message});
        return;
    }
    emit Failed(message);
}

void CFindThread::Deliver(bool force)
{
    if (m_pending.isEmpty())
        return;
    if (!force && m_delivered && m_pending.size() < kBatchRows && m_lastDelivery.elapsed() < kBatchMs)
        return;
    m_delivered = true;
    m_lastDelivery.restart();
    if (m_merge)
        m_merge->Add(m_mergeBank, {std::exchange(m_pending, {}), false, {}});
    else
        emit RowsFound(std::exchange(m_pending, {}));
}
