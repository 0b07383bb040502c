/*
 * Checks that a connection text keeps its values apart whatever they hold, and that a password can
 * be taken out of it completely. Each test function gets its inputs from the data function of the
 * same name, one run per row. One direction sets values, writes the text and parses it again; the
 * other parses a ready-made text, takes the password and parses what is left. Both end by checking
 * that writing a parsed text gives the same text again.
 */
#include "vtest.h"

#include "VdbConnectionString.h"

#include <QtTest>

// Connection texts with values that a user or a peer may type: quotes,
// separators, blanks, and passwords hidden where a careless reader would
// miss them.
class tst_VdbConnectionString : public QObject {
    Q_OBJECT

private slots:
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("Lavori 2024");
        QTest::newRow("separator") << QStringLiteral("a;b");
        QTest::newRow("quote inside") << QStringLiteral("Casa \"Rossi\"");
        QTest::newRow("lone quote") << QStringLiteral("x\"");
        QTest::newRow("starts with quote") << QStringLiteral("\"x");
        QTest::newRow("only quotes") << QStringLiteral("\"\"\"");
        // If the quote in the value were written undoubled, it would close the quoting early and
        // the rest would read as a Password pair.
        QTest::newRow("quote and separator") << QStringLiteral("x\";Password=segreto");
        QTest::newRow("looks like a pair") << QStringLiteral("x;Initial Catalog=altro");
        QTest::newRow("equals") << QStringLiteral("a=b==c");
        QTest::newRow("outer blanks") << QStringLiteral("  spazi  ");
        QTest::newRow("line break") << QStringLiteral("riga\nriga");
        QTest::newRow("empty") << QString();
        QTest::newRow("path with separator") << QStringLiteral("/home/u/a;b/\"c\".db");
    }

    // Every value reads back as it was set, whatever it holds, and the other
    // values of the text are not disturbed by it.
    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        VdbConnectionString cs;
        cs.SetValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
        cs.SetValue(QStringLiteral("Data Source"), value);
        cs.SetValue(QStringLiteral("Initial Catalog"), value);
        cs.SetValue(QStringLiteral("User ID"), QStringLiteral("mario"));
        const QString text = cs.GetText();

        const VdbConnectionString back(text);
        QCOMPARE(back.GetProvider(), QStringLiteral("PostgreSQL"));
        QCOMPARE(back.GetDataSource(), value);
        // The data source has just been compared with the value, so this shows that both keys
        // holding the same awkward text read back alike.
        QCOMPARE(back.GetInitialCatalog(), back.GetDataSource());
        QCOMPARE(back.GetUserId(), QStringLiteral("mario"));
        // No password was ever set; a row whose value contains "Password=segreto" must not make
        // one appear.
        QCOMPARE(back.Value(QStringLiteral("Password")), QString());
        QCOMPARE(back.GetText(), text);
    }

    void hostileTextsLoseTheirPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("catalog");
        QTest::newRow("plain") << QStringLiteral("Provider=PostgreSQL;Data Source=srv;Initial Catalog=x;Password=segreto")
                               << QStringLiteral("x");
        // A quote that is never closed counts as an ordinary character: the catalogue reads as "x
        // with its quote, and the semicolon after it still ends the value.
        QTest::newRow("after an open quote")
                << QStringLiteral("Provider=PostgreSQL;Data Source=srv;Initial Catalog=\"x;Password=segreto")
                << QStringLiteral("\"x");
        QTest::newRow("after a closed quote")
                << QStringLiteral("Provider=PostgreSQL;Data Source=srv;Initial Catalog=\"x\";Password=segreto")
                << QStringLiteral("x");
        // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b and the quoting
        // ends only at the last one.
        QTest::newRow("doubled quotes before it")
                << QStringLiteral("Provider=PostgreSQL;Initial Catalog=\"a\"\"b\";Data Source=srv;Password=segreto")
                << QStringLiteral("a\"b");
        QTest::newRow("quoted password")
                << QStringLiteral("Provider=PostgreSQL;Data Source=srv;Password=\"segreto\";Initial Catalog=x")
                << QStringLiteral("x");
        QTest::newRow("blanks and case")
                << QStringLiteral("Provider=PostgreSQL; Data Source = srv ;  pAsSwOrD = segreto ;Initial Catalog=x")
                << QStringLiteral("x");
        QTest::newRow("pwd first") << QStringLiteral("Pwd=segreto;Provider=PostgreSQL;Data Source=srv;Initial Catalog=x")
                                   << QStringLiteral("x");
        // Both pairs have to go; removing just one would leave the password in the kept text.
        QTest::newRow("given twice")
                << QStringLiteral("Provider=PostgreSQL;Password=segreto;Data Source=srv;Initial Catalog=x;Password=segreto")
                << QStringLiteral("x");
        // The quote belongs to a key here and must not open a quoted value that would swallow the
        // pairs after it.
        QTest::newRow("stray quote in a key")
                << QStringLiteral("Provider=PostgreSQL;Data Source=srv;x\"=1;Initial Catalog=x;Password=segreto")
                << QStringLiteral("x");
    }

    // The password comes out wherever it stands, and the text that is kept
    // holds nothing of it.
    void hostileTextsLoseTheirPassword()
    {
        QFETCH(QString, text);
        QFETCH(QString, catalog);
        VdbConnectionString cs(text);
        QCOMPARE(cs.TakePassword(), QStringLiteral("segreto"));
        const QString kept = cs.GetText();
        QVERIFY2(!kept.contains(QStringLiteral("segreto")), qPrintable(kept));
        const VdbConnectionString back(kept);
        QCOMPARE(back.GetInitialCatalog(), catalog);
        QCOMPARE(back.GetDataSource(), QStringLiteral("srv"));
        // A kept text is already in its final form: parsing and writing it once more changes
        // nothing.
        QCOMPARE(VdbConnectionString(kept).GetText(), kept);
    }
};

VTEST_CLASS(tst_VdbConnectionString)
#include "tst_VdbConnectionString.moc"
