#include "vtest.h"

#include "CThreadRoom.h"

#include "VTestAddressLimit.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <vector>

#include <sys/mman.h>

namespace {

// Takes the address space left but less than a megabyte: no thread's stack
// finds room after it, small allocations still do.
void FillAddressSpace()
{
    for (size_t piece = size_t(64) << 20; piece >= size_t(1) << 20; piece /= 2) {
        while (::mmap(nullptr, piece, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) != MAP_FAILED) {
        }
    }
}

// Hands `count` pieces of work to Qt's global pool, as the raster painting
// hands it the parts of a fill, and waits for them a while: what ran.
QByteArray RunOnThePool(int count)
{
    auto done = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i)
        QThreadPool::globalInstance()->start([done] { done->release(); });
    return done->tryAcquire(count, 10000) ? "all ran" : "some were lost";
}

} // namespace

// Threads that the program waits for can start: the painting pool's
// threads are made at start and kept, so that work handed to the pool runs
// when no new thread could start any more (it waited for good for a thread
// that never started); with no room for any thread at all, none is made
// and the program is told so at once.
class tst_CThreadRoom : public QObject {
    Q_OBJECT
private slots:
    void poolRunsWithNoRoomLeftForThreads()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        const VTestChildResult child = VTestWithAddressLimit(qint64(64) << 20, [] {
            const int made = CThreadRoom::KeepPaintingThreads();
            if (made < 1)
                return QByteArray("no thread kept");
            FillAddressSpace();
            if (CThreadRoom::CanStart(CThreadRoom::kPaintingStackBytes))
                return QByteArray("a thread still starts");
            // Kept for good: the pool's threads ended after a while idle,
            // and the next paint needed new ones.
            const bool forGood = QThreadPool::globalInstance()->expiryTimeout() < 0;
            return RunOnThePool(256) + (forGood ? ", kept for good" : ", kept a while");
        });
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.said, QByteArray("all ran, kept for good"));
    }

    void noThreadWhereNoneCanStart()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        const VTestChildResult child = VTestWithAddressLimit(qint64(64) << 20, [] {
            FillAddressSpace();
            const bool starts = CThreadRoom::CanStart(CThreadRoom::kPaintingStackBytes);
            return QByteArray(starts ? "a thread starts" : "none starts") + ", "
                + QByteArray::number(CThreadRoom::KeepPaintingThreads()) + " kept";
        });
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.said, QByteArray("none starts, 0 kept"));
    }
};
VTEST_CLASS(tst_CThreadRoom)
#include "tst_CThreadRoom.moc"
