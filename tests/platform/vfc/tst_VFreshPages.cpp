#include "vtest.h"
#include "VFreshPages.h"
#include <QtTest>
#include <vector>

// Backing pages ahead of the writes never changes a byte already written,
// wherever the bytes start and end within a block, nor the bytes of the
// block's neighbours on the same pages.
class tst_VFreshPages : public QObject {
    Q_OBJECT
private slots:
    void bytesStayAsWritten_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("bytes");
        QTest::newRow("nothing") << 100 << 0;
        QTest::newRow("within one page") << 5 << 100;
        QTest::newRow("across pages, unaligned both ends") << 4000 << 70001;
        QTest::newRow("to the block's end") << 1 << 300 * 1024 - 1;
    }
    void bytesStayAsWritten()
    {
        QFETCH(int, from);
        QFETCH(int, bytes);
        std::vector<char> block(300 * 1024);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = char(i * 7 + 1);
        const std::vector<char> written = block;
        VFreshPages::Populate(block.data() + from, size_t(bytes));
        QVERIFY(block == written);
    }

    // A block filled a little at a time, moved to a larger one half way and
    // emptied and filled again, keeps what was written to it.
    void blockFilledAheadKeepsItsBytes()
    {
        VFreshPages ahead;
        std::vector<char> block;
        block.reserve(100 * 1024);
        std::vector<char> expected;
        for (int round = 0; round < 2; ++round) {
            block.clear();
            expected.clear();
            for (int i = 0; i < 50000; ++i) {
                const char bytes[3] = {char(i), char(i >> 8), char(round)};
                if (block.size() + 3 > block.capacity())
                    block.reserve(2 * block.capacity()); // another block
                ahead.Ahead(block.data(), block.size(), block.capacity(), 3);
                block.insert(block.end(), bytes, bytes + 3);
                expected.insert(expected.end(), bytes, bytes + 3);
            }
            QVERIFY(block == expected);
        }
    }
};
VTEST_CLASS(tst_VFreshPages)
#include "tst_VFreshPages.moc"
