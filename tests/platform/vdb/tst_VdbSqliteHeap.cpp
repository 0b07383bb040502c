#include "vtest.h"
#include "VdbTestUtil.h"
#include "VdbSqliteHeap.h"
#include "VTestAddressLimit.h"
#include <QtTest>
#include <sys/mman.h>
#include <cstdint>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

// The heap that serves the engine's page blocks: it hands out each slot to
// one owner at a time, keeps what is written in it, serves only the sizes it
// was made for and says so when its stretch is used up; and under the engine
// a bank larger than a connection's cache reads back what was written.
class tst_VdbSqliteHeap : public QObject {
    Q_OBJECT
    static constexpr size_t kLeast = 4096;
    static constexpr size_t kSlot = 4096 + 208; // whole 16 bytes, as slots are

private slots:
    void servesItsSizesOnly_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("served");
        QTest::newRow("nothing") << qint64(0) << false;
        QTest::newRow("a page's bytes alone") << qint64(kLeast) << false;
        QTest::newRow("a page and one byte") << qint64(kLeast + 1) << true;
        QTest::newRow("a whole slot") << qint64(kSlot) << true;
        QTest::newRow("a slot and one byte") << qint64(kSlot + 1) << false;
        QTest::newRow("two pages") << qint64(2 * kLeast) << false;
    }
    void servesItsSizesOnly()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, served);
        VdbSqliteHeap heap(size_t(4) << 20, kLeast, kSlot);
        void *block = heap.Allocate(size_t(bytes));
        QCOMPARE(block != nullptr, served);
        QCOMPARE(heap.Owns(block), served);
        if (block) {
            QCOMPARE(heap.Slot(), kSlot);
            QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % 16, std::uintptr_t(0));
            heap.Free(block);
        }
    }

    // Every slot of a full stretch holds its own bytes; once it is used up
    // the heap says so, and a slot freed then is handed out again.
    void slotsKeepTheirBytesUntilTheStretchIsUsedUp()
    {
        VdbSqliteHeap heap(size_t(2) << 20, kLeast, kSlot);
        std::vector<unsigned char *> blocks;
        while (void *block = heap.Allocate(kSlot)) {
            std::memset(block, int(blocks.size() % 251), kSlot);
            blocks.push_back(static_cast<unsigned char *>(block));
        }
        QCOMPARE(blocks.size(), (size_t(2) << 20) / heap.Slot());
        for (size_t i = 0; i < blocks.size(); ++i) {
            const unsigned char expected = static_cast<unsigned char>(i % 251);
            if (blocks[i][0] != expected || blocks[i][kSlot - 1] != expected)
                QFAIL(qPrintable(QStringLiteral("slot %1 was overwritten").arg(i)));
        }
        heap.Free(blocks[7]);
        QCOMPARE(heap.Allocate(kSlot), static_cast<void *>(blocks[7]));
        QVERIFY(!heap.Allocate(kSlot));
    }

    // Threads that take and give back slots at once never share one.
    void threadsNeverShareASlot()
    {
        VdbSqliteHeap heap(size_t(8) << 20, kLeast, kSlot);
        std::atomic<int> clashes{0};
        auto work = [&heap, &clashes](unsigned char mark) {
            std::vector<unsigned char *> held;
            for (int round = 0; round < 2000; ++round) {
                for (int i = 0; i < 16; ++i) {
                    auto *block = static_cast<unsigned char *>(heap.Allocate(kSlot));
                    if (!block)
                        break;
                    std::memset(block, mark, kSlot);
                    held.push_back(block);
                }
                for (unsigned char *block : held) {
                    if (block[0] != mark || block[kSlot - 1] != mark)
                        ++clashes;
                    heap.Free(block);
                }
                held.clear();
            }
        };
        std::thread one(work, 1), two(work, 2), three(work, 3);
        one.join();
        two.join();
        three.join();
        QCOMPARE(clashes.load(), 0);
    }

    // Under a limit of the address space (ulimit -v) the heap takes a small
    // share of it: half a gigabyte of it is still to be had after Install.
    // Run before any case here installs the heap in this process.
    void stretchLeavesRoomUnderALimit()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        constexpr size_t kWanted = size_t(512) << 20;
        const VTestChildResult child = VTestWithAddressLimit(qint64(768) << 20, [] {
            if (!VdbSqliteHeap::Install())
                return QByteArray("not installed");
            void *block = ::mmap(nullptr, kWanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (block == MAP_FAILED)
                return QByteArray("no room left");
            ::munmap(block, kWanted);
            return QByteArray("room left");
        });
        QCOMPARE(child.said, QByteArray("room left"));
        QCOMPARE(child.exitCode, 0);
    }

    // Under the engine: a bank several times a connection's cache, written,
    // changed and read back in full, on two connections in turn.
    void bankLargerThanTheCacheReadsBack()
    {
        QVERIFY(VdbSqliteHeap::Install());
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        VdbDatabase db;
        db.Create(path);
        db.Execute(QStringLiteral("CREATE TABLE [B] ([Id] INTEGER PRIMARY KEY, [T] TEXT, [N] INTEGER)"));
        db.Execute(QStringLiteral("CREATE INDEX [B_N] ON [B] ([N])"));
        const int rows = 40000;
        db.Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < rows; ++i)
            db.Execute(QStringLiteral("INSERT INTO [B] ([Id],[T],[N]) VALUES (?,?,?)"),
                       {i, QString(QChar(u'a' + i % 26)).repeated(150 + i % 50), i % 97});
        db.Execute(QStringLiteral("COMMIT"));
        db.Execute(QStringLiteral("UPDATE [B] SET [N]=[N]+1000 WHERE [Id] % 3 = 0"));
        VdbDatabase other;
        other.Open(path);
        QSqlQuery sums = other.Query(QStringLiteral("SELECT COUNT(*), SUM([N]), SUM(LENGTH([T])) FROM [B]"));
        QVERIFY(sums.next());
        qint64 n = 0, length = 0;
        for (int i = 0; i < rows; ++i) {
            n += i % 97 + (i % 3 == 0 ? 1000 : 0);
            length += 150 + i % 50;
        }
        QCOMPARE(sums.value(0).toInt(), rows);
        QCOMPARE(sums.value(1).toLongLong(), n);
        QCOMPARE(sums.value(2).toLongLong(), length);
        QSqlQuery check = other.Query(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }
};
VTEST_CLASS(tst_VdbSqliteHeap)
#include "tst_VdbSqliteHeap.moc"
