#include "vtest.h"
#include "VLargePages.h"
#include <QtTest>
#include <cstdint>
#include <vector>

// Blocks from the allocator hold what is written to them, whatever their
// size; those of half a large page or more start on a large page's bound,
// so that the system can back them with whole large pages.
class tst_VLargePages : public QObject {
    Q_OBJECT
private slots:
    void blocksHoldTheirBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("onLargePage");
        const qint64 half = qint64(VLargePages::kSize / 2);
        QTest::newRow("nothing") << qint64(0) << false;
        QTest::newRow("a few bytes") << qint64(24) << false;
        QTest::newRow("just under half a large page") << half - 8 << false;
        QTest::newRow("half a large page") << half << true;
        QTest::newRow("several large pages and a piece") << 5 * half + 40 << true;
    }
    void blocksHoldTheirBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, onLargePage);
        VLargePages::Allocator<quint64> allocator;
        const size_t n = size_t(bytes) / sizeof(quint64);
        quint64 *block = allocator.allocate(n);
        QVERIFY(block);
        if (onLargePage)
            QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % VLargePages::kSize, std::uintptr_t(0));
        for (size_t i = 0; i < n; ++i)
            block[i] = i * 0x9E3779B97F4A7C15ULL;
        bool same = true;
        for (size_t i = 0; i < n && same; ++i)
            same = block[i] == i * 0x9E3779B97F4A7C15ULL;
        allocator.deallocate(block, n);
        QVERIFY(same);
    }

    // A list that grows from a few bytes to megabytes, moving from the heap
    // onto large pages on the way, keeps every item.
    void growingListKeepsItsItems()
    {
        std::vector<qint64, VLargePages::Allocator<qint64>> list;
        for (qint64 i = 0; i < 600000; ++i)
            list.push_back(i * 3 - 7);
        bool same = true;
        for (qint64 i = 0; i < 600000 && same; ++i)
            same = list[size_t(i)] == i * 3 - 7;
        QVERIFY(same);
    }

    void impossibleSizeThrows()
    {
        VLargePages::Allocator<quint64> allocator;
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, allocator.allocate(size_t(-1) / 4));
    }
};
VTEST_CLASS(tst_VLargePages)
#include "tst_VLargePages.moc"
