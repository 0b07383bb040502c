/*
 * Checks the path of a command link from text to executed command: percent decoding, lookup of
 * form fields, reading of the command's parameters, and dispatch to a target. A link is a name
 * followed by a bracketed list separated by semicolons. The reader moves through it from left to
 * right, so the tests match the name first and then take the parameters in order. For dispatch, a
 * scripted target records the ids it runs and a prompt script collects the texts shown.
 */
#include "vtest.h"
#include "VCommandTarget.h"
#include "VHTTPCommand.h"
#include "VHTTPDecode.h"
#include "VPromptScript.h"
#include <QtTest>

namespace {
// Lets a row choose the two answers separately: handled is the return value of OnUpdateCommand,
// enabled goes out through the reference. The ids in ran show what was really executed.
struct Target : VCommandTarget {
    bool handled = true;
    bool enabled = true;
    QList<int> ran;
    bool OnUpdateCommand(int, bool &e) override
    {
        e = enabled;
        return handled;
    }
    void OnCommand(int id) override { ran.append(id); }
};
} // namespace

class tst_VHTTPCommand : public QObject {
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("plus") << "a+b" << "a b";
        QTest::newRow("%41") << "%41" << "A";
        QTest::newRow("%2b") << "1%2b1" << "1+1";
        QTest::newRow("%2B") << "1%2B1" << "1+1";
        // Decoding is a single pass: %25 gives a percent sign, which is not joined with the 41
        // after it to make "A".
        QTest::newRow("%25 once") << "%2541" << "%41";
        QTest::newRow("not hex") << "%G1x" << "%G1x";
        // An escape needs two hex digits after the percent sign; with fewer, the characters stay
        // as they are.
        QTest::newRow("last") << "ab%" << "ab%";
        QTest::newRow("next to last") << "ab%4" << "ab%4";
        QTest::newRow("utf-8") << "caff%C3%A8" << "caffè";
        // E8 alone is not valid UTF-8, so it is read as Windows-1252, where it is also è.
        QTest::newRow("1252 byte") << "caff%E8" << "caffè";
        QTest::newRow("empty") << "" << "";
    }
    void decode()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(VHTTPDecode::Decode(text), decoded);
    }

    void form()
    {
        // Empty pieces between ampersands are skipped, names match in any case, and a name without
        // an equals sign is its own value.
        const VHTTPDecode d(QStringLiteral("&&textfind=muro+portante&&Lang=it%20x&solo&"));
        QCOMPARE(d.GetForm(QStringLiteral("TEXTFIND")), QStringLiteral("muro portante"));
        QCOMPARE(d.GetForm(QStringLiteral("lang")), QStringLiteral("it x"));
        QCOMPARE(d.GetForm(QStringLiteral("solo")), QStringLiteral("solo"));
        QVERIFY(d.GetForm(QStringLiteral("missing")).isEmpty());
        QVERIFY(VHTTPDecode(QString()).GetForm(QStringLiteral("x")).isEmpty());
    }

    void blanksAroundEveryToken()
    {
        VHTTPCommand c(QStringLiteral("  appcmd ( 32775 ; 'Apri il file' ) "));
        // A name that does not match consumes nothing, so the next IsCommand still finds appcmd.
        QCOMPARE(c.IsCommand(QStringLiteral("sezcmd")), 0);
        QCOMPARE(c.IsCommand(QStringLiteral("APPCMD")), 1);
        QCOMPARE(c.HasParam(), 1);
        QCOMPARE(c.ParamNumber(), 32775L);
        QCOMPARE(c.ParamText(), QStringLiteral("Apri il file"));
        QCOMPARE(c.HasParam(), 0);
        QCOMPARE(c.IsEnd(), 1);
    }

    void malformedLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("end");
        // The doubled quote neither closes the text nor shrinks to one: the result has four
        // characters.
        QTest::newRow("doubled quote") << "x(1;\"a\"\"b\")" << 1L << "a\"\"b" << 1;
        // A list the text leaves open ends with the text.
        QTest::newRow("unclosed quote") << "x(2;'abc" << 2L << "abc" << 1;
        QTest::newRow("quote last") << "x(3;'" << 3L << "" << 1;
        // The missing number reads as 0 and its semicolon is still passed, so 't' is found as the
        // second parameter.
        QTest::newRow("no number") << "x(;'t')" << 0L << "t" << 1;
        // Neither digits nor a quoted text: read as nothing, and passed.
        QTest::newRow("letters for number") << "x(abc)" << 0L << "" << 1;
        // Digits beyond the range stop at 2147483647, the largest signed 32-bit value, instead of
        // wrapping round.
        QTest::newRow("huge number") << "x(99999999999999999999)" << 2147483647L << "" << 1;
        QTest::newRow("unclosed list") << "x(5" << 5L << "" << 1;
    }
    void malformedLinks()
    {
        QFETCH(QString, link);
        QFETCH(long, number);
        QFETCH(QString, text);
        QFETCH(int, end);
        VHTTPCommand c(link);
        QCOMPARE(c.IsCommand(QStringLiteral("x")), 1);
        QCOMPARE(c.ParamNumber(), number);
        // Also called when the link has just one parameter, as in "x(5"; the text is then empty.
        QCOMPARE(c.ParamText(), text);
        QCOMPARE(c.IsEnd(), end);
    }

    // A reader that loops while parameters remain always comes to the end,
    // whatever the parameters hold.
    void parameterLoopsEnd_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("texts"); // the loop reads texts, else numbers
        QTest::addColumn<QStringList>("read");
        QTest::newRow("letters") << "x(abc)" << false << QStringList{"0"};
        QTest::newRow("letters among numbers") << "x(1;abc;2)" << false << QStringList{"1", "0", "2"};
        // No sign is accepted: "-4" reads as 0, and the reader moves on to 5.
        QTest::newRow("sign") << "x(-4;5)" << false << QStringList{"0", "5"};
        // The leading digits count and the rest is skipped up to the semicolon, so "12ab" gives
        // 12.
        QTest::newRow("letters after digits") << "x(12ab;3)" << false << QStringList{"12", "3"};
        QTest::newRow("letters left open") << "x(abc" << false << QStringList{"0"};
        // A semicolon is enough to announce another parameter, even with nothing after it;
        // likewise "()" holds one parameter, read as 0.
        QTest::newRow("number left open") << "x(7;" << false << QStringList{"7", "0"};
        QTest::newRow("empty list") << "x()" << false << QStringList{"0"};
        QTest::newRow("letters among texts") << "x('a'; b c ;'d')" << true << QStringList{"a", "", "d"};
        QTest::newRow("letters after a text") << "x('a'b;'c')" << true << QStringList{"a", "c"};
        QTest::newRow("text left open") << "x(abc" << true << QStringList{""};
    }
    void parameterLoopsEnd()
    {
        QFETCH(QString, link);
        QFETCH(bool, texts);
        QFETCH(QStringList, read);
        VHTTPCommand c(link);
        QCOMPARE(c.IsCommand(QStringLiteral("x")), 1);
        QStringList values;
        // The limit of 10 turns a reader that stops advancing into a failed comparison instead of
        // a test that hangs.
        while (c.HasParam() && values.size() < 10)
            values << (texts ? c.ParamText() : QString::number(c.ParamNumber()));
        QCOMPARE(values, read);
        QCOMPARE(c.IsEnd(), 1);
    }

    void sendCommand_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "appcmd(32775)" << true << true << 1 << "";
        QTest::newRow("id 0") << "appcmd(0)" << true << true << 0 << "";
        QTest::newRow("no list") << "appcmd" << true << true << 0 << "";
        // 70000 does not fit in 16 bits; the command is refused and nothing is shown.
        QTest::newRow("id too large") << "appcmd(70000)" << true << true << 0 << "";
        QTest::newRow("text, enabled") << "appcmd(7;'Non+disponibile')" << true << true << 1 << "";
        // The second parameter is the message for a command that cannot run, and it is decoded
        // before being shown.
        QTest::newRow("text, disabled") << "appcmd(7;'Non+disponibile')" << true << false << 0 << "Non disponibile";
        QTest::newRow("text, unhandled") << "appcmd(7;\"Manca%20modulo\")" << false << true << 0 << "Manca modulo";
        // Without a message the target's refusal does not count: the command is sent all the same.
        QTest::newRow("no text, unhandled") << "appcmd(7)" << false << true << 1 << "";
    }
    void sendCommand()
    {
        QFETCH(QString, link);
        QFETCH(bool, handled);
        QFETCH(bool, enabled);
        QFETCH(int, result);
        QFETCH(QString, shown);
        VPromptScript prompt;
        Target target;
        target.handled = handled;
        target.enabled = enabled;
        VHTTPCommand c(link);
        QCOMPARE(c.IsCommand(QStringLiteral("appcmd")), 1);
        QCOMPARE(c.SendCommandMsg(&target), result);
        // The result doubles as a count: 1 means OnCommand ran once, 0 that it did not run.
        QCOMPARE(target.ran.size(), result);
        // An empty expected text stands for no prompt at all, not for a prompt with empty text.
        QCOMPARE(prompt.Texts(), shown.isEmpty() ? QStringList() : QStringList{shown});
    }
};
VTEST_CLASS(tst_VHTTPCommand)
#include "tst_VHTTPCommand.moc"
