#include "vtest.h"
#include "VTestItalianLocale.h"
#include "ExchangeFixture.h"
#include "CQrzArchiveException.h"
#include "CQrzDocFasiInfos.h"
#include "CQrzDocLivInfos.h"
#include "CQrzDocMaterialInfos.h"
#include "CQrzDocParInfos.h"
#include "CQrzDocWorksetsInfos.h"
#include "CQrzElemInfo.h"
#include "QrzText_p.h"
#include <bit>
#include <cstdlib>
#include "VWin1252.h"
#include <QRandomGenerator>
#include <algorithm>
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cmath>

using Elem = CQrzElemInfo;

class tst_ExchangeBlocks : public QObject {
    Q_OBJECT
private slots:
    // The document's example: two parameters, the first with values a and b.
    void projectParameters()
    {
        ExchangeReader r(crlf({"1", "7", "P", "2", "a", "2", "b", "0", "1", "8", "Q", "0", "0", "next"}));
        CQrzDocParInfos list;
        QCOMPARE(list.Read(*r.ar), 1);
        QCOMPARE(list.infos.size(), 2);
        QCOMPARE(list.infos[0].id, 7);
        QCOMPARE(list.infos[0].name, QStringLiteral("P"));
        QCOMPARE(list.infos[0].values.size(), 2);
        QCOMPARE(list.infos[0].values[0].text, QStringLiteral("a"));
        QCOMPARE(list.infos[0].values[1].text, QStringLiteral("b"));
        QCOMPARE(list.infos[0].values[1].number, 0);
        QCOMPARE(list.infos[1].id, 8);
        QVERIFY(list.infos[1].values.isEmpty());
        QCOMPARE(r.rest(), QByteArray("next\n"));
        QVERIFY(r.ar->StopReason().isEmpty());
    }

    // A missing terminator: the next marker ends the values, the id after it
    // is then taken for a marker.
    void projectParameterWithoutTerminator()
    {
        ExchangeReader r(crlf({"1", "7", "P", "1", "8", "Q", "0", "0"}));
        CQrzDocParInfos list;
        QCOMPARE(list.Read(*r.ar), 1);
        QCOMPARE(list.infos.size(), 1);
        QCOMPARE(r.rest(), QByteArray("Q\n0\n0\n"));
    }

    void projectParameterTruncated_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("noted");
        QTest::newRow("inside id") << crlf({"1", "7", "P", "0", "1"}) << 1 << true;
        QTest::newRow("inside name") << crlf({"1", "7", "P", "0", "1", "8"}) << 1 << true;
        QTest::newRow("inside value") << crlf({"1", "7", "P", "2"}) << 0 << true;
        QTest::newRow("before terminator") << crlf({"1", "7", "P", "2", "a"}) << 1 << false;
    }
    void projectParameterTruncated()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(bool, noted);
        ExchangeReader r(bytes);
        CQrzDocParInfos list;
        QCOMPARE(list.Read(*r.ar), 1);
        QCOMPARE(list.infos.size(), count);
        QCOMPARE(!r.ar->StopReason().isEmpty(), noted);
        if (noted)
            QCOMPARE(r.ar->StopLine(), qint64(bytes.count('\n') + 1));
    }

    // Written under an Italian locale, the numbers still use the C form.
    void levelsRoundTrip()
    {
        auto italian = std::make_unique<VTestItalianLocale>();
        CQrzDocLivInfos levels;
        levels.infos = {{QStringLiteral("L1"), QStringLiteral("Piano terra"), 0, -3.25},
                        {QStringLiteral("L2"), QStringLiteral("Primo \xE0"), 1234567.5, 1.0 / 3}};
        ExchangeWriter w;
        QCOMPARE(levels.Write(*w.ar), 1);
        const QByteArray bytes = w.bytes();
        italian.reset();
        QCOMPARE(bytes, crlf({"1", "L1", "Piano terra", "0.000000", "-3.250000", "1", "L2", "Primo \xE0",
                              "1234567.500000", "0.333333", "0"}));

        CQrzDocLivInfos back;
        back.infos = {{QStringLiteral("A"), QStringLiteral("a"), 0, 0}, {QStringLiteral("B"), QStringLiteral("b"), 0, 0}};
        ExchangeReader r(bytes);
        QCOMPARE(back.Read(*r.ar), 1);
        QCOMPARE(back.infos.size(), 4);
        QCOMPARE(back.infos[0].id, QStringLiteral("A"));
        QCOMPARE(back.infos[3].name, QStringLiteral("Primo \xE0"));
        QCOMPARE(back.infos[3].number2, 0.333333);
        QCOMPARE(back.infos[2].number2, -3.25);

        Elem e;
        e.levelId = QStringLiteral("L2");
        QCOMPARE(back.GetLivelloName(e), QStringLiteral("Primo \xE0"));
        e.levelId = QStringLiteral("l2");
        QCOMPARE(back.GetLivelloName(e), QString());
    }

    void phases()
    {
        CQrzDocFasiInfos fasi;
        fasi.infos = {{QStringLiteral("10"), QStringLiteral("Esistente")}, {QStringLiteral("11"), QStringLiteral("Nuova")}};
        ExchangeWriter w;
        QCOMPARE(fasi.Write(*w.ar), 1);
        QCOMPARE(w.bytes(), crlf({"1", "10", "Esistente", "1", "11", "Nuova", "0"}));
        CQrzDocFasiInfos back;
        ExchangeReader r(w.bytes());
        QCOMPARE(back.Read(*r.ar), 1);
        Elem e;
        e.creationPhaseId = QStringLiteral("11");
        e.demolitionPhaseId = QStringLiteral("10");
        QCOMPARE(back.GetFaseName(e, true), QStringLiteral("Nuova"));
        QCOMPARE(back.GetFaseName(e, false), QStringLiteral("Esistente"));
        e.creationPhaseId = QStringLiteral("12");
        QCOMPARE(back.GetFaseName(e, true), QString());
    }

    // LF alone and CR LF both end a line; the last line may lack an ending.
    void worksetsAndMaterialsAnyLineEnd()
    {
        ExchangeReader r("1\nW1\nx\nWorkset 1\r\n1\r\nW2\r\ny\r\nWorkset 2\n0\n1\nM1\n\nCalcestruzzo\n1\nM2\nz\nAcciaio");
        CQrzDocWorksetsInfos ws;
        QCOMPARE(ws.Read(*r.ar), 1);
        QCOMPARE(ws.infos.size(), 2);
        QCOMPARE(ws.infos[1].key, QStringLiteral("W2"));
        QCOMPARE(ws.infos[1].name, QStringLiteral("Workset 2"));
        CQrzDocMaterialInfos mat;
        QCOMPARE(mat.Read(*r.ar), 1);
        QCOMPARE(mat.infos.size(), 2);
        QCOMPARE(mat.infos[0].second, QString());
        QCOMPARE(mat.infos[1].name, QStringLiteral("Acciaio"));
    }

    void categories()
    {
        Elem e;
        // Outside the code page: one "?" per character, also beyond the basic plane.
        e.revitCats = {{-2000011, QStringLiteral("Muri")}, {5, QStringLiteral("Porte \x80\U0001F6AA")}};
        ExchangeWriter w;
        QCOMPARE(e.WriteRevitCatInfos(*w.ar), 1);
        const QByteArray bytes = w.bytes();
        QCOMPARE(bytes, crlf({"1", "-2000011", "Muri", "1", "5", "Porte ??", "0"}));
        e.revitCats[1].name = QStringLiteral("Porte \u20AC");
        ExchangeWriter w2;
        e.WriteRevitCatInfos(*w2.ar);
        QCOMPARE(w2.bytes(), crlf({"1", "-2000011", "Muri", "1", "5", "Porte \x80", "0"}));

        Elem back;
        back.revitCats = {{1, QStringLiteral("old")}};
        ExchangeReader r(w2.bytes());
        QCOMPARE(back.ReadRevitCatInfos(*r.ar), 1);
        QCOMPARE(back.GetRevitCatText(), QStringLiteral("Muri - Porte \u20AC"));
        QCOMPARE(back.revitCats[0].id, -2000011);
    }

    // An empty id drops the entry without a name line: the name is then
    // read as the next marker.
    void categoryEmptyId_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("name ends the block") << crlf({"1", "", "Muri", "1", "3", "Porte", "0"}) << QString() << QByteArray("1\n3\nPorte\n0\n");
        QTest::newRow("name reads 1") << crlf({"1", "", "1", "3", "Porte", "0", "x"}) << QStringLiteral("Porte") << QByteArray("x\n");
    }
    void categoryEmptyId()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QByteArray, rest);
        ExchangeReader r(bytes);
        Elem e;
        QCOMPARE(e.ReadRevitCatInfos(*r.ar), 1);
        QCOMPARE(e.GetRevitCatText(), text);
        QCOMPARE(r.rest(), rest);
    }

    void textParameters()
    {
        ExchangeReader r(crlf({"1", "Area", "12,5", "1", "", "1", "Area", "13", "1", "Nota", "", "0"}));
        Elem e;
        e.elmParams.insert(QStringLiteral("old"), {});
        QCOMPARE(e.ReadElmParInfos(*r.ar), 1);
        QCOMPARE(e.elmParams.size(), 2);
        QCOMPARE(e.FindElmPar(QStringLiteral("Area"))->value, QStringLiteral("13"));
        QCOMPARE(e.FindElmPar(QStringLiteral("Nota"))->value, QString());
    }

    // A file that ends between a parameter's name and its value must not
    // leave the names of the element read before it to the next element
    // read with the same names at the same places.
    void textParametersAfterAFileCutInAName()
    {
        Elem before;
        ExchangeReader whole(crlf({"1", "Area", "1", "1", "Nota", "x", "0"}));
        QCOMPARE(before.ReadElmParInfos(*whole.ar), 1);
        Elem cut;
        ExchangeReader ended(crlf({"1", "Base"}));
        cut.ReadElmParInfos(*ended.ar);
        QVERIFY(cut.elmParams.isEmpty());
        Elem next;
        ExchangeReader again(crlf({"1", "Base", "2", "1", "Nota", "y", "0"}));
        QCOMPARE(next.ReadElmParInfos(*again.ar), 1);
        QCOMPARE(next.elmParams.size(), 2);
        QVERIFY(next.FindElmPar(QStringLiteral("Base")).has_value());
        QCOMPARE(next.FindElmPar(QStringLiteral("Base"))->value, QStringLiteral("2"));
        QVERIFY(!next.FindElmPar(QStringLiteral("Area")).has_value());
    }

    // Records read with the same names share them; changing one record's
    // parameters must leave the other's as they were read.
    void textParametersOfRecordsStayApart()
    {
        ExchangeReader r(crlf({"1", "Area", "1", "1", "Nota", "x", "0", "1", "Area", "2", "1", "Nota", "y", "0"}));
        Elem a;
        Elem b;
        QCOMPARE(a.ReadElmParInfos(*r.ar), 1);
        QCOMPARE(b.ReadElmParInfos(*r.ar), 1);
        b.elmParams[QStringLiteral("Area")].value = QStringLiteral("3");
        b.elmParams.insert(QStringLiteral("Base"), {QStringLiteral("Base"), QStringLiteral("z")});
        a.elmParams.insert(QStringLiteral("Zona"), {QStringLiteral("Zona"), QStringLiteral("w")});
        QStringList seen;
        for (const Elem *e : {&a, &b}) {
            for (const Elem::CQrzElmParInfo &p : e->elmParams)
                seen << p.name + QLatin1Char('=') + p.value;
        }
        QCOMPARE(seen, QStringList({"Area=1", "Nota=x", "Zona=w", "Area=3", "Base=z", "Nota=y"}));
    }

    // The text parameters as a file gives them, kept by the records however
    // the values look (repeated, all different over many elements, empty,
    // beyond ASCII, long), then looked up, changed and copied: a record and
    // its copies share what was read, and a change to one leaves the others
    // as read, also once the archive they came from is gone.
    void textParametersKeptAsRead_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("params");
        QTest::addColumn<QString>("shape");
        QTest::newRow("short values that repeat") << 400 << 20 << "repeat";
        QTest::newRow("every value its own, many blocks") << 3000 << 20 << "unique";
        QTest::newRow("empty and beyond ASCII") << 50 << 9 << "bytes";
        QTest::newRow("long values") << 300 << 6 << "long";
        QTest::newRow("one value too long to share") << 20 << 4 << "huge";
        QTest::newRow("names out of order, one twice") << 30 << 5 << "unsorted";
        QTest::newRow("one parameter") << 10 << 1 << "repeat";
        QTest::newRow("more, fewer, other names from element to element") << 200 << 8 << "varying";
    }
    void textParametersKeptAsRead()
    {
        QFETCH(int, elements);
        QFETCH(int, params);
        QFETCH(QString, shape);
        const auto valueOf = [&](int e, int p) -> QByteArray {
            if (shape == u"repeat" || shape == u"unsorted" || shape == u"varying")
                return QByteArray::number((e % 7) * 10 + p) + " mm";
            if (shape == u"unique")
                return "v" + QByteArray::number(e) + "-" + QByteArray::number(p);
            if (shape == u"bytes")
                return p % 3 == 0 ? QByteArray() : p % 3 == 1 ? QByteArray("\xE0 \x81\x9D\x80 \xA7") + char('a' + e % 26) : "x";
            if (shape == u"long")
                return QByteArray(120 + (e * 7 + p) % 200, char('a' + p));
            return p == 1 && e % 2 ? QByteArray(5000 + e, 'h') : QByteArray::number(p);
        };
        // The file's entries in its order, and what a record must hold:
        // every name once, a later entry of a name winning.
        QByteArray file;
        QList<QMap<QString, QString>> expected(elements);
        for (int e = 0; e < elements; ++e) {
            QList<int> order;
            if (shape == u"varying") {
                // Runs of the same names, then more or fewer, every other
                // name, or the same names out of order.
                const int count = 1 + (e / 3 * 5) % params;
                for (int p = 0; p < count; ++p)
                    order.append(e % 9 >= 6 ? p * 2 : p);
                if (e % 13 == 12)
                    std::reverse(order.begin(), order.end());
            }
            for (int p = 0; p < params && shape != u"varying"; ++p)
                order.append(shape == u"unsorted" ? params - 1 - p : p);
            if (shape == u"unsorted")
                order.append(params - 1);
            for (qsizetype i = 0; i < order.size(); ++i) {
                const QByteArray name = QByteArray("Parametro ") + char('A' + order.at(i));
                const QByteArray value = valueOf(e, int(i));
                file += "1\r\n" + name + "\r\n" + value + "\r\n";
                expected[e][QString::fromLatin1(name)] = VWin1252::Decode(value);
            }
            file += "0\r\n";
        }
        QList<Elem> read(elements);
        {
            ExchangeReader r(file);
            for (Elem &e : read)
                QCOMPARE(e.ReadElmParInfos(*r.ar), 1);
        }
        const auto holds = [](const Elem &e, const QMap<QString, QString> &map) {
            QMap<QString, QString> seen;
            for (const Elem::CQrzElmParInfo &p : e.elmParams)
                seen.insert(p.name, p.value);
            if (seen != map || e.elmParams.size() != map.size())
                return false;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                const auto found = e.FindElmPar(it.key());
                if (!found || found->value != it.value() || found->value.isNull()
                    || e.elmParams.value(it.key()).value != it.value())
                    return false;
            }
            return !e.FindElmPar(QStringLiteral("Parametro")) && !e.FindElmPar(QStringLiteral("Parametro Z"));
        };
        for (int e = 0; e < elements; ++e)
            QVERIFY2(holds(read.at(e), expected.at(e)), qPrintable(QString::number(e)));

        QList<Elem> copies = read;
        QList<QMap<QString, QString>> changed = expected;
        const QString first = expected.at(0).firstKey();
        for (int e = 0; e < elements; ++e) {
            switch (e % 4) {
            case 0:
                copies[e].elmParams[first].value = QStringLiteral("cambiato \u20AC");
                changed[e][first] = QStringLiteral("cambiato \u20AC");
                break;
            case 1:
                copies[e].elmParams.insert(QStringLiteral("Nuovo"), {QStringLiteral("Nuovo"), QStringLiteral("n")});
                changed[e][QStringLiteral("Nuovo")] = QStringLiteral("n");
                break;
            case 2: // asked for in place, left as it was
                QCOMPARE(copies[e].elmParams[first].value, expected.at(e).value(first));
                break;
            default: // a copy of a copy, then the first copy changed
                Elem again = copies[e];
                copies[e].elmParams.clear();
                changed[e].clear();
                QVERIFY(holds(again, expected.at(e)));
            }
        }
        for (int e = 0; e < elements; ++e) {
            QVERIFY2(holds(read.at(e), expected.at(e)), qPrintable(QString::number(e)));
            QVERIFY2(holds(copies.at(e), changed.at(e)), qPrintable(QString::number(e)));
        }

        // Written back as the writers write them: the file itself when it
        // had every name once and in order.
        ExchangeWriter w;
        for (const Elem &e : read) {
            for (const Elem::CQrzElmParInfo &p : e.elmParams)
                w.ar->WriteString(QStringLiteral("1\r\n") + p.name + QStringLiteral("\r\n") + p.value + QStringLiteral("\r\n"));
            w.ar->WriteString(u"0\r\n");
        }
        QByteArray rendered;
        for (const QMap<QString, QString> &map : expected) {
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                rendered += "1\r\n" + VWin1252::Encode(it.key()) + "\r\n" + VWin1252::Encode(it.value()) + "\r\n";
            rendered += "0\r\n";
        }
        QCOMPARE(w.bytes(), rendered);
        if (shape != u"unsorted" && shape != u"varying")
            QCOMPARE(rendered, file);
    }

    void materials_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("separators") << QByteArray(";Cls ;;Acciaio;\r\n") << 1 << QStringList{"Cls ", "Acciaio"};
        QTest::newRow("empty line") << QByteArray("\r\n") << 1 << QStringList{};
        QTest::newRow("no line") << QByteArray() << 0 << QStringList{};
    }
    void materials()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(QStringList, names);
        ExchangeReader r(bytes);
        Elem e;
        e.materials = {QStringLiteral("old")};
        QCOMPARE(e.ReadMaterials(*r.ar), result);
        QCOMPARE(e.materials, names);
    }

    // Reset keeps the materials, the material reader replaces them.
    void materialsOfTwoElements()
    {
        ExchangeReader r("A;B\r\nC\r\n");
        Elem e;
        e.ReadMaterials(*r.ar);
        e.Reset();
        e.ReadMaterials(*r.ar);
        QCOMPARE(e.materials, QStringList{QStringLiteral("C")});
    }

    void wrongDirection()
    {
        ExchangeWriter w;
        Elem e;
        CQrzDocLivInfos liv;
        CQrzDocParInfos par;
        QCOMPARE(e.ReadRevitCatInfos(*w.ar), 0);
        QCOMPARE(e.ReadElmParInfos(*w.ar), 0);
        QCOMPARE(e.ReadMaterials(*w.ar), 0);
        QCOMPARE(liv.Read(*w.ar), 1);
        QCOMPARE(par.Read(*w.ar), 1);
        ExchangeReader r("1\r\n");
        QCOMPARE(e.WriteRevitCatInfos(*r.ar), 0);
        QCOMPARE(liv.Write(*r.ar), 1);
        QCOMPARE(w.bytes(), QByteArray());
    }

    // A line that never ends is an error with its place, not a growing buffer.
    void lineWithoutEndStops()
    {
        QByteArray bytes = crlf({"1", "L1", "Livello"});
        bytes += QByteArray(5000, 'x');
        ExchangeReader r(bytes);
        r.ar->SetMaxLineLength(1024);
        CQrzDocLivInfos liv;
        QCOMPARE(liv.Read(*r.ar), 0);
        QVERIFY(liv.infos.isEmpty());
        QCOMPARE(r.ar->StopLine(), qint64(4));
        QVERIFY(r.ar->StopReason().contains(QStringLiteral("4")));

        ExchangeReader m(QByteArray(5000, 'x'));
        m.ar->SetMaxLineLength(1024);
        Elem e;
        QVERIFY_THROWS_EXCEPTION(CQrzArchiveException, e.ReadMaterials(*m.ar));
    }

    // Lines compare as their bytes whatever their length: equal, apart in
    // any one byte, or of other lengths.
    void sameBytesAsTheirBytes()
    {
        QRandomGenerator rng(5);
        for (int n = 0; n <= 40; ++n) {
            QByteArray a(n, Qt::Uninitialized);
            for (char &c : a)
                c = char(rng.bounded(256));
            const QByteArray copy(a.constData(), a.size()); // other storage
            QVERIFY2(QrzText::SameBytes(a, copy), qPrintable(QString::number(n)));
            QVERIFY(!QrzText::SameBytes(a, copy + 'x'));
            for (int at = 0; at < n; ++at) {
                QByteArray b = copy;
                b[at] = char(b[at] ^ (1 << rng.bounded(8)));
                QVERIFY2(!QrzText::SameBytes(a, b), qPrintable(QStringLiteral("%1 at %2").arg(n).arg(at)));
            }
        }
    }

    // A line longer than the limit among short ones is refused with its
    // number wherever it stands: first, among lines read before it in the
    // same few bytes, just past the reader's first buffer, ending in CR LF
    // or LF alone; a line within the limit passes.
    void longLineAmongShortOnes_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("first") << 0 << QByteArray("\r\n");
        QTest::newRow("after short lines") << 3 << QByteArray("\r\n");
        QTest::newRow("after short lines, LF") << 5 << QByteArray("\n");
        QTest::newRow("past the first buffer") << 70000 << QByteArray("\r\n");
    }
    void longLineAmongShortOnes()
    {
        QFETCH(int, before);
        QFETCH(QByteArray, end);
        QByteArray bytes;
        for (int i = 0; i < before; ++i)
            bytes += "ab" + end;
        bytes += QByteArray(9, 'x') + end;
        bytes += QByteArray(11, 'y') + end + QByteArray("cd" + end).repeated(40);
        ExchangeReader r(bytes);
        r.ar->SetMaxLineLength(10);
        QByteArrayView line;
        for (int i = 0; i < before; ++i) {
            QVERIFY(r.ar->ReadBytes(line));
            QCOMPARE(line, "ab");
        }
        QVERIFY(r.ar->ReadBytes(line));
        QCOMPARE(line, QByteArray(9, 'x'));
        QVERIFY_THROWS_EXCEPTION(CQrzArchiveException, r.ar->ReadBytes(line));
        QCOMPARE(r.ar->StopLine(), qint64(before + 2));
    }

    // Past the reader's first buffer, a last line without an ending is
    // still read whole (the buffer moves while it is being looked for).
    void lastLineAfterBufferMoves()
    {
        QByteArray bytes;
        for (int i = 0; i < 70000; ++i)
            bytes += "riga\r\n";
        bytes += QByteArray(1000, 'z');
        ExchangeReader r(bytes);
        QString line;
        int count = 0;
        QString last;
        while (r.ar->ReadString(line)) {
            ++count;
            last = line;
        }
        QCOMPARE(count, 70001);
        QCOMPARE(last, QString(1000, u'z'));
        QCOMPARE(r.ar->LineNumber(), qint64(70001));
    }

    // Lines that repeat come back exactly, however many distinct lines
    // there are (more than the reader keeps shared copies of), whatever
    // their bytes; changing a line read does not change a later one.
    void repeatedLinesReadBack()
    {
        QRandomGenerator rng(11);
        QList<QByteArray> distinct;
        for (int i = 0; i < 12000; ++i) {
            QByteArray line(qsizetype(rng.bounded(90)), Qt::Uninitialized);
            for (char &c : line) {
                const char b = char(rng.bounded(1, 256));
                c = b == '\n' || b == '\r' ? char(0xA7) : b;
            }
            distinct.append(line);
        }
        QList<QByteArray> lines;
        QByteArray bytes;
        for (int i = 0; i < 60000; ++i) {
            const QByteArray &line = distinct.at(int(rng.bounded(qsizetype(distinct.size()))));
            lines.append(line);
            bytes += line + (i % 2 ? "\r\n" : "\n");
        }
        ExchangeReader r(bytes);
        QString line;
        for (const QByteArray &expected : lines) {
            QVERIFY(r.ar->ReadString(line));
            QCOMPARE(line, VWin1252::Decode(expected));
            QVERIFY(!line.isNull());
            if (!line.isEmpty())
                line[0] = u'\n'; // never in a line read
        }
        QVERIFY(!r.ar->ReadString(line));
    }

    // The same lines read into texts held by one pointer come back just as
    // exactly, and a short line that repeats hands every record one block.
    void repeatedLinesShareOneBlock_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("shared");
        QTest::newRow("family") << QByteArray("Muro di base") << true;
        QTest::newRow("one character") << QByteArray("L") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("accents") << QByteArray("Fase \xE8 \x80") << true;
        QTest::newRow("48 bytes") << QByteArray(48, 'w') << true;
        QTest::newRow("too long to keep") << QByteArray(200, 'x') << false;
    }
    void repeatedLinesShareOneBlock()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, shared);
        ExchangeReader r(line + "\r\n" + "Altro\r\n" + line + "\n");
        Elem first;
        Elem other;
        Elem second;
        QVERIFY(r.ar->ReadString(first.family));
        QVERIFY(r.ar->ReadString(other.family));
        QVERIFY(r.ar->ReadString(second.family));
        QVERIFY(!r.ar->ReadString(second.levelId));
        QCOMPARE(first.family.toString(), VWin1252::Decode(line));
        QCOMPARE(second.family.toString(), VWin1252::Decode(line));
        QVERIFY(!first.family.isNull()); // an empty line is empty, not null
        QCOMPARE(&first.family.toString() == &second.family.toString(), shared);
        QVERIFY(second.levelId.isNull());
        second.family = QStringLiteral("changed");
        QCOMPARE(first.family.toString(), VWin1252::Decode(line));
    }

    // Numbers read as the C library's atof reads them, to the last bit.
    void numbersAsAtof()
    {
        QList<QByteArray> texts = {"24.25", "-0", "0.1", "5.", ".5", ".", "", "  7.5 mm", "+3", "1e3", "1e",
                                   "123456789012345", "1234567890123456", "12345678901234567.5",
                                   "0.000000000000001", "0.0000000000000001", "9007199254740993", "3.14abc",
                                   "1.7976931348623157e308", "1e400", "1e-400", "inf", "12 e5", "1.2.3", "0012",
                                   "-", "-abc", "- 5", "-.", "12E3", "5.e2", "7.5 mm", "123456789012.3456", "2.7000000000000002",
                                   "-0.30000000000000004", "nan", "-infinity", "1e-310", "4.9406564584124654e-324",
                                   "0x1A", "-0X1.8p1", "0x1p-1080", "0x1p2000", "0x", "0xg", " 0x10 mm", "1,5", "+.5e-3"};
        QRandomGenerator rng(3);
        for (int i = 0; i < 20000; ++i) {
            QByteArray t = QByteArray::number(rng.bounded(Q_INT64_C(1), Q_INT64_C(100000000000000000)));
            t = t.left(qsizetype(rng.bounded(1, int(t.size()) + 1)));
            t.insert(qsizetype(rng.bounded(int(t.size()) + 1)), '.');
            texts.append(i % 2 ? t : "-" + t);
        }
        // Values as written with 17 significant digits, the shortest that
        // always read back the same double.
        for (int i = 0; i < 20000; ++i) {
            const double v = rng.generateDouble() * std::pow(10.0, rng.bounded(-8, 12));
            texts.append(QByteArray::number(i % 2 ? v : -v, 'g', 17));
        }
        std::setlocale(LC_NUMERIC, "C");
        for (const QByteArray &t : texts) {
            const double expected = std::strtod(t.constData(), nullptr);
            // The text, and the line's bytes as the readers convert them.
            for (const double got : {QrzText::ToDouble(QString::fromLatin1(t)), QrzText::ToDouble(QByteArrayView(t)),
                                     QrzText::ToDoubleQuick(QByteArrayView(t))}) {
                if (std::bit_cast<quint64>(got) != std::bit_cast<quint64>(expected))
                    QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                             .arg(QLatin1String(t))
                                             .arg(got, 0, 'g', 17)
                                             .arg(expected, 0, 'g', 17)));
            }
        }
    }

    // A line's bytes give the numbers its decoded text gives, whatever
    // characters of the code page surround the digits.
    void numbersFromBytesAsFromText_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QByteArray("42");
        QTest::newRow("blanks and sign") << QByteArray(" \t-17.5");
        QTest::newRow("no-break space first") << QByteArray("\xA0" "5");
        QTest::newRow("euro after") << QByteArray("12\x80");
        QTest::newRow("undefined byte inside") << QByteArray("3\x81" "4");
        QTest::newRow("accent before") << QByteArray("\xE0" "9");
        QTest::newRow("overflow") << QByteArray("99999999999");
        QTest::newRow("exponent") << QByteArray("2.5e2\xB0");
        QTest::newRow("empty") << QByteArray();
    }
    void numbersFromBytesAsFromText()
    {
        QFETCH(QByteArray, line);
        const QString text = VWin1252::Decode(line);
        QCOMPARE(QrzText::ToInt(QByteArrayView(line)), QrzText::ToInt(text));
        QCOMPARE(std::bit_cast<quint64>(QrzText::ToDouble(QByteArrayView(line))),
                 std::bit_cast<quint64>(QrzText::ToDouble(text)));
        QCOMPARE(std::bit_cast<quint64>(QrzText::ToDoubleQuick(QByteArrayView(line))),
                 std::bit_cast<quint64>(QrzText::ToDouble(text)));
    }

    // Blocks written, small and as large as a flush or more, reach the
    // device whole and in the order written, and lines are counted across
    // them; a device that takes fewer bytes than a large block stops the
    // writing with an error.
    void blocksWrittenInOrder_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("small ones") << QList<int>{10, 300, 5};
        QTest::newRow("large after small") << QList<int>{10, 100000, 20};
        QTest::newRow("large ones only") << QList<int>{300000, 70000};
        QTest::newRow("small ones past a flush, then large") << QList<int>{60000, 60000, 60000, 60000, 65536, 3};
    }
    void blocksWrittenInOrder()
    {
        QFETCH(QList<int>, sizes);
        QByteArray expected;
        QBuffer device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        {
            CQrzTextArchive ar(&device, CQrzTextArchive::Store);
            for (int i = 0; i < sizes.size(); ++i) {
                QByteArray block(sizes.at(i), char('a' + i));
                for (int at = 7; at < block.size(); at += 40)
                    block[at] = '\n';
                expected += block;
                ar.WriteBytes(block);
            }
            ar.Flush();
            QCOMPARE(ar.LineNumber(), qint64(expected.count('\n')));
        }
        QCOMPARE(device.data(), expected);
    }
    void largeBlockRefusedStops()
    {
        // A full disk: the device takes the first bytes of a write only.
        class FullDevice : public QIODevice {
        protected:
            qint64 readData(char *, qint64) override { return -1; }
            qint64 writeData(const char *, qint64 len) override { return qMin(len, qint64(16)); }
        } device;
        QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        CQrzTextArchive ar(&device, CQrzTextArchive::Store);
        QVERIFY_THROWS_EXCEPTION(CQrzArchiveException, ar.WriteBytes(QByteArray(100000, 'x')));
        QVERIFY(ar.HasFailed());
    }

    // A file for the add-in replaces the old one only when written whole.
    void saveFileIsAtomic()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("elems.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
        old.close();

        CQrzDocFasiInfos fasi;
        fasi.infos = {{QStringLiteral("1"), QStringLiteral("Nuova")}};
        QString error;
        QVERIFY(!CQrzTextArchive::SaveFile(path, [&](CQrzTextArchive &ar) {
            fasi.Write(ar);
            return false; // a writer that fails half way
        }, &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old\r\n"));
        f.close();

        QVERIFY(CQrzTextArchive::SaveFile(path, [&](CQrzTextArchive &ar) { return fasi.Write(ar) == 1; }, &error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), crlf({"1", "1", "Nuova", "0"}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("elems.txt")});
    }
};
VTEST_CLASS(tst_ExchangeBlocks)
#include "tst_ExchangeBlocks.moc"
