/*
 * Exercises CQrzArtAssignedParamsMap, which records for an article which parameter names a
 * record's rows use and which elements use them. Small cases check key text, name matching,
 * removal and the separation of articles. A seeded random run then feeds the same updates to the
 * map and to ReferenceMap, a slow restatement in nested maps, and contentOf turns the map into
 * that form so the two can be compared with ==. The update calls here pass a row that is also in
 * the record's artInfos, because the reference decides use from the record's rows and takes only
 * the article's identity from the row passed.
 */
#include "vtest.h"
#include "CQrzArtAssignedParamsMap.h"
#include <QtTest>

#include <QMap>
#include <QRandomGenerator>

using Elem = CQrzElemInfo;

namespace {

// The record has no rows yet; a test must fill artInfos before an update can find a name in use.
// The value 2.5 is the same for all names, so tests built on this cannot tell whose value was
// stored.
Elem element(const char *key, const char *number, std::initializer_list<const char *> names)
{
    Elem e;
    e.elemKey = QString::fromUtf8(key);
    e.elemNumber = QString::fromUtf8(number);
    for (const char *n : names) {
        Elem::CQrzParamInfo p;
        p.name = QString::fromUtf8(n);
        p.value = 2.5;
        e.params.append(p);
    }
    return e;
}

Elem::CQrzArtInfo row(quint8 bank, qint32 archive, qint32 article, const char *formula, const char *length = "")
{
    Elem::CQrzArtInfo a;
    a.bancaDati = bank;
    a.idArchivio = archive;
    a.idArticolo = article;
    a.formula = QString::fromUtf8(formula);
    a.lunghezza = QString::fromUtf8(length);
    return a;
}

// The map as plain nested maps, each step as the algorithm states it: what
// the flat lists of the map must hold after any sequence of updates.
class ReferenceMap {
public:
    // One value is shared by the elements using the name, so the last update that found it in use
    // decides it. The defaulted comparison is what lets whole nested maps be compared with ==.
    struct Param {
        double value = 0;
        QMap<QString, int> elements; // id text -> numeric id
        friend bool operator==(const Param &, const Param &) = default;
    };
    using Entry = QMap<QString, Param>;

    // Goes through the names of the record, not those of the entry: a name the record does not
    // list is left alone, even if this element is still noted under it. The work is done on a
    // copy, which is stored at the end if anything counted as a change.
    void Update(const Elem &record, const Elem::CQrzArtInfo &row)
    {
        const QString key = CQrzArtAssignedParamsMap::MakeKey(row.bancaDati, row.idArchivio, row.idArticolo);
        // Taken before any name is handled, so a name added during this same update does not make
        // the entry count as already there.
        const bool existed = m_entries.contains(key);
        Entry entry = m_entries.value(key);
        bool changed = false;
        for (const Elem::CQrzParamInfo &p : record.params) {
            if (Uses(record, row, p.name)) {
                Param &param = entry[p.name];
                param.value = p.value;
                param.elements.insert(record.elemKey, record.elemNumber.toInt());
                // For an article without an entry, unused names do nothing. That is why a row with
                // formula "12" and length "3" leaves no entry behind for the name "Lunghezza".
                changed = true;
            } else if (existed) {
                // Takes away this element alone. With A and B under "Lunghezza", removing A leaves
                // B and the parameter; removing B then drops the parameter.
                if (auto it = entry.find(p.name); it != entry.end()) {
                    it->elements.remove(record.elemKey);
                    if (it->elements.isEmpty())
                        entry.erase(it);
                }
                // Set even if the name was not in the entry. Storing the unchanged copy again
                // makes no difference, since the key is already present.
                changed = true;
            }
        }
        // An entry that loses its last parameter is stored empty, not removed, so a key once
        // present stays present.
        if (changed)
            m_entries.insert(key, entry);
    }
    const QMap<QString, Entry> &Entries() const { return m_entries; }

private:
    // Looks through all the record's rows of the article, not just the row being updated. If an
    // article stands twice in a record and one row drops a name, the other row can still keep it
    // in use.
    static bool Uses(const Elem &record, const Elem::CQrzArtInfo &of, const QString &name)
    {
        for (const Elem::CQrzArtInfo &row : record.artInfos) {
            if (row.bancaDati != of.bancaDati || row.idArchivio != of.idArchivio || row.idArticolo != of.idArticolo)
                continue;
            // These five texts count as use; the quantity format is not searched.
            for (const QString &text : {row.formula.toString(), row.partiUguali.toString(), row.lunghezza.toString(),
                                        row.larghezza.toString(), row.altezza.toString()}) {
                // A plain substring test: "Area" is found inside "Area netta", "altezza" does not
                // match "Altezza", and an empty name is found in any text, even an empty one.
                if (text.contains(name, Qt::CaseSensitive))
                    return true;
            }
        }
        return false;
    }

    QMap<QString, Entry> m_entries;
};

// Everything the map holds, as the reference's nested maps.
QMap<QString, ReferenceMap::Entry> contentOf(const CQrzArtAssignedParamsMap &map, const QStringList &keys)
{
    // The caller supplies the keys to look up, so an entry under a key outside that list would go
    // unnoticed.
    QMap<QString, ReferenceMap::Entry> content;
    for (const QString &key : keys) {
        const CQrzArtAssignedParams *entry = map.Lookup(key);
        if (!entry)
            continue;
        // Creates the key before looking at parameters, so an entry with none left still appears
        // and matches the empty one the reference keeps.
        ReferenceMap::Entry &out = content[key];
        for (const CQrzAssignedParam &param : entry->GetParams()) {
            ReferenceMap::Param &p = out[param.GetParam().name];
            p.value = param.GetParam().value;
            // A use holds a reference to the element's text, not the text itself; GetElementText
            // resolves it so that both sides are keyed by the same id text.
            for (const CQrzAssignedParam::Use &use : param.GetElements())
                p.elements.insert(map.GetElementText(use.element), use.id);
        }
    }
    return content;
}

} // namespace

class TestAssignedParams : public QObject {
    Q_OBJECT
private slots:
    void keyText()
    {
        QCOMPARE(CQrzArtAssignedParamsMap::MakeKey(1, 12, 345), QStringLiteral("1-12-345"));
        // A negative archive number keeps its sign, which puts two dashes in a row.
        QCOMPARE(CQrzArtAssignedParamsMap::MakeKey(255, -1, 0), QStringLiteral("255--1-0"));
    }

    // Which names of the element's list the rows of the article record.
    void recordsTheNamesTheRowsUse_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("recorded");
        QTest::newRow("formula doubles one") << "\"Lunghezza\"*2" << "" << QStringList{"Lunghezza", "Larghezza"} << QStringList{"Lunghezza"};
        QTest::newRow("part of a longer name") << "" << "\"Area netta\"" << QStringList{"Area", "Volume"} << QStringList{"Area"};
        QTest::newRow("case counts") << "\"altezza\"" << "" << QStringList{"Altezza", "altezza"} << QStringList{"altezza"};
        QTest::newRow("none") << "12" << "3" << QStringList{"Lunghezza"} << QStringList{};
        QTest::newRow("text exactly the name") << "" << "Area" << QStringList{"Area", "Lunghezza"} << QStringList{"Area"};
        QTest::newRow("texts shorter than every name") << "L" << "2" << QStringList{"Lu", "Area"} << QStringList{};
        QTest::newRow("an empty name is in every text") << "" << "" << QStringList{"", "Area"} << QStringList{""};
    }
    void recordsTheNamesTheRowsUse()
    {
        QFETCH(QString, formula);
        QFETCH(QString, length);
        QFETCH(QStringList, names);
        QFETCH(QStringList, recorded);
        Elem e = element("E1", "101", {});
        for (const QString &n : names) {
            Elem::CQrzParamInfo p;
            p.name = n;
            e.params.append(p);
        }
        // The same row goes into the record and into the update call, so the record's own texts
        // are the ones under test.
        const Elem::CQrzArtInfo r = row(1, 12, 345, formula.toUtf8().constData(), length.toUtf8().constData());
        e.artInfos.append(r);
        CQrzArtAssignedParamsMap map;
        map.UpdateArtParams(e, r);
        for (const QString &n : names)
            QCOMPARE(map.IsParamAssigned(1, 12, 345, n), recorded.contains(n));
        const CQrzArtAssignedParams *entry = map.Lookup(QStringLiteral("1-12-345"));
        // No entry may be made for an article when none of the names is used.
        QCOMPARE(entry != nullptr, !recorded.isEmpty());
        if (entry) {
            const CQrzAssignedParam *param = entry->FindParam(recorded.first());
            QVERIFY(param);
            QCOMPARE(param->GetElements().size(), 1);
            QCOMPARE(map.GetElementText(param->GetElements().first().element), QStringLiteral("E1"));
            QCOMPARE(param->GetElements().first().id, 101);
        }
    }

    // Two elements share a parameter of an article; one stops using it.
    void removingOneElementKeepsTheOther()
    {
        const Elem::CQrzArtInfo used = row(1, 12, 345, "\"Lunghezza\"*2");
        Elem a = element("A", "1", {"Lunghezza"});
        Elem b = element("B", "2", {"Lunghezza"});
        a.artInfos = {used};
        b.artInfos = {used};
        CQrzArtAssignedParamsMap map;
        map.UpdateArtParams(a, used);
        map.UpdateArtParams(b, used);
        // The record's row is replaced before the update, so the call sees a record that no longer
        // names "Lunghezza".
        a.artInfos = {row(1, 12, 345, "4")};
        map.UpdateArtParams(a, a.artInfos.first());
        QVERIFY(map.IsParamAssigned(1, 12, 345, QStringLiteral("Lunghezza")));
        const CQrzAssignedParam *param = map.Lookup(QStringLiteral("1-12-345"))->FindParam(QStringLiteral("Lunghezza"));
        QVERIFY(param);
        QCOMPARE(param->GetElements().size(), 1);
        QCOMPARE(map.GetElementText(param->GetElements().first().element), QStringLiteral("B"));
        b.artInfos = {row(1, 12, 345, "4")};
        map.UpdateArtParams(b, b.artInfos.first());
        QVERIFY(!map.IsParamAssigned(1, 12, 345, QStringLiteral("Lunghezza")));
        // The entry stays, with no parameter left.
        QVERIFY(map.Lookup(QStringLiteral("1-12-345"))->GetParams().isEmpty());
    }

    // Records loaded and then edited in any order, rows of one article
    // twice in a record, numbers changed, a type without a number, names
    // differing in case, an empty name: after every step the map holds what
    // the plain algorithm holds, element by element.
    void holdsWhatThePlainAlgorithmHolds_data()
    {
        // Fixed seeds make a failing run repeat exactly.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("loadFirst");
        QTest::newRow("load, then edits") << 1u << 300 << true;
        QTest::newRow("edits only") << 2u << 300 << false;
        QTest::newRow("long run") << 3u << 2000 << true;
        QTest::newRow("another run") << 4u << 2000 << false;
    }
    void holdsWhatThePlainAlgorithmHolds()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QFETCH(bool, loadFirst);
        QRandomGenerator random(seed);
        // Chosen to collide: two differ only in case, "Area" is part of "Area netta", and the
        // empty name is in use wherever the record has a row for the article.
        const QStringList names{"Lunghezza", "lunghezza", "Altezza", "Area", "Area netta", ""};
        const QStringList texts{"", "2", "\"Lunghezza\"*2", "\"Area netta\"", "\"altezza\"+\"Altezza\"", "Lunghezza"};
        const auto pick = [&](const QStringList &from) { return from.at(int(random.bounded(quint32(from.size())))); };
        // Three articles, one of them in two banks.
        const QList<std::array<int, 3>> articles{{1, 12, 345}, {2, 12, 345}, {1, 13, 7}};
        QStringList keys;
        for (const auto &a : articles)
            keys << CQrzArtAssignedParamsMap::MakeKey(quint8(a[0]), a[1], a[2]);

        QList<Elem> records;
        for (int i = 0; i < 12; ++i) {
            Elem e;
            // The last record stands for a type: its number is empty, which the reference turns
            // into id 0.
            e.elemKey = i == 11 ? QStringLiteral("T1") : QStringLiteral("E%1").arg(i);
            e.elemNumber = i == 11 ? QString() : QString::number(100 + i);
            for (int n = 0; n < names.size(); ++n) {
                // Leaves out a name about one time in three, so records list different names for
                // the same article.
                if (random.bounded(3u) != 0) {
                    Elem::CQrzParamInfo p;
                    p.name = names.at(n);
                    // Differs by element for a given name, which shows whose update came last:
                    // "Altezza" (n = 2) has 2.5 from element 5 and 2.7 from element 7.
                    p.value = n + i / 10.0;
                    e.params.append(p);
                }
            }
            // Articles are drawn with repetition, so a record may hold two or three rows of the
            // same one.
            for (int r = 0; r < 3; ++r) {
                const auto &a = articles.at(int(random.bounded(quint32(articles.size()))));
                e.artInfos.append(row(quint8(a[0]), a[1], a[2], qPrintable(pick(texts)), qPrintable(pick(texts))));
            }
            records.append(e);
        }

        CQrzArtAssignedParamsMap map;
        ReferenceMap reference;
        const auto update = [&](const Elem &e, const Elem::CQrzArtInfo &r) {
            map.UpdateArtParams(e, r);
            reference.Update(e, r);
        };
        if (loadFirst) {
            for (const Elem &e : std::as_const(records)) {
                for (const Elem::CQrzArtInfo &r : e.artInfos)
                    update(e, r);
            }
            QCOMPARE(contentOf(map, keys), reference.Entries());
        }
        for (int step = 0; step < steps; ++step) {
            // References into the stored records, so edits add up from step to step and the row
            // passed on is the one inside the record.
            Elem &e = records[int(random.bounded(quint32(records.size())))];
            Elem::CQrzArtInfo &r = e.artInfos[int(random.bounded(quint32(e.artInfos.size())))];
            switch (random.bounded(4u)) {
            case 0: r.formula = pick(texts); break;
            case 1: r.lunghezza = pick(texts); break;
            case 2:
                if (!e.elemNumber.isEmpty())
                    e.elemNumber = QString::number(random.bounded(1000u));
                break;
            // Nothing is edited here, so updating with an unchanged record is covered too.
            default: break;
            }
            update(e, r);
            QCOMPARE(contentOf(map, keys), reference.Entries());
            for (const QString &key : keys) {
                // Splitting works because these archive and article numbers are not negative:
                // "1-12-345" gives 1, 12 and 345, while "255--1-0" would give four parts.
                const QStringList parts = key.split(u'-');
                for (const QString &n : names) {
                    const ReferenceMap::Entry entry = reference.Entries().value(key);
                    QCOMPARE(map.IsParamAssigned(quint8(parts[0].toUInt()), parts[1].toInt(), parts[2].toInt(), n), entry.contains(n));
                }
                // Tells an entry with no parameters left from one that was never made, which
                // IsParamAssigned cannot show.
                QCOMPARE(map.Lookup(key) != nullptr, reference.Entries().contains(key));
            }
        }
    }

    // The same article number in another bank or archive is another entry;
    // only rows of the entry's own article count.
    void articlesOfOtherBanksAreApart()
    {
        Elem e = element("E", "7", {"Lunghezza"});
        e.artInfos = {row(1, 12, 345, "\"Lunghezza\""), row(2, 12, 345, "3"), row(1, 13, 345, "3")};
        CQrzArtAssignedParamsMap map;
        for (const Elem::CQrzArtInfo &r : e.artInfos)
            map.UpdateArtParams(e, r);
        QVERIFY(map.IsParamAssigned(1, 12, 345, QStringLiteral("Lunghezza")));
        QVERIFY(!map.IsParamAssigned(2, 12, 345, QStringLiteral("Lunghezza")));
        QVERIFY(!map.IsParamAssigned(1, 13, 345, QStringLiteral("Lunghezza")));
        // The rows with formula "3" use no name, so their articles get no entry and one remains.
        QCOMPARE(map.Count(), 1);
    }
};

VTEST_CLASS(TestAssignedParams)
#include "tst_AssignedParams.moc"
