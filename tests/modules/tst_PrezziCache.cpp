// The price list's table of prices read so far: whatever the order of the
// rows read, each key finds the row of highest id; keys asked for find an
// entry without a price until a row of theirs comes; rows of keys not asked
// for pass by where only asked keys are kept; a forgotten key counts as
// never read. Checked against a plain ordered map, over enough keys to make
// the table grow several times.
#include "vtest.h"

#include "VElencoPrezziCache.h"

#include <QTest>

#include <map>
#include <optional>
#include <utility>

namespace {

// One step: a row read (as (table, article, row id), kept always or only
// when asked for), a key asked for, or a key forgotten.
struct Step {
    enum Kind { riga, soloChiesta, chiedi, dimentica };
    Kind kind;
    long tipologia;
    long articolo;
    qint64 id = 0;
};
using Steps = QList<Step>;

// What a key holds: nothing, asked for without a price, or a row.
struct Atteso {
    bool chiesto = false;
    std::optional<qint64> row;
};

// `count` articles from `start`, in a scattered order, each in two tables.
Steps righe(int count, long start, qint64 firstId, Step::Kind kind = Step::riga)
{
    Steps steps;
    for (int i = 0; i < count; ++i) {
        const long a = start + (long(i) * 7919) % count;
        steps.append({kind, 0, a, firstId + 2 * i});
        steps.append({kind, 3, a, firstId + 2 * i + 1});
    }
    return steps;
}

QByteArray formatOf(qint64 id)
{
    // More formats than the table keeps in its short list.
    return "#.##0," + QByteArray(int(id % 40), '0');
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestPrezziCache : public QObject {
    Q_OBJECT
private slots:
    void findsWhatWasReadAndAskedFor_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::newRow("rows in order") << Steps{{Step::riga, 0, 1, 10}, {Step::riga, 2, 1, 11}, {Step::riga, 0, 2, 12}};
        QTest::newRow("repeated keys, higher id wins in any order")
                << Steps{{Step::riga, 1, 5, 3}, {Step::riga, 0, 1, 9}, {Step::riga, 1, 5, 8}, {Step::riga, 0, 1, 4}, {Step::riga, 1, 5, 2}};
        QTest::newRow("only asked keys take rows")
                << Steps{{Step::chiedi, 1, 7}, {Step::soloChiesta, 0, 7, 1}, {Step::soloChiesta, 1, 7, 2}, {Step::soloChiesta, 2, 7, 3},
                         {Step::chiedi, 3, 7}};
        QTest::newRow("asking for a key read does not lose its row")
                << Steps{{Step::riga, 2, 4, 5}, {Step::chiedi, 2, 4}, {Step::soloChiesta, 2, 4, 1}};
        QTest::newRow("forgotten keys count as never read, and are asked again")
                << Steps{{Step::chiedi, 0, 9}, {Step::riga, 1, 9, 4}, {Step::chiedi, 2, 9}, {Step::dimentica, 0, 9},
                         {Step::dimentica, 1, 9}, {Step::soloChiesta, 0, 9, 5}, {Step::chiedi, 1, 9}, {Step::soloChiesta, 1, 9, 2}};
        QTest::newRow("negative and zero ids") << Steps{{Step::riga, -1, 0, 1}, {Step::riga, 0, -5, 2}, {Step::chiedi, -3, -3}};
        Steps many = righe(3000, 100, 1000);                  // the table grows
        many += righe(500, 150, 1);                           // read again, lower ids
        many += righe(2000, 4000, 10, Step::chiedi);          // asked for
        many += righe(1000, 4500, 50000, Step::soloChiesta);  // half of them come
        many += righe(800, 9000, 70000, Step::soloChiesta);   // not asked: pass by
        for (long a = 4000; a < 4100; ++a)
            many.append({Step::dimentica, 3, a});
        QTest::newRow("thousands of keys") << many;
    }
    void findsWhatWasReadAndAskedFor()
    {
        QFETCH(Steps, steps);
        VElencoPrezziCache cache;
        std::map<std::pair<long, long>, Atteso> expected;
        for (const Step &s : steps) {
            const std::pair<long, long> key(s.tipologia, s.articolo);
            switch (s.kind) {
            case Step::riga:
            case Step::soloChiesta: {
                // The price tells which row was kept.
                cache.Add(s.tipologia, s.articolo, s.id, double(s.id), formatOf(s.id), s.kind == Step::soloChiesta);
                const auto it = expected.find(key);
                if (s.kind == Step::soloChiesta && it == expected.end())
                    break;
                Atteso &a = expected[key];
                if (!a.row || *a.row < s.id)
                    a.row = s.id;
                break;
            }
            case Step::chiedi: {
                const bool held = expected.count(key) != 0;
                QCOMPARE(cache.Chiedi(s.tipologia, s.articolo), !held);
                if (!held)
                    expected[key].chiesto = true;
                break;
            }
            case Step::dimentica:
                cache.Dimentica(s.tipologia, s.articolo);
                expected.erase(key);
                break;
            }
        }
        std::map<std::pair<long, long>, bool> probes;
        for (const Step &s : steps) {
            probes[{s.tipologia, s.articolo}] = true;
            probes[{s.tipologia + 1, s.articolo}] = true; // a table never read
            probes[{s.tipologia, s.articolo + 100000}] = true;
        }
        for (const auto &[key, unused] : probes) {
            const auto it = expected.find(key);
            const VElencoPrezziCache::Entry *e = cache.Find(key.first, key.second);
            QCOMPARE(e != nullptr, it != expected.end());
            if (!e)
                continue;
            QCOMPARE(e->tipologia, key.first);
            QCOMPARE(e->articolo, key.second);
            QCOMPARE(e->HasPrezzo(), it->second.row.has_value());
            if (!e->HasPrezzo())
                continue;
            QCOMPARE(e->row, *it->second.row);
            QCOMPARE(e->prezzo, double(*it->second.row));
            QCOMPARE(cache.Formato(*e), QString::fromLatin1(formatOf(*it->second.row)));
        }
        cache.clear();
        QCOMPARE(cache.size(), 0);
        QVERIFY(!cache.Find(steps.first().tipologia, steps.first().articolo));
    }
};

VTEST_CLASS(TestPrezziCache)

#include "tst_PrezziCache.moc"
