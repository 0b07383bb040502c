/*
 * Checks how a search text is cut into terms and how the terms are matched against plain and rich
 * texts. Tables fix the rules for quotes, blanks and case. The rich text tests rest on one rule:
 * searching the bytes must give the same answer as searching the plain text converted from them. A
 * generator with a fixed seed puts that rule to the test on thousands of random RTF texts, with
 * VEditorRtfToText as the reference.
 */
#include "vtest.h"
#include "VTextSearch.h"
#include "VEditorRtfToText.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Random rich texts of the shapes a reader meets: words broken by formats,
// groups, destinations, escapes, dropped bytes and line ends.
QByteArray randomRtf(QRandomGenerator &rng)
{
    // "qualit" stops short of its accented letter, which a following \'e0 can supply, so a term
    // may span plain letters and an escape.
    static const char *const words[] = {"Muratura", "mattoni", "SCAVO", "scavo", "sezione", "intonaco", "Calcestruzzo", "C25/30",
                                        "classe", "armato", "pilastri", "kg", "posa", "in", "opera", "Legge", "cm", "30x50",
                                        "d'appalto", "qualit", "e", "a", "Ik", "KI", "iso", "perch"};
    // The order matters: the entries from \sect on are the rare ones and start at index 36. A new
    // common mark belongs before them, and the limit in the loop has to grow with it.
    static const char *const marks[] = {"\\b ", "\\b0 ", "{\\i ", "}", "{", "\\par ", "\\line ", "\\tab ", "\\'e0", "\\'ad", "\\-",
                                        "\\~", "\\emdash ", "{\\*\\bkmkstart x}", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 12}}", "\r\n",
                                        "\\fs20 ", "\\cf1 ", "\\{", "\\}", "\\\\", "{\\pict 0102ab}", "\\plain ", "\\pard ",
                                        "\\lang1040 ", "\\cell ", "\\row ", "\\page ", "{\\v hidden}", "\\f1 ", "\\ul ", "\\ulnone ",
                                        "\x01", "\xe8", "\\:", "{\\b ab}", "\\sect ", "\\*", "\\'41", "\\u105?", "\\bin2 xy"};
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Times Kim;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;}\n\\pard\\plain ";
    // A text gets between 3 and 27 pieces.
    const int pieces = 3 + int(rng.bounded(25));
    for (int i = 0; i < pieces; ++i) {
        // Of ten values, 0 to 4 add a word, 5 to 7 a blank and 8 or 9 a mark. Blanks come by
        // chance too, so neighbouring words may run together.
        const int kind = int(rng.bounded(10));
        // Rare marks only now and then, so that most texts stay free of them.
        const qsizetype rare = 36;
        const qsizetype markCount = rng.bounded(20) == 0 ? qsizetype(std::size(marks)) : rare;
        if (kind < 5) {
            QByteArray w = words[rng.bounded(int(std::size(words)))];
            // The position lies between 1 and size - 1, so letters remain on both sides of the
            // mark. A one-letter word has no such place and is left whole.
            if (rng.bounded(3) == 0 && w.size() > 1) // a mark inside the word
                w.insert(1 + int(rng.bounded(int(w.size() - 1))), marks[rng.bounded(markCount)]);
            rtf += w;
        } else if (kind < 8) {
            rtf += ' ';
        } else {
            // Braces are drawn singly, so groups can be unbalanced. The search and the conversion
            // must agree on such texts as well.
            rtf += marks[rng.bounded(markCount)];
        }
    }
    return rtf + "}";
}

// Terms to look for: pieces of the plain text (which it holds) and words.
QString randomTerm(QRandomGenerator &rng, const QString &plain)
{
    // Two times out of three the term is cut from the plain text, so that hits are frequent enough
    // to mean something.
    if (!plain.isEmpty() && rng.bounded(3) != 0) {
        const int from = int(rng.bounded(int(plain.size())));
        QString t = plain.mid(from, 1 + int(rng.bounded(7))).trimmed();
        if (rng.bounded(2) == 0)
            t = t.toUpper();
        // A quote would change how the text is split into terms, and a blank piece would give
        // none. Both cases fall through to the fixed words.
        if (!t.isEmpty() && !t.contains(u'"'))
            return t;
    }
    // Several of these stand in the RTF source but outside its plain text, such as Arial in the
    // font table or ansi in the header. A search over the raw bytes would report them wrongly.
    static const char *const terms[] = {"scavo", "MURATURA", "mattoni", "ik", "kg", "Arial", "ansi", "12", "ai", "ab", "calce",
                                        "xy", "hidden", "Times", "ro"};
    return QString::fromLatin1(terms[rng.bounded(int(std::size(terms)))]);
}

} // namespace

class tst_VTextSearch : public QObject {
    Q_OBJECT
private slots:
    void terms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("terms");
        // Quoted phrases are taken out first and lead the list, before the single words in their
        // order.
        QTest::newRow("phrases first") << "red \"big dog\" cat" << QStringList{"big dog", "red", "cat"};
        QTest::newRow("empty quotes") << "\"\" a" << QStringList{"a"};
        // A quote without a partner is an ordinary character and stays with its word.
        QTest::newRow("lone quote") << "a \"b" << QStringList{"a", "\"b"};
        QTest::newRow("blanks") << "  uno   due  " << QStringList{"uno", "due"};
        QTest::newRow("blanks only") << "    " << QStringList{};
        QTest::newRow("quoted blanks") << "\"  \"" << QStringList{"  "};
        QTest::newRow("tab is no separator") << "a\tb c" << QStringList{"a\tb", "c"};
        // Removing the phrase also separates its neighbours: x and y become two terms and not
        // "xy".
        QTest::newRow("two phrases") << "x\"p q\"y \"r\"" << QStringList{"p q", "r", "x", "y"};
        QTest::newRow("three quotes") << "\"a\" \"b" << QStringList{"a", "\"b"};
    }
    void terms()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, terms);
        VTextSearch s;
        s.SetText(text);
        QCOMPARE(s.GetTerms(), terms);
        // The text comes back exactly as given, blanks and quotes included, even where it yields
        // no terms.
        QCOMPARE(s.GetText(), text);
    }

    void find_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("caseFlag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("no terms, empty text") << "" << 0 << "" << 1;
        QTest::newRow("no terms, null text") << "" << 0 << QString() << 1;
        // Without terms an empty text matches, but any other text gets the fallback value, which
        // is 0 when none is passed.
        QTest::newRow("no terms, text") << " " << 0 << "abc" << 0;
        QTest::newRow("case ignored") << "Mario" << 0 << "da MARIO rossi" << 1;
        QTest::newRow("case kept") << "Mario" << 1 << "da MARIO rossi" << 0;
        QTest::newRow("case kept, same case") << "Mario" << 1 << "da Mario rossi" << 1;
        QTest::newRow("inside a word") << "ros" << 0 << "rossi" << 1;
        QTest::newRow("any order") << "cat red" << 0 << "red cat" << 1;
        QTest::newRow("one missing") << "cat red dog" << 0 << "red cat" << 0;
        // The words are both there but in the wrong order, so the phrase isn't found.
        QTest::newRow("phrase kept whole") << "\"big dog\"" << 0 << "dog big" << 0;
        QTest::newRow("phrase found") << "\"big dog\" red" << 0 << "a red Big Dog" << 1;
        QTest::newRow("accented letters") << "città" << 0 << "CITTÀ" << 1;
        QTest::newRow("quoted blanks") << "\"  \"" << 0 << "a  b" << 1;
    }
    void find()
    {
        QFETCH(QString, search);
        QFETCH(int, caseFlag);
        QFETCH(QString, text);
        QFETCH(int, expected);
        VTextSearch s;
        s.SetCase(caseFlag);
        s.SetText(search);
        QCOMPARE(s.Find(text), expected);
    }

    void fallbackAndRichText()
    {
        VTextSearch s;
        // The second argument is the answer for a search without terms. Once a term is set, a miss
        // returns 0 whatever the fallback is.
        QCOMPARE(s.Find(QStringLiteral("abc"), 7), 7);
        QCOMPARE(s.Find(QByteArray("anything")), 1);  // every rich text matches with no terms
        s.SetText(QStringLiteral("rosso"));
        QCOMPARE(s.Find(QStringLiteral("abc"), 7), 0);
        QCOMPARE(s.Find(QByteArray("muro ROSSO")), 1);  // plain text stored as rich text
        QCOMPARE(s.Find(QByteArray("muro blu")), 0);
        // RTF is searched through its plain text: formatting splits no word,
        // control words are no text.
        const QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252 muro {\\b ros}so\\par mattoni \\'e0}");
        QCOMPARE(s.Find(rtf), 1);
        // Both terms must be found: one ignoring case, the other through the escape \'e0, which
        // stands for à.
        s.SetText(QStringLiteral("MATTONI à"));
        QCOMPARE(s.Find(rtf), 1);
        // The word is in the bytes as a control word, so this would match if the raw bytes were
        // searched.
        s.SetText(QStringLiteral("ansicpg1252"));
        QCOMPARE(s.Find(rtf), 0);
    }

    // A rich text is ruled out from its bytes only when its plain text truly
    // lacks a term: on random texts the bytes answer as the plain text does.
    void richTextAnswersAsItsPlainText()
    {
        // The fixed seed makes a run repeatable, so a failing text turns up again.
        QRandomGenerator rng(20240611);
        int found = 0;
        for (int i = 0; i < 4000; ++i) {
            const QByteArray rtf = randomRtf(rng);
            const QString plain = VEditorRtfToText(rtf, -1, 1);
            // A new search for each text keeps terms from one round out of the next.
            VTextSearch s;
            QString text = randomTerm(rng, plain);
            if (rng.bounded(3) == 0)
                text += QLatin1Char(' ') + randomTerm(rng, plain);
            // In quotes the whole text, blanks included, becomes one phrase that has to match
            // across formatting.
            if (rng.bounded(5) == 0)
                text = QLatin1Char('"') + text + QLatin1Char('"');
            s.SetText(text);
            // The converted plain text gives the reference answer, 0 or 1, which can therefore be
            // summed in found.
            const int expected = s.Find(plain, 0);
            found += expected;
            if (s.Find(rtf) != expected)
                QFAIL(qPrintable(QStringLiteral("\"%1\" in %2 (plain text: %3)").arg(text, QString::fromLatin1(rtf), plain)));
            // The bytes where the engine holds them answer alike, and a
            // text read whole is the one the list shows.
            QString read;
            // The text read is compared on a hit alone, because a miss may be decided without
            // reading to the end.
            if (s.Find(QByteArrayView(rtf), &read) != expected || (expected && read != plain))
                QFAIL(qPrintable(QStringLiteral("\"%1\" in the bytes of %2").arg(text, QString::fromLatin1(rtf))));
        }
        // Without this check the test would also pass if nearly all the answers were misses.
        QVERIFY(found > 1000); // the texts hold many of the terms
    }

    void resetKeepsNothing()
    {
        VTextSearch s;
        s.SetCase(1);
        s.SetText(QStringLiteral("a b"));
        // Both the case flag and the text are set beforehand, so a reset that forgot one of them,
        // or the terms made from the text, would show.
        s.Reset();
        QCOMPARE(s.GetCase(), 0);
        QVERIFY(s.GetTerms().isEmpty());
        QVERIFY(s.GetText().isEmpty());
    }
};
VTEST_CLASS(tst_VTextSearch)
#include "tst_VTextSearch.moc"
