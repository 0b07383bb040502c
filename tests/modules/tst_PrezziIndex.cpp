// The price list's flat index of prices read so far: whatever the order and
// grouping of the rows read, each key finds the row of highest id, and keys
// never read find nothing. Checked against a plain ordered map.
#include "vtest.h"

#include "VElencoPrezziIndex.h"

#include <QTest>

#include <map>
#include <utility>

namespace {

// One read: the rows of one batch, as (article, table, row id).
struct Row {
    long articolo;
    long tipologia;
    qint64 id;
};
using Batch = QList<Row>;
using Reads = QList<Batch>;

// Reads of `count` single articles, each with prices in two tables, in a
// scattered order so that later ones fall between earlier ones.
Reads singles(int count, long start, qint64 firstId)
{
    Reads reads;
    for (int i = 0; i < count; ++i) {
        const long a = start + (long(i) * 7919) % count;
        reads.append({{a, 0, firstId + 2 * i}, {a, 3, firstId + 2 * i + 1}});
    }
    return reads;
}

} // namespace

Q_DECLARE_METATYPE(Reads)

class TestPrezziIndex : public QObject {
    Q_OBJECT
private slots:
    void findsTheRowOfHighestId_data()
    {
        QTest::addColumn<Reads>("reads");
        QTest::newRow("one batch in order") << Reads{{{1, 0, 10}, {1, 2, 11}, {2, 0, 12}, {5, 1, 13}}};
        QTest::newRow("batch out of order, repeated keys")
                << Reads{{{5, 1, 3}, {1, 0, 9}, {5, 1, 8}, {1, 0, 4}, {2, 2, 1}, {5, 1, 2}}};
        QTest::newRow("chunks following each other") << Reads{{{1, 0, 1}, {2, 0, 2}}, {{3, 0, 3}, {4, 1, 4}}};
        QTest::newRow("chunk between earlier rows") << Reads{{{1, 0, 1}, {9, 0, 2}}, {{5, 0, 3}, {9, 0, 1}, {1, 0, 7}}};
        Reads many = singles(700, 100, 1000); // more than the side array holds
        many.append({{50, 0, 5}, {400, 3, 1}, {400, 3, 99999}, {2000, 1, 6}});
        many += singles(300, 150, 1);         // keys read again, of lower ids
        QTest::newRow("single reads, a batch, reads again") << many;
        QTest::newRow("same key read again, lower then higher id")
                << Reads{{{4, 0, 20}}, {{4, 0, 10}}, {{4, 0, 30}}, {{4, 1, 5}}};
    }
    void findsTheRowOfHighestId()
    {
        QFETCH(Reads, reads);
        VElencoPrezziIndex index;
        std::map<std::pair<long, long>, qint64> expected;
        for (const Batch &batch : reads) {
            for (const Row &r : batch) {
                // The price tells which row was kept.
                index.Add({r.articolo, r.tipologia, r.id, double(r.id), QString::number(r.id)});
                qint64 &best = expected.try_emplace({r.articolo, r.tipologia}, -1).first->second;
                best = std::max(best, r.id);
            }
            index.Commit();
        }
        QCOMPARE(index.size(), qsizetype(expected.size()));
        long maxArticolo = 0;
        for (const auto &[k, id] : expected)
            maxArticolo = std::max(maxArticolo, k.first);
        for (long a = 0; a <= maxArticolo + 1; ++a) {
            for (long t = 0; t <= 4; ++t) {
                const auto it = expected.find({a, t});
                const VElencoPrezziIndex::Entry *e = index.Find(t, a);
                QCOMPARE(e != nullptr, it != expected.end());
                if (!e)
                    continue;
                QCOMPARE(e->articolo, a);
                QCOMPARE(e->tipologia, t);
                QCOMPARE(e->row, it->second);
                QCOMPARE(e->prezzo, double(it->second));
                QCOMPARE(e->formato, QString::number(it->second));
            }
        }
        index.clear();
        QCOMPARE(index.size(), 0);
        QVERIFY(!index.Find(reads.first().first().tipologia, reads.first().first().articolo));
    }
};

VTEST_CLASS(TestPrezziIndex)

#include "tst_PrezziIndex.moc"
