#include "vtest.h"
#include "VTextSearch.h"
#include <QtTest>

class tst_VTextSearch : public QObject {
    Q_OBJECT
private slots:
    void terms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("terms");
        QTest::newRow("phrases first") << "red \"big dog\" cat" << QStringList{"big dog", "red", "cat"};
        QTest::newRow("empty quotes") << "\"\" a" << QStringList{"a"};
        QTest::newRow("lone quote") << "a \"b" << QStringList{"a", "\"b"};
        QTest::newRow("blanks") << "  uno   due  " << QStringList{"uno", "due"};
        QTest::newRow("blanks only") << "    " << QStringList{};
        QTest::newRow("quoted blanks") << "\"  \"" << QStringList{"  "};
        QTest::newRow("tab is no separator") << "a\tb c" << QStringList{"a\tb", "c"};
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
        QTest::newRow("no terms, text") << " " << 0 << "abc" << 0;
        QTest::newRow("case ignored") << "Mario" << 0 << "da MARIO rossi" << 1;
        QTest::newRow("case kept") << "Mario" << 1 << "da MARIO rossi" << 0;
        QTest::newRow("case kept, same case") << "Mario" << 1 << "da Mario rossi" << 1;
        QTest::newRow("inside a word") << "ros" << 0 << "rossi" << 1;
        QTest::newRow("any order") << "cat red" << 0 << "red cat" << 1;
        QTest::newRow("one missing") << "cat red dog" << 0 << "red cat" << 0;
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
        s.SetText(QStringLiteral("MATTONI à"));
        QCOMPARE(s.Find(rtf), 1);
        s.SetText(QStringLiteral("ansicpg1252"));
        QCOMPARE(s.Find(rtf), 0);
    }

    void resetKeepsNothing()
    {
        VTextSearch s;
        s.SetCase(1);
        s.SetText(QStringLiteral("a b"));
        s.Reset();
        QCOMPARE(s.GetCase(), 0);
        QVERIFY(s.GetTerms().isEmpty());
        QVERIFY(s.GetText().isEmpty());
    }
};
VTEST_CLASS(tst_VTextSearch)
#include "tst_VTextSearch.moc"
