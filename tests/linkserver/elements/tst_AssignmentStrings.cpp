/*
 * Checks the text form of a record's assignments in both directions: the Get...InfosString writers
 * against exact bytes, and the Parse...Infos readers against good and malformed texts. A text is a
 * run of segments such as "[1!A!0!", giving version, family letter and inherit flag, followed by
 * items that start with the byte A7 and separate their fields with "|". The families are A for
 * price list rows and C, S and M for coded entries. toBytes and fromBytes pass the text through
 * the archive, so its encoding is tested along with the format, and rowText flattens a row for
 * comparison.
 */
#include "vtest.h"
#include "ExchangeFixture.h"
#include "CQrzElemInfo.h"
#include <QtTest>

using Elem = CQrzElemInfo;

namespace {

// The assignment texts travel as Windows-1252 lines; go through the archive
// both ways so that the bytes are what the add-in sees.
QByteArray toBytes(const QString &text)
{
    // The bytes hold the text with no line end added, so they can be compared directly with a
    // golden string.
    ExchangeWriter w;
    w.ar->WriteString(text);
    return w.bytes();
}

QString fromBytes(const QByteArray &bytes)
{
    // ReadString reads a line, so the end of line is supplied here; empty input thus becomes an
    // empty line.
    ExchangeReader r(bytes + "\r\n");
    QString line;
    r.ar->ReadString(line);
    return line;
}

// Shows the bank, article, table, the five texts from partiUguali to formula, the format and the
// sequence, in that order. idArchivio is not in it, so a difference there would not be noticed.
QString rowText(const Elem::CQrzArtInfo &r)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9/")
                   .arg(r.bancaDati)
                   .arg(r.idArticolo)
                   .arg(r.prezzoTable)
                   .arg(r.partiUguali, r.lunghezza, r.larghezza, r.altezza, r.formula, r.qtaFormat)
           + QString::number(r.sequenza);
}

const QByteArray kGuid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";

} // namespace

class tst_AssignmentStrings : public QObject {
    Q_OBJECT
private slots:
    void goldenPriceListRow()
    {
        // The literal is split after \xA7 because a hex escape takes in all hex digits that
        // follow: "\xA71" would be one escape, not two characters. The format at the end is the
        // row's default, as the test sets none, and empty texts are written as a single blank.
        const QByteArray golden = "[1!A!0!\xA7" "1|1532|0|2| | | | |* #.##0,00";
        Elem e;
        e.inheritArt = 0;
        Elem::CQrzArtInfo row;
        row.bancaDati = 1;
        row.idArticolo = 1532;
        row.partiUguali = QStringLiteral("2");
        e.artInfos.append(row);
        QCOMPARE(toBytes(e.GetArtInfosString(true)), golden);
        // The other families are at their defaults and add nothing, so the whole text equals the
        // price list segment.
        QCOMPARE(toBytes(e.GetInfosString()), golden);

        Elem back;
        QVERIFY(Elem::ParseArtInfos(fromBytes(golden), &back.artInfos, &back.inheritArt));
        QCOMPARE(back.inheritArt, 0);
        QCOMPARE(back.artInfos.size(), 1);
        // The final 1 is the sequence number, which the text does not carry; the parser numbers
        // the rows from 1. The blank fields have come back empty.
        QCOMPARE(rowText(back.artInfos[0]), QStringLiteral("1/1532/0/2/////* #.##0,00/1"));
    }

    void goldenOtherFamilies()
    {
        // The three coded families show the three cases: inheriting with an entry writes header
        // and item, not inheriting without entries writes the header alone, and the default,
        // inheriting with no entries, writes nothing.
        Elem e;
        e.inheritCap = 1;
        Elem::CQrzCapInfo cap;
        cap.codeInternal = QString::fromLatin1(kGuid);
        e.capInfos.append(cap);
        e.inheritMan = 0;
        QCOMPARE(toBytes(e.GetCapInfosString()), "[1!C!1!\xA7" "0|" + kGuid);
        QCOMPARE(toBytes(e.GetManInfosString()), QByteArray("[1!M!0!"));
        QCOMPARE(e.GetSicInfosString(), QString());
        QCOMPARE(toBytes(e.GetInfosString()), "[1!C!1!\xA7" "0|" + kGuid + "[1!M!0!");
        QCOMPARE(Elem().GetInfosString(), QString());
    }

    // Rows of the type are handed on only by a record that inherits and has
    // none of its own.
    void inheritedRowsWrittenAsOwn()
    {
        // Here inheritArt keeps its default of 1. The type's row is then written while the flag in
        // the header stays 1; with the flag at 0 the header stands alone and the type's row is
        // left out.
        Elem e;
        Elem::CQrzArtInfo row;
        row.idArticolo = 5;
        e.typeArtInfos.append(row);
        QCOMPARE(toBytes(e.GetArtInfosString(true)), QByteArray("[1!A!1!\xA7" "0|5|0| | | | | |* #.##0,00"));
        e.inheritArt = 0;
        QCOMPARE(toBytes(e.GetArtInfosString(true)), QByteArray("[1!A!0!"));
    }

    // inheritBefore and inheritAfter show whether the parser touched the caller's flag. Where a
    // refused segment says 0 and the flag stays 1, its header was not taken over.
    void parsePriceList_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("inheritBefore");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("inheritAfter");
        QTest::addColumn<QStringList>("rows");

        const QByteArray item = "\xA7" "1|10|0| | | | | |f";
        // Empty text counts as success with no rows and leaves the flag as it was.
        QTest::newRow("empty text") << QByteArray() << 0 << true << 0 << QStringList{};
        // The result is false because no row was read, yet the header's flag has already been
        // stored.
        QTest::newRow("header only") << QByteArray("[1!A!0!") << 1 << false << 0 << QStringList{};
        // Any flag other than "0" is read as 1, here changing the caller's 0.
        QTest::newRow("inherit other than 0") << QByteArray("[1!A!x!") << 0 << false << 1 << QStringList{};
        // The version is checked before the flag: the header says 0 but the caller's 1 remains.
        QTest::newRow("version above 1") << "[2!A!0!" + item << 1 << false << 1 << QStringList{};
        QTest::newRow("version 0") << "[0!A!0!" + item << 1 << true << 0 << QStringList{"1/10/0//////f/1"};
        QTest::newRow("other kind") << "[1!C!0!\xA7" "0|" + kGuid << 1 << false << 1 << QStringList{};
        QTest::newRow("kind lower case") << "[1!a!0!" + item << 1 << false << 1 << QStringList{};
        QTest::newRow("segment starts with !") << "[!1!A!0!" + item << 1 << false << 1 << QStringList{};
        QTest::newRow("no ! at all") << QByteArray("[1A0") << 1 << false << 1 << QStringList{};
        // A price list item needs exactly nine fields; one fewer or one more and the item is
        // refused.
        QTest::newRow("eight fields") << QByteArray("[1!A!1!\xA7" "1|10|0| | | | |f") << 1 << false << 1 << QStringList{};
        QTest::newRow("ten fields") << QByteArray("[1!A!1!\xA7" "1|10|0| | | | | |f|g") << 1 << false << 1 << QStringList{};
        // An empty field vanishes in the split, leaving eight of the nine. This is why the writer
        // puts a blank in place of an empty text.
        QTest::newRow("empty field lost") << QByteArray("[1!A!1!\xA7" "1|10|0|| | | | |f") << 1 << false << 1 << QStringList{};
        QTest::newRow("article 0") << QByteArray("[1!A!1!\xA7" "1|0|0| | | | | |f") << 1 << false << 1 << QStringList{};
        QTest::newRow("article text") << QByteArray("[1!A!1!\xA7" "1|x|0| | | | | |f") << 1 << false << 1 << QStringList{};
        // Banks 0, 1 and 2 are accepted in these cases; 3 and -1 lie just outside and cost the
        // item.
        QTest::newRow("bank 3") << QByteArray("[1!A!1!\xA7" "3|10|0| | | | | |f") << 1 << false << 1 << QStringList{};
        QTest::newRow("bank -1") << QByteArray("[1!A!1!\xA7" "-1|10|0| | | | | |f") << 1 << false << 1 << QStringList{};
        // Nine good fields follow the leading "|", but the item is still refused.
        QTest::newRow("item starts with |") << QByteArray("[1!A!1!\xA7|1|10|0| | | | | |f") << 1 << false << 1 << QStringList{};
        // The format is the one field where a lone blank survives; in the texts before it a lone
        // blank means empty.
        QTest::newRow("format kept as is") << QByteArray("[1!A!1!\xA7" "2|7|3|a|b|c|d|e| ") << 1 << true << 1
                                           << QStringList{"2/7/3/a/b/c/d/e/ /1"};
        // One good row is enough for success, and refused items use up no sequence number: the
        // rows kept are 1 and 2.
        QTest::newRow("bad item between good ones")
                << "[1!A!1!" + item + "\xA7" "1|0|0| | | | | |f" + item << 1 << true << 1
                << QStringList{"1/10/0//////f/1", "1/10/0//////f/2"};
        // Rows add up over the segments and the numbering runs on to 3, while the flag is the last
        // segment's, 0. The height " 5" keeps its leading blank, since only a text that is just a
        // blank becomes empty.
        QTest::newRow("two segments")
                << "[1!A!1!" + item + "\xA7" "2|11|4|2|3| | |x|g" + "[1!A!0!\xA7" "0|12|1| | | | 5|y|h" << 1 << true << 0
                << QStringList{"1/10/0//////f/1", "2/11/4/2/3///x/g/2", "0/12/1//// 5/y/h/3"};
        QTest::newRow("other family between") << "[1!C!1!\xA7" "0|" + kGuid + "[1!A!0!" + item << 1 << true << 0
                                              << QStringList{"1/10/0//////f/1"};
        QTest::newRow("bare text") << QByteArray("ciao") << 1 << false << 1 << QStringList{};
    }
    void parsePriceList()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, inheritBefore);
        QFETCH(bool, result);
        QFETCH(int, inheritAfter);
        QFETCH(QStringList, rows);
        // The second time the text is met again, as the next element of a
        // type meets it; the rows handed out the first time were changed
        // in between.
        QList<Elem::CQrzArtInfo> first;
        for (int pass = 0; pass < 2; ++pass) {
            QList<Elem::CQrzArtInfo> list;
            int inherit = inheritBefore;
            QCOMPARE(Elem::ParseArtInfos(fromBytes(text), &list, &inherit), result);
            QCOMPARE(inherit, inheritAfter);
            QStringList got;
            for (const auto &r : list)
                got << rowText(r);
            QCOMPARE(got, rows);
            // Changes the rows only after they were checked. If the parser kept its result and
            // shared it with the caller, the second pass would show "changed" or the extra row.
            for (auto &r : list)
                r.altezza = QStringLiteral("changed");
            list.append(Elem::CQrzArtInfo());
            // Keeps the altered list alive through the next pass, so its data still exists when
            // the same text is parsed again.
            first = list;
        }
    }

    // The records parsed into start with the default flag 1, so a 0 afterwards must come from the
    // header.
    void parseCoded_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("inheritAfter");
        QTest::addColumn<QStringList>("codes");

        QTest::newRow("spec") << QChar('C') << "[1!C!0!\xA7" "2|" + kGuid << true << 0 << QStringList{"2:" + kGuid};
        QTest::newRow("safety") << QChar('S') << "[1!S!1!\xA7" "0|" + kGuid << true << 1 << QStringList{"0:" + kGuid};
        QTest::newRow("maintenance") << QChar('M') << "[1!M!0!\xA7" "1|" + kGuid << true << 0 << QStringList{"1:" + kGuid};
        // Blanks are removed from the whole code, inside as well as at the ends.
        QTest::newRow("blanks in code") << QChar('C') << QByteArray("[1!C!1!\xA7" "0| {AB CD} ") << true << 1
                                        << QStringList{"0:{ABCD}"};
        // Nothing is left of the code once the blank is gone, so the item is refused, though the
        // header's 0 has been stored.
        QTest::newRow("blank code") << QChar('C') << QByteArray("[1!C!0!\xA7" "0| ") << false << 0 << QStringList{};
        QTest::newRow("bank 3") << QChar('S') << "[1!S!0!\xA7" "3|" + kGuid << false << 0 << QStringList{};
        QTest::newRow("three fields") << QChar('M') << "[1!M!0!\xA7" "0|" + kGuid + "|x" << false << 0 << QStringList{};
        // The empty part after "|" does not count, which leaves one field where two are needed.
        QTest::newRow("one field") << QChar('M') << QByteArray("[1!M!0!\xA7" "0|") << false << 0 << QStringList{};
        // A segment of another family is passed over without reading its flag, so the 1 stays.
        QTest::newRow("price text to spec parser") << QChar('C') << QByteArray("[1!A!0!\xA7" "1|10|0| | | | | |f")
                                                   << false << 1 << QStringList{};
        QTest::newRow("two segments") << QChar('S') << QByteArray("[1!S!0!\xA7" "0|a[1!S!1!\xA7" "1|b\xA7" "2|c") << true << 1
                                      << QStringList{"0:a", "1:b", "2:c"};
        QTest::newRow("empty") << QChar('C') << QByteArray() << true << 1 << QStringList{};
    }
    void parseCoded()
    {
        QFETCH(QChar, kind);
        QFETCH(QByteArray, text);
        QFETCH(bool, result);
        QFETCH(int, inheritAfter);
        QFETCH(QStringList, codes);
        const QString t = fromBytes(text);
        // The second time the text is met again on this thread, as the next
        // element of a type meets it; the entries handed out the first time
        // were changed in between.
        auto parse = [&](auto parser, auto list, int Elem::*inherit) {
            Elem first;
            for (int pass = 0; pass < 2; ++pass) {
                Elem e;
                // The list and flag come in as member pointers, so one body serves the three
                // families. A failing QCOMPARE leaves only this lambda, which is enough because
                // nothing follows the call in the test.
                QCOMPARE(parser(t, &(e.*list), &(e.*inherit)), result);
                QCOMPARE(e.*inherit, inheritAfter);
                QStringList got;
                for (const auto &i : e.*list)
                    got << QStringLiteral("%1:%2").arg(i.bancaDati).arg(i.codeInternal);
                QCOMPARE(got, codes);
                for (qsizetype i = 0; i < (e.*list).size(); ++i)
                    (e.*list)[i].codeInternal = QStringLiteral("changed");
                first = e;
            }
        };
        if (kind == u'C')
            parse([](const QString &x, auto *l, int *i) { return Elem::ParseCapInfos(x, l, i); }, &Elem::capInfos,
                  &Elem::inheritCap);
        else if (kind == u'S')
            parse([](const QString &x, auto *l, int *i) { return Elem::ParseSicInfos(x, l, i); }, &Elem::sicInfos,
                  &Elem::inheritSic);
        else
            parse([](const QString &x, auto *l, int *i) { return Elem::ParseManInfos(x, l, i); }, &Elem::manInfos,
                  &Elem::inheritMan);
    }

    // A record with all four families written as one text and each family
    // parsed back out of it into a reset record.
    void roundTripAllFamilies()
    {
        Elem src;
        // Two families are set to 0 and the other two stay at 1, so a flag read from the wrong
        // segment would show.
        src.inheritArt = 0;
        src.inheritSic = 0;
        // The rows cover banks 0 to 2, an empty partiUguali in the middle one, and two characters
        // beyond ASCII. The euro sign is in Windows-1252 but not in Latin-1, so a Latin-1 archive
        // would lose it.
        for (int i = 0; i < 3; ++i) {
            Elem::CQrzArtInfo r;
            r.bancaDati = quint8(i);
            r.idArticolo = 100 + i;
            r.prezzoTable = i;
            r.partiUguali = i == 1 ? QString() : QStringLiteral("2");
            r.lunghezza = QStringLiteral("\"Lunghezza\"*2,5");
            r.formula = i == 2 ? QStringLiteral("\"Area\" \xE8 ok") : QString();
            r.qtaFormat = QStringLiteral("#.##0,000 \u20AC");
            src.artInfos.append(r);
        }
        Elem::CQrzCapInfo c;
        c.bancaDati = 2;
        c.codeInternal = QString::fromLatin1(kGuid);
        // The same entry twice: duplicates must come back as two.
        src.capInfos = {c, c};
        Elem::CQrzSicInfo s;
        s.codeInternal = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
        src.sicInfos = {s};
        Elem::CQrzManInfo m;
        m.bancaDati = 1;
        m.codeInternal = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
        src.manInfos = {m};

        const QString text = fromBytes(toBytes(src.GetInfosString()));
        Elem back;
        // 7 is neither of the values a parser stores, so each flag checked below must have been
        // written by its parser.
        back.inheritArt = back.inheritCap = back.inheritSic = back.inheritMan = 7;
        // All four parsers get the full text, and each has to pass over the other families'
        // segments.
        QVERIFY(Elem::ParseArtInfos(text, &back.artInfos, &back.inheritArt));
        QVERIFY(Elem::ParseCapInfos(text, &back.capInfos, &back.inheritCap));
        QVERIFY(Elem::ParseSicInfos(text, &back.sicInfos, &back.inheritSic));
        QVERIFY(Elem::ParseManInfos(text, &back.manInfos, &back.inheritMan));
        QCOMPARE(back.inheritArt, 0);
        QCOMPARE(back.inheritCap, 1);
        QCOMPARE(back.inheritSic, 0);
        QCOMPARE(back.inheritMan, 1);
        QCOMPARE(back.artInfos.size(), 3);
        for (int i = 0; i < 3; ++i) {
            Elem::CQrzArtInfo expect = src.artInfos[i];
            // The source rows were never numbered, so the parser's numbers 1 to 3 are put into the
            // expected row.
            expect.sequenza = i + 1;
            QCOMPARE(rowText(back.artInfos[i]), rowText(expect));
        }
        QCOMPARE(back.capInfos.size(), 2);
        QCOMPARE(back.capInfos[1].codeInternal, c.codeInternal);
        QCOMPARE(back.capInfos[1].bancaDati, 2);
        QCOMPARE(back.sicInfos[0].codeInternal, s.codeInternal);
        QCOMPARE(back.manInfos[0].bancaDati, 1);
        QCOMPARE(back.GetInfosString(), src.GetInfosString());
    }

    // The format has no escapes: a delimiter inside a text costs that item.
    void delimiterInTextLosesItem()
    {
        Elem src;
        Elem::CQrzArtInfo r;
        r.idArticolo = 1;
        r.formula = QStringLiteral("a|b");
        // The second row starts as a copy and then gets a formula without a delimiter. The first
        // is written with ten fields, as "a|b" splits in two, and is refused; the second still
        // makes the parse succeed.
        src.artInfos = {r, r};
        src.artInfos[1].formula = QStringLiteral("ok");
        Elem back;
        QVERIFY(Elem::ParseArtInfos(src.GetArtInfosString(true), &back.artInfos, &back.inheritArt));
        QCOMPARE(back.artInfos.size(), 1);
        QCOMPARE(back.artInfos[0].formula, QStringLiteral("ok"));
    }
};
VTEST_CLASS(tst_AssignmentStrings)
#include "tst_AssignmentStrings.moc"
