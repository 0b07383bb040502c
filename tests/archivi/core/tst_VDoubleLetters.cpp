/*
 * Checks numbers spelled out as words, written without blanks, in several languages. A table
 * supplies value, pattern, language code, marks flag and expected text, and QtTest runs the words
 * test once per row. A separate test covers the calls that take languages by name and return one
 * line for each.
 */
#include "vtest.h"
#include "VDoubleLetters.h"
#include <QtTest>

namespace {
// Italian notation: the dot groups thousands and the comma opens the decimals. With kTwo the
// decimals follow a slash as two digits, so 1234.5 ends in "/50".
const QString kWhole = QStringLiteral("#.##0");
const QString kTwo = QStringLiteral("#.##0,00");
}

class tst_VDoubleLetters : public QObject {
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("text");
        // The defaults mean Italian, no marks and no decimals. The pattern comes last, so a row
        // with decimals must spell out language and marks too.
        auto it = [](const char *name, double v, const char *text, int lang = 0, int marks = 0,
                     const QString &pattern = kWhole) {
            QTest::newRow(name) << v << pattern << lang << marks << QString::fromUtf8(text);
        };
        it("it 0", 0, "zero");
        it("it 1", 1, "uno");
        // Vowels that meet are elided: venti loses its i before uno and otto, cento its o before
        // otto and ottanta, but not before uno (101 is centouno).
        it("it 21", 21, "ventuno");
        it("it 28", 28, "ventotto");
        it("it 101", 101, "centouno");
        it("it 108", 108, "centotto");
        it("it 180", 180, "centottanta");
        it("it 1000", 1000, "mille");
        it("it 1001", 1001, "milleuno");
        it("it 2000", 2000, "duemila");
        it("it 21000", 21000, "ventunmila");
        it("it 101000", 101000, "centounmila");
        it("it 1000000", 1e6, "unmilione");
        it("it 2000000", 2e6, "duemilioni");
        it("it 1234567", 1234567, "unmilioneduecentotrentaquattromilacinquecentosessantasette");
        it("it 2500000000", 2.5e9, "duemiliardicinquecentomilioni");
        it("it -5", -5, "menocinque");
        it("it 1234.5", 1234.5, "milleduecentotrentaquattro/50", 0, 0, kTwo);
        // Marks go in after elision has its effect: venti without its i leaves a lone t, giving
        // "~ven~t~uno". Without the marks the text is the plain "ventuno".
        it("marks 21", 21, "~ven~t~uno", 0, 1);
        it("marks 180", 180, "~cen~t~ot~tan~ta", 0, 1);
        it("marks 2021", 2021, "~due~mi~la~ven~t~uno", 0, 1);
        it("marks -5 en", -5, "~me~nofive", 1, 1);
        it("en 100", 100, "onehundred", 1);
        it("en 1000", 1000, "onethousand", 1);
        it("en 21", 21, "twentyone", 1);
        it("en 2000000", 2e6, "twomillions", 1);
        it("fr 71", 71, "soixantedixun", 2);
        it("fr 80", 80, "quatrevingts", 2);
        it("fr 1001", 1001, "milleun", 2);
        // One is "eins" at the end of a number, "ein" before und or tausend, and "eine" before
        // million.
        it("de 1", 1, "eins", 3);
        it("de 21", 21, "einundzwanzig", 3);
        it("de 101", 101, "hunderteins", 3);
        it("de 1000", 1000, "tausend", 3);
        it("de 101000", 101000, "hunderteintausend", 3);
        it("de 1000000", 1e6, "einemillion", 3);
        it("de 2000000", 2e6, "zweimillionen", 3);
        it("other code 21", 21, "ventiun", 7);
        // Rounding follows the pattern's decimals.
        it("it 2.345 two decimals", 2.345, "due/35", 0, 0, kTwo);
        it("it 0.4 whole", 0.4, "zero");
        // A negative value that rounds to zero has no minus word.
        it("it -0.001", -0.001, "zero/00", 0, 0, kTwo);
        // From 10^12 up: thousands of billions, never "mille" alone.
        it("it 10^12", 1e12, "millemiliardi");
        // The billions are counted as a number of their own: 21*10^12 is 21000 billions, so
        // "ventunmila" plus "miliardi", and 10^15 is a million billions, "unmilionemiliardi".
        it("it 2*10^12", 2e12, "duemilamiliardi");
        it("it 10^12+1000", 1e12 + 1000, "millemiliardimille");
        // A double holds whole numbers exactly up to 2^53, about 9*10^15, so all thirteen digits
        // arrive intact.
        it("it 1234567890123", 1234567890123.0,
           "milleduecentotrentaquattromiliardicinquecentosessantasettemilioniottocentonovantamilacentoventitre");
        it("it 21*10^12", 21e12, "ventunmilamiliardi");
        it("it 10^15", 1e15, "unmilionemiliardi");
        it("en 10^12", 1e12, "onethousandbillions", 1);
        it("de 10^12", 1e12, "tausendmilliarden", 3);
        it("de 10^12+1", 1e12 + 1, "tausendmilliardeneins", 3);
        it("marks 10^12", 1e12, "~mil~le~mi~liar~di", 0, 1);
    }
    void words()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(int, language);
        QFETCH(int, marks);
        QFETCH(QString, text);
        QCOMPARE(VDoubleLettersMultiLanguage(value, pattern, (unsigned char)language, marks), text);
    }

    void languageList()
    {
        // Names match in either case; the lines follow the list's order, with CRLF between them
        // and none at the end.
        const QStringList langs{QStringLiteral("inglese"), QStringLiteral("Tedesco")};
        QCOMPARE(VDoubleLetters(21, kWhole, &langs, 0), QStringLiteral("twentyone\r\neinundzwanzig"));
        // A null list, an empty list and the overload without a list all fall back to Italian.
        QCOMPARE(VDoubleLetters(21, kWhole, nullptr, 0), QStringLiteral("ventuno"));
        const QStringList none;
        QCOMPARE(VDoubleLetters(21, kWhole, &none, 0), QStringLiteral("ventuno"));
        QCOMPARE(VDoubleLetters(21, kWhole, 0), QStringLiteral("ventuno"));
    }
};
VTEST_CLASS(tst_VDoubleLetters)
#include "tst_VDoubleLetters.moc"
