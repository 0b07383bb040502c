#include "vtest.h"
#include "CQrzSharedPass.h"
#include <QtTest>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// When the second thread comes to the pass.
enum Joiner {
    Waiting,   // waits in Join before the pass starts
    Failing,   // as Waiting, and its first run throws halfway
    AfterEnd,  // only after the pass returned
};

} // namespace

class tst_SharedPass : public QObject {
    Q_OBJECT

private slots:
    void everyRecordDone_data()
    {
        QTest::addColumn<int>("joiner");
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("joined, many runs") << int(Waiting) << qsizetype(10000);
        QTest::newRow("joined, one short run") << int(Waiting) << qsizetype(5);
        QTest::newRow("joined, no records") << int(Waiting) << qsizetype(0);
        QTest::newRow("joined run throws") << int(Failing) << qsizetype(10000);
        QTest::newRow("joined after the end") << int(AfterEnd) << qsizetype(10000);
    }
    // Every record done by one thread or the other, each once but for the
    // run the second thread failed (done again by the owner); the second
    // thread takes part when it waits for the pass.
    void everyRecordDone()
    {
        QFETCH(int, joiner);
        QFETCH(qsizetype, count);
        CQrzSharedPass pass;
        std::vector<std::atomic<int>> times(static_cast<size_t>(count));
        std::atomic<int> joinedRuns{0};
        std::atomic<bool> thrown{false};
        std::atomic<bool> passEnded{false};
        const CQrzSharedPass::Work work = [&](qsizetype from, qsizetype to, int lane) {
            for (qsizetype i = from; i < to; ++i) {
                if (lane == 1 && joiner == Failing && i == from + (to - from) / 2 && !thrown.exchange(true))
                    throw std::runtime_error("no room");
                ++times[size_t(i)];
            }
            if (lane == 1)
                ++joinedRuns;
        };
        std::thread second([&] {
            if (joiner == AfterEnd) {
                while (!passEnded)
                    std::this_thread::yield();
            }
            pass.Join();
        });
        // The owner starts its runs only once the waiting thread took one.
        const auto first = [&] {
            if (joiner == AfterEnd || count == 0)
                return;
            while (joinedRuns == 0 && !thrown)
                std::this_thread::yield();
        };
        pass.Run(count, work, first);
        passEnded = true;
        pass.Close();
        second.join();

        for (qsizetype i = 0; i < count; ++i) {
            if (joiner == Failing)
                QVERIFY2(times[size_t(i)] >= 1, qPrintable(QString::number(i)));
            else
                QVERIFY2(times[size_t(i)] == 1, qPrintable(QString::number(i)));
        }
        if (joiner == Failing)
            QVERIFY(thrown);
        else if (joiner == Waiting && count > 0)
            QVERIFY(joinedRuns > 0);
        else
            QCOMPARE(joinedRuns.load(), 0);
    }

    // A thread waiting for a pass that never comes goes at Close.
    void closeWithoutPass()
    {
        CQrzSharedPass pass;
        std::atomic<bool> back{false};
        std::thread second([&] {
            pass.Join();
            back = true;
        });
        pass.Close();
        second.join();
        QVERIFY(back);
    }

    // An owner's run that throws lets the other thread go before the
    // error leaves the pass: nothing is left running on what it named.
    void ownerErrorWaitsForTheOther()
    {
        CQrzSharedPass pass;
        std::atomic<int> running{0};
        std::atomic<bool> joined{false};
        const CQrzSharedPass::Work work = [&](qsizetype from, qsizetype to, int lane) {
            ++running;
            if (lane == 1)
                joined = true;
            for (qsizetype i = from; i < to; ++i)
                std::this_thread::yield();
            --running;
        };
        std::thread second([&] { pass.Join(); });
        bool caught = false;
        try {
            pass.Run(100000, work, [&] {
                while (!joined)
                    std::this_thread::yield();
                throw std::runtime_error("no room");
            });
        } catch (const std::runtime_error &) {
            caught = true;
            QCOMPARE(running.load(), 0);
        }
        second.join();
        QVERIFY(caught);
    }
};

VTEST_CLASS(tst_SharedPass)
#include "tst_SharedPass.moc"
