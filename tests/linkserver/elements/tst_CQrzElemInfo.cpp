#include "vtest.h"
#include "CQrzElemInfo.h"
#include "QrzText_p.h"
#include "VWin1252.h"
#include <thread>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

using Elem = CQrzElemInfo;

class tst_CQrzElemInfo : public QObject {
    Q_OBJECT

    static Elem filled()
    {
        Elem e;
        e.id = 7;
        e.elemKey = QStringLiteral("k1");
        e.typeKey = QStringLiteral("t1");
        e.inheritCap = 0;
        Elem::CQrzArtInfo row;
        row.idArticolo = 12;
        row.lunghezza = QStringLiteral("\"L\"");
        e.artInfos = {row};
        e.typeArtInfos = {row, row};
        e.params = {{}, {}};
        e.params[0].name = QStringLiteral("Lunghezza");
        e.params[0].value = 2.5;
        for (const char *n : {"a", "b", "c"})
            e.elmParams.insert(QString::fromLatin1(n), {QString::fromLatin1(n), QStringLiteral("v")});
        e.revitCats = {{3, QStringLiteral("Muri")}};
        e.materials = {QStringLiteral("Cls")};
        e.flagA = 1;
        e.flagB = 2;
        return e;
    }

private slots:
    void newRecordIsReset()
    {
        const Elem e;
        QCOMPARE(e.id, -1);
        QCOMPARE(e.inheritArt + e.inheritCap + e.inheritSic + e.inheritMan, 4);
        QCOMPARE(e.flagA, 0);
        QCOMPARE(e.GetFlagB(), 0);
        QVERIFY(e.artInfos.isEmpty() && e.params.isEmpty() && e.elmParams.isEmpty() && e.revitCats.isEmpty());
        const Elem::CQrzArtInfo row;
        QCOMPARE(row.qtaFormat, QStringLiteral("* #.##0,00"));
        QCOMPARE(row.prezzoFormat, QStringLiteral("* #.##0,00"));
        QCOMPARE(row.idArticolo + row.idArchivio + row.prezzoTable + row.sequenza + row.spare, 0);
        QCOMPARE(row.quantita + row.prezzo, 0.0);
    }

    // The row's texts read as the QStrings they were: null and empty stay
    // apart, copies share the characters and change on their own.
    void sharedTextKeepsQStringValues()
    {
        const CQrzSharedText none;
        QVERIFY(none.isNull() && none.isEmpty() && none.toString().isNull());
        const CQrzSharedText empty(QStringLiteral(""));
        QVERIFY(!empty.isNull() && empty.isEmpty() && !empty.toString().isNull());
        CQrzSharedText a(QStringLiteral("\"L\"*2"));
        CQrzSharedText b = a;
        QVERIFY(a.toString().constData() == b.toString().constData());
        b = QStringLiteral("3");
        QCOMPARE(a.toString(), QStringLiteral("\"L\"*2"));
        QCOMPARE(b.toString(), QStringLiteral("3"));
        QVERIFY(a == QStringLiteral("\"L\"*2") && a != b);
        a = b;
        a.clear();
        QVERIFY(a.isNull());
        QCOMPARE(b.toString(), QStringLiteral("3"));
    }

    // A record's list: one pointer, no block while empty however it got
    // empty, copies share one block, and a change to one copy leaves the
    // others as they were.
    void sharedListCopiesShareUntilChanged()
    {
        using Rows = CQrzSharedList<Elem::CQrzArtInfo>;
        QCOMPARE(sizeof(Rows), sizeof(void *));
        const Rows none;
        Rows a;
        QVERIFY(a.isEmpty() && a.isSharedWith(none) && a.toList().isEmpty());
        a = QList<Elem::CQrzArtInfo>();
        QVERIFY(a.isSharedWith(none));

        Elem::CQrzArtInfo row;
        row.idArticolo = 1;
        a.append(row);
        row.idArticolo = 2;
        a.append(row);
        Rows b = a;
        QVERIFY(b.isSharedWith(a) && !a.isSharedWith(none));
        const QList<Elem::CQrzArtInfo> &seen = b; // reads as the list it holds
        QCOMPARE(seen.size(), 2);
        QCOMPARE(&seen, &a.toList());

        b[1].idArticolo = 7;
        QVERIFY(!b.isSharedWith(a));
        QCOMPARE(a.at(1).idArticolo, 2);
        QCOMPARE(b.at(1).idArticolo, 7);
        QCOMPARE(seen.at(1).idArticolo, 2); // the copy's list, never changed

        Rows c = a;
        c.append(row);
        c.insert(0, row);
        QCOMPARE(a.size(), 2);
        QCOMPARE(c.size(), 4);
        QCOMPARE(c.constFirst().idArticolo, 2);

        b.removeAt(0);
        b.removeAt(0);
        QVERIFY(b.isEmpty() && b.isSharedWith(none)); // emptied: the block is gone
        c.clear();
        QVERIFY(c.isSharedWith(none));
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.constLast().idArticolo, 2);

        Rows d = a;
        d.edit(); // asked for in place: its own block
        QVERIFY(!d.isSharedWith(a));
        QCOMPARE(d.size(), a.size());
        QCOMPARE(d.at(1).idArticolo, 2);
        Rows e;
        e.edit();
        e.squeeze(); // an empty block asked for and left empty goes again
        QVERIFY(e.isSharedWith(none));
    }

    // An assignment line kept in its bytes gives what parsing its text
    // gives: the inherit flag at once (from the last header of the family),
    // the rows on the first read, also through a copy made before it.
    void deferredRowsAsParsed_data()
    {
        QTest::addColumn<QByteArray>("line");
        const QByteArray row = "\xA7" "1|12|0|2|\"Lunghezza\"| | | |* #.##0,00";
        const QByteArray other = "\xA7" "2|7|3| |\"L \xE0\"*\x80| |\"Altezza\"*0,5| |* #.##0,000";
        QTest::newRow("own rows") << QByteArray("[1!A!0!" + row + other);
        QTest::newRow("inherits") << QByteArray("[1!A!1!" + row);
        QTest::newRow("header only") << QByteArray("[1!A!0!");
        QTest::newRow("the last header decides") << QByteArray("[1!A!1!" + row + "[1!A!0!" + other);
        QTest::newRow("another family first") << QByteArray("[1!C!0!\xA7" "1|{X}[1!A!1!" + row);
        QTest::newRow("a later version skipped") << QByteArray("[2!A!0!" + row + "[1!A!1!" + other);
        QTest::newRow("no header") << row;
        QTest::newRow("header cut short") << QByteArray("[1!A" + row);
        QTest::newRow("rows not valid") << QByteArray("[1!A!0!\xA7" "5|12|0|2\xA7" "1|0|0| | | | | |x");
        QTest::newRow("marks in the fields") << QByteArray("[1!A!0!\xA7" "1|3|0|[2]| | | |!|* #.##0,00[ 1 !A!1!");
    }
    void deferredRowsAsParsed()
    {
        QFETCH(QByteArray, line);
        Elem parsed;
        Elem::ParseArtInfos(VWin1252::Decode(line), &parsed.artInfos, &parsed.inheritArt);
        Elem deferred;
        Elem::DeferArtInfos(line, &deferred.artInfos, &deferred.inheritArt);
        QCOMPARE(deferred.inheritArt, parsed.inheritArt);
        const Elem copy = deferred; // before the rows are made
        QCOMPARE(copy.GetArtInfosString(), parsed.GetArtInfosString());
        QCOMPARE(deferred.artInfos.size(), parsed.artInfos.size());
        QVERIFY(copy.artInfos.isSharedWith(deferred.artInfos));
        for (qsizetype i = 0; i < parsed.artInfos.size(); ++i) {
            QCOMPARE(deferred.artInfos.at(i).GetInfoString(), parsed.artInfos.at(i).GetInfoString());
            QCOMPARE(deferred.artInfos.at(i).sequenza, parsed.artInfos.at(i).sequenza);
        }
        // The same line met again gives the same header and rows.
        Elem again;
        Elem::DeferArtInfos(line, &again.artInfos, &again.inheritArt);
        QCOMPARE(again.inheritArt, parsed.inheritArt);
        QCOMPARE(again.GetArtInfosString(), parsed.GetArtInfosString());
    }

    // The lines of many elements, deferred one after the other on one
    // thread, are kept in blocks the reader moves on from: each list made
    // long after, with the reader's table of recent lines moved on too
    // (more lines than it holds), gives the rows its own line gave.
    void deferredListsOutliveTheReader()
    {
        constexpr int kElements = 30000; // several blocks, several times the recent lines
        const auto lineOf = [](int n) {
            return "[1!A!0!\xA7" "1|" + QByteArray::number(1000 + n) + "|0|2|\"Lunghezza\"| | | |* #.##0,00\xA7" "2|"
                    + QByteArray::number(7 + n % 13) + "|0| | | | | |* #.##0,00";
        };
        QList<Elem> deferred(kElements);
        for (int n = 0; n < kElements; ++n) {
            Elem::DeferArtInfos(lineOf(n), &deferred[n].artInfos, &deferred[n].inheritArt);
            QVERIFY(deferred[n].artInfos.isDeferred());
        }
        for (int n = 0; n < kElements; n += 7) {
            Elem parsed;
            Elem::ParseArtInfos(VWin1252::Decode(lineOf(n)), &parsed.artInfos, &parsed.inheritArt);
            QCOMPARE(deferred[n].GetArtInfosString(), parsed.GetArtInfosString());
            QCOMPARE(deferred[n].artInfos.at(0).idArticolo, 1000 + n);
        }
    }

    // A deferred list changed before its first read is made first and
    // changed alone; records that read the same line share its list; a
    // list read first by several threads at once is made once, the same
    // for all.
    void deferredListChangedOrReadTogether()
    {
        const QByteArray line = "[1!A!0!\xA7" "1|12|0| | | | | |* #.##0,00\xA7" "2|13|0| | | | | |* #.##0,00";
        Elem a;
        Elem::DeferArtInfos(line, &a.artInfos, &a.inheritArt);
        Elem b = a;
        QVERIFY(b.artInfos.isDeferred());
        Elem::CQrzArtInfo row;
        row.idArticolo = 14;
        b.artInfos.append(row);
        QCOMPARE(b.artInfos.size(), 3);
        QCOMPARE(b.artInfos.at(1).idArticolo, 13);
        QCOMPARE(a.artInfos.size(), 2);
        QVERIFY(!a.artInfos.isSharedWith(b.artInfos));
        Elem c;
        Elem::DeferArtInfos(line, &c.artInfos, &c.inheritArt);
        QVERIFY(c.artInfos.isSharedWith(a.artInfos));
        c.artInfos[0].idArticolo = 99;
        QCOMPARE(a.artInfos.at(0).idArticolo, 12);

        // A line of its own, so that no list of it is made yet.
        const QByteArray fresh = "[1!A!1!\xA7" "2|" + QByteArray::number(QRandomGenerator::global()->bounded(1, 1 << 30))
                + "|0| | | | | |* #.##0,00";
        Elem shared;
        Elem::DeferArtInfos(fresh, &shared.artInfos, &shared.inheritArt);
        QCOMPARE(shared.inheritArt, 1);
        QVERIFY(shared.artInfos.isDeferred());
        std::vector<std::thread> readers;
        std::vector<const Elem::CQrzArtInfo *> seen(8, nullptr);
        for (size_t i = 0; i < seen.size(); ++i)
            readers.emplace_back([&, i] { seen[i] = shared.artInfos.constData(); });
        for (std::thread &t : readers)
            t.join();
        QCOMPARE(shared.artInfos.size(), 1);
        for (const Elem::CQrzArtInfo *rows : seen)
            QCOMPARE(rows, shared.artInfos.constData());
    }

    // Records that take the same assignment text share one block of rows.
    void sameAssignmentTextSharesRows()
    {
        const QString text = QStringLiteral("[1!A!0!") + QChar(0xA7) + QStringLiteral("0|12|3| | | | |\"L\"|* #.##0,00");
        Elem a;
        Elem b;
        QVERIFY(Elem::ParseArtInfos(text, &a.artInfos, &a.inheritArt));
        QVERIFY(Elem::ParseArtInfos(text, &b.artInfos, &b.inheritArt));
        QCOMPARE(a.artInfos.size(), 1);
        QCOMPARE(a.artInfos.at(0).idArticolo, 12);
        QCOMPARE(a.inheritArt, 0);
        QVERIFY(a.artInfos.isSharedWith(b.artInfos));
        QCOMPARE(a.GetArtInfosString(), text);
        b.artInfos[0].idArticolo = 13;
        QCOMPARE(a.artInfos.at(0).idArticolo, 12);

        Elem none; // a text without rows leaves the list without a block
        QVERIFY(!Elem::ParseCapInfos(QStringLiteral("[1!C!1!"), &none.capInfos, &none.inheritCap));
        QVERIFY(none.capInfos.isSharedWith(Elem().capInfos));
        QVERIFY(Elem::ParseCapInfos(QStringLiteral("[1!C!0!") + QChar(0xA7) + QStringLiteral("1|{A B}"), &none.capInfos,
                                    &none.inheritCap));
        QCOMPARE(none.capInfos.size(), 1);
        QCOMPARE(none.capInfos.at(0).codeInternal, QStringLiteral("{AB}"));
        QCOMPARE(none.inheritCap, 0);
        Elem same; // the same text again: the same block, and the same flag
        QVERIFY(Elem::ParseCapInfos(QStringLiteral("[1!C!0!") + QChar(0xA7) + QStringLiteral("1|{A B}"), &same.capInfos,
                                    &same.inheritCap));
        QVERIFY(same.capInfos.isSharedWith(none.capInfos));
        QCOMPARE(same.inheritCap, 0);
    }

    void copyIsCompleteAndIndependent()
    {
        const Elem src = filled();
        Elem copy(src);
        QCOMPARE(copy.elmParams.size(), 3);
        QCOMPARE(copy.elmParams.value(QStringLiteral("b")).value, QStringLiteral("v"));
        QCOMPARE(copy.typeArtInfos.size(), 2);
        QCOMPARE(copy.flagB, 2);
        QCOMPARE(copy.materials, src.materials);
        copy.elmParams[QStringLiteral("b")].value = QStringLiteral("w");
        copy.artInfos[0].lunghezza = QStringLiteral("9");
        copy.params[0].value = 1;
        QCOMPARE(src.elmParams.value(QStringLiteral("b")).value, QStringLiteral("v"));
        QCOMPARE(src.artInfos[0].lunghezza, QStringLiteral("\"L\""));
        QCOMPARE(src.params[0].value, 2.5);

        Elem assigned;
        assigned = src;
        assigned = *&assigned; // self-assignment changes nothing
        QCOMPARE(assigned.GetInfosString(), src.GetInfosString());
        QCOMPARE(assigned.id, 7);
    }

    // Reset keeps the materials: the material reader empties them itself.
    // The text parameters keep name order and one entry per name, however
    // they arrive: in order, out of order, repeated, or made by [].
    void textParametersStayOrderedAndUnique()
    {
        Elem e;
        for (const char *n : {"b", "d", "a", "c", "b", "e"})
            e.elmParams.insert(QString::fromLatin1(n), {QString::fromLatin1(n), QStringLiteral("v") + QLatin1String(n)});
        e.elmParams[QStringLiteral("a")].value = QStringLiteral("w");
        e.elmParams[QStringLiteral("0")].value = QStringLiteral("z");
        QStringList names;
        for (const Elem::CQrzElmParInfo &p : e.elmParams)
            names << p.name;
        QCOMPARE(names, QStringList({"0", "a", "b", "c", "d", "e"}));
        QCOMPARE(e.FindElmPar(QStringLiteral("a"))->value, QStringLiteral("w"));
        QCOMPARE(e.FindElmPar(QStringLiteral("0"))->value, QStringLiteral("z"));
        QVERIFY(!e.FindElmPar(QStringLiteral("A")));
        QCOMPARE(e.elmParams.value(QStringLiteral("missing")).value, QString());
    }

    void resetKeepsMaterialsOnly()
    {
        Elem e = filled();
        e.Reset();
        QCOMPARE(e.id, -1);
        QVERIFY(e.elemKey.isEmpty() && e.typeKey.isEmpty());
        QVERIFY(e.artInfos.isEmpty() && e.typeArtInfos.isEmpty() && e.elmParams.isEmpty() && e.revitCats.isEmpty());
        QCOMPARE(e.inheritCap, 1);
        QCOMPARE(e.flagA + e.flagB, 0);
        QCOMPARE(e.materials, QStringList{QStringLiteral("Cls")});
    }

    void revitCatText_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("one") << QStringList{QStringLiteral("Muri")} << QStringLiteral("Muri");
        QTest::newRow("two") << QStringList{QStringLiteral("Muri"), QStringLiteral("Porte")} << QStringLiteral("Muri - Porte");
    }
    void revitCatText()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        Elem e;
        for (const QString &n : names)
            e.revitCats.append({1, n});
        QCOMPARE(e.GetRevitCatText(), text);
    }

    // Sorting ignores case and keeps the order of equal names, so the first
    // of two names that differ only in case still wins after the sort.
    void sortedParamsFirstWins()
    {
        Elem e;
        const QList<QPair<QString, double>> input = {
                {QStringLiteral("b"), 1}, {QStringLiteral("Lunghezza"), 2}, {QStringLiteral("a"), 3},
                {QStringLiteral("LUNGHEZZA"), 4}, {QStringLiteral("lunghezza"), 5}, {QStringLiteral("A"), 6}};
        for (const auto &p : input) {
            Elem::CQrzParamInfo info;
            info.name = p.first;
            info.value = p.second;
            e.params.append(info);
        }
        e.SortParams();
        QStringList order;
        for (const auto &p : e.params)
            order << p.name;
        QCOMPARE(order, (QStringList{"a", "A", "b", "Lunghezza", "LUNGHEZZA", "lunghezza"}));
        QCOMPARE(e.FindParam(u"LUNGHEZZA")->value, 2.0);
        QCOMPARE(e.FindParam(u"a")->value, 3.0);
        QVERIFY(!e.FindParam(u" Lunghezza"));
        QVERIFY(!e.FindParam(u"Lunghezza "));
        QVERIFY(!e.FindParam(u"c"));
    }

    // The quick comparison of names orders exactly as QString's own
    // comparison without regard to case, also past the ASCII letters.
    void compareNoCaseAsQString_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        const auto row = [](const char *name, const QString &a, const QString &b) {
            QTest::newRow(name) << a << b;
        };
        row("equal but case", QStringLiteral("Lunghezza"), QStringLiteral("LUNGHEZZA"));
        row("last letter", QStringLiteral("abc"), QStringLiteral("ABD"));
        row("prefix", QStringLiteral("Area"), QStringLiteral("area lorda"));
        row("both empty", QString(), QStringLiteral(""));
        row("empty first", QString(), QStringLiteral("a"));
        row("underscore and letters", QStringLiteral("_x"), QStringLiteral("Ax"));
        row("bracket and letters", QStringLiteral("[x"), QStringLiteral("ax"));
        row("accented equal", QStringLiteral("Profondità"), QStringLiteral("PROFONDITÀ"));
        row("accented against plain", QStringLiteral("é"), QStringLiteral("f"));
        row("Kelvin sign", QStringLiteral("K1"), QStringLiteral("k2"));
        row("sharp s", QStringLiteral("Straße"), QStringLiteral("STRASSE"));
        row("beyond the basic plane", QStringLiteral("a𝐀"), QStringLiteral("A𝐁"));
        row("Greek", QStringLiteral("Σx"), QStringLiteral("σy"));
    }

    void compareNoCaseAsQString()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        QCOMPARE(sign(QrzText::CompareNoCase(a, b)), sign(QString::compare(a, b, Qt::CaseInsensitive)));
        QCOMPARE(sign(QrzText::CompareNoCase(b, a)), sign(QString::compare(b, a, Qt::CaseInsensitive)));
    }

    // Lists in any order and of any length (both ways of sorting) end as a
    // stable sort with QString's comparison would leave them.
    void sortParamsMatchesStableSort()
    {
        const QStringList names = {QStringLiteral("Area"), QStringLiteral("AREA"), QStringLiteral("area"),
                                   QStringLiteral("Altezza"), QStringLiteral("_x"), QStringLiteral("Zeta"),
                                   QStringLiteral("è"), QStringLiteral("È"), QStringLiteral("b")};
        QRandomGenerator rng(7);
        for (int round = 0; round < 300; ++round) {
            Elem e;
            const int n = int(rng.bounded(60));
            for (int i = 0; i < n; ++i) {
                Elem::CQrzParamInfo p;
                p.name = names.at(int(rng.bounded(qsizetype(names.size()))));
                p.value = i;
                e.params.append(p);
            }
            if (round % 3 == 0)
                e.SortParams(); // already in order: stays as it is
            QList<Elem::CQrzParamInfo> expected = e.params;
            std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
                return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
            });
            e.SortParams();
            for (int i = 0; i < n; ++i) {
                QCOMPARE(e.params.at(i).name, expected.at(i).name);
                QCOMPARE(e.params.at(i).value, expected.at(i).value);
            }
        }
    }

    void textParamIsExact()
    {
        const Elem e = filled();
        QVERIFY(e.FindElmPar(QStringLiteral("a")));
        QVERIFY(!e.FindElmPar(QStringLiteral("A")));
    }
};
VTEST_CLASS(tst_CQrzElemInfo)
#include "tst_CQrzElemInfo.moc"
