/*
 * Checks the two functions that take a print command apart from its front: one removes and returns
 * the next token, the other reads a quoted string whose opening quote is already gone. Both
 * shorten the text they are given, so the tests compare what is returned and also what is left.
 */
#include "vtest.h"

#include "VPParseCommand.h"

#include <QtTest>

// Tokens of print commands as the print engine reads them.
class tst_VPParseCommand : public QObject {
    Q_OBJECT
private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("prefix and command") << "Stampa.Data" << QStringList{"Stampa", ".", "Data"};
        QTest::newRow("blanks skipped") << "  Stampa . Numero Pagina "
                                        << QStringList{"Stampa", ".", "Numero", "Pagina"};
        QTest::newRow("arguments") << "Assegna(a;1)" << QStringList{"Assegna", "(", "a", ";", "1", ")"};
        // The quote is a token of its own and does not hold the string together.
        QTest::newRow("quote") << "Apri(\"x\")" << QStringList{"Apri", "(", "\"", "x", "\"", ")"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void tokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tokens);
        QStringList got;
        // An empty token ends the loop, and the trailing blank of the second row must be consumed
        // too.
        for (QString t = VPParseCommand(text); !t.isEmpty(); t = VPParseCommand(text))
            got << t;
        QCOMPARE(got, tokens);
        QVERIFY(text.isEmpty());
    }

    void quotedStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rest");
        QTest::newRow("plain") << "Prezzi 2024\")" << true << "Prezzi 2024" << ")";
        // Each pair of quotes gives one quote, and the fifth closes the string.
        QTest::newRow("doubled quote") << "a \"\"b\"\"\")" << true << "a \"b\"" << ")";
        QTest::newRow("unclosed") << "Prezzi)" << false << "" << "Prezzi)";
    }
    void quotedStrings()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, value);
        QFETCH(QString, rest);
        QString got;
        QCOMPARE(VPParseCommandString(text, got), ok);
        QCOMPARE(got, value);
        QCOMPARE(text, rest);
    }
};

VTEST_CLASS(tst_VPParseCommand)
#include "tst_VPParseCommand.moc"
