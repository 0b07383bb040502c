#include "vtest.h"
#include "CQrzArtAssignedParamsMap.h"
#include <QtTest>

using Elem = CQrzElemInfo;

namespace {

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

} // namespace

class TestAssignedParams : public QObject {
    Q_OBJECT
private slots:
    void keyText()
    {
        QCOMPARE(CQrzArtAssignedParamsMap::MakeKey(1, 12, 345), QStringLiteral("1-12-345"));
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
        const Elem::CQrzArtInfo r = row(1, 12, 345, formula.toUtf8().constData(), length.toUtf8().constData());
        e.artInfos.append(r);
        CQrzArtAssignedParamsMap map;
        map.UpdateArtParams(e, r);
        for (const QString &n : names)
            QCOMPARE(map.IsParamAssigned(1, 12, 345, n), recorded.contains(n));
        const CQrzArtAssignedParams *entry = map.Lookup(QStringLiteral("1-12-345"));
        QCOMPARE(entry != nullptr, !recorded.isEmpty());
        if (entry)
            QCOMPARE(entry->GetParams().value(recorded.first()).GetElements().value(QStringLiteral("E1")), 101);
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
        a.artInfos = {row(1, 12, 345, "4")};
        map.UpdateArtParams(a, a.artInfos.first());
        QVERIFY(map.IsParamAssigned(1, 12, 345, QStringLiteral("Lunghezza")));
        QCOMPARE(map.Lookup(QStringLiteral("1-12-345"))->GetParams().value(QStringLiteral("Lunghezza")).GetElements().keys(),
                 QList<QString>{QStringLiteral("B")});
        b.artInfos = {row(1, 12, 345, "4")};
        map.UpdateArtParams(b, b.artInfos.first());
        QVERIFY(!map.IsParamAssigned(1, 12, 345, QStringLiteral("Lunghezza")));
        // The entry stays, with no parameter left.
        QVERIFY(map.Lookup(QStringLiteral("1-12-345"))->GetParams().isEmpty());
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
        QCOMPARE(map.Count(), 1);
    }
};

VTEST_CLASS(TestAssignedParams)
#include "tst_AssignedParams.moc"
