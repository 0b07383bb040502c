#include "CFindThread.h"

#include "VArchiviTable.h"

#include "VException.h"
#include "VdbDatabase.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>

namespace {

// Thrown by a stop check that finds a stop request; never leaves the run.
struct CFindStopped {
};

// Rows are delivered at once when they are the first, then in batches, so
// that the interface thread is not flooded with one event per row.
constexpr int kBatchRows = 500;
constexpr qint64 kBatchMs = 40;

QMutex g_liveMutex;
QSet<CFindThread *> g_live;

} // namespace

CFindThread::CFindThread(QList<CFindBank> banks)
    : m_banks(std::move(banks))
{
    QMutexLocker lock(&g_liveMutex);
    g_live.insert(this);
}

CFindThread::~CFindThread()
{
    // The run must have left before the members it uses go: VThread's own
    // destructor comes too late for that.
    StopAndWait();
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
    try {
        BeginRun();
        for (const CFindBank &bank : std::as_const(m_banks)) {
            if (bank.name.isEmpty())
                continue; // a bank without database is skipped
            if (!SearchBank(bank))
                break;
        }
        Deliver(true);
    } catch (const CFindStopped &) {
        // Stopped: the page has already gone back to rest.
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
            if (item && item->m_nType == type)
                SearchArchivio(db, catalogue.GetId(bm), catalogue.GetPath(item, 0, 0), bank.bancaDati);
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
    if (row.data < 0)
        row.data = m_results;
    ++m_results;
    m_pending.append(std::move(row));
    Deliver(false);
}

void CFindThread::Report(const QString &message)
{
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
    emit RowsFound(std::exchange(m_pending, {}));
}
