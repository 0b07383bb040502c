/*
 * Runs the expression parser from text to result and pins down its values, its error codes and
 * positions, and its reuse. A small subclass supplies named values from a list and hands every
 * other name to the base class, which raises the error. The table tests build a fresh parser for
 * each row; later tests keep one parser through an error, or prepare a text once and evaluate it
 * again after the values or the whole list have changed.
 */
#include "vtest.h"
#include "VParserException.h"
#include "VParserExpression.h"
#include <QtTest>

namespace {

// A parser over a list of named values, as the element and category parsers
// bind theirs: the first name equal without regard to case wins.
class ListParser : public VParserExpression {
public:
    // Borrowed, not owned: the list must outlive each evaluation that uses it. Null means no list
    // is bound, and then each name goes to the base class.
    QList<QPair<QString, double>> *params = nullptr;

protected:
    void ResolveName(int index, const Name_t &name, VParserResult &result) override
    {
        // Only quoted names are looked up in the list, so a bare word such as foo fails even if an
        // entry has that spelling.
        if (params && name.quoted) {
            for (const auto &p : *params) {
                if (p.first.compare(name.name, Qt::CaseInsensitive) == 0) {
                    result.SetNumber(p.second);
                    // Returning at the first match is what makes Altezza give 2.5 and not the 99
                    // of the later ALTEZZA.
                    return;
                }
            }
        }
        // Reached when nothing matched. The base call raises the unknown name error, so leaving it
        // out would let a misspelled name pass without a value.
        VParserExpression::ResolveName(index, name, result);
    }
};

// Altezza and ALTEZZA differ only in case on purpose, so that a lookup taking the last match would
// be noticed. The tests change or bind their own copy of the list.
QList<QPair<QString, double>> sampleParams()
{
    return {{QStringLiteral("Lunghezza"), 4},
            {QStringLiteral("Altezza"), 2.5},
            {QStringLiteral("ALTEZZA"), 99},
            {QStringLiteral("Larghezza netta"), 0.5}};
}

} // namespace

class tst_VParserExpression : public QObject {
    Q_OBJECT
private slots:
    void values_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<double>("expected");
        const QString comma = QStringLiteral(",");
        const QString point = QStringLiteral(".");
        QTest::newRow("precedence") << "2+3*4" << comma << 14.0;
        QTest::newRow("left to right") << "10-4-3" << comma << 3.0;
        QTest::newRow("division left") << "100/10/5" << comma << 2.0;
        QTest::newRow("parentheses") << "(2+3)*4" << comma << 20.0;
        QTest::newRow("unary minus") << "-3+5" << comma << 2.0;
        QTest::newRow("double unary") << "--3" << comma << 3.0;
        QTest::newRow("unary plus") << "+3*-2" << comma << -6.0;
        QTest::newRow("power") << "2^10" << comma << 1024.0;
        // Grouped from the right: 3^2 is 9 and 2^9 is 512. Grouping from the left would give 8^2,
        // which is 64.
        QTest::newRow("power right assoc") << "2^3^2" << comma << 512.0;
        // The power binds tighter than the sign before it, so this is -(2^2), not (-2)^2. A sign
        // inside the exponent is still accepted, as the next row shows.
        QTest::newRow("power over unary") << "-2^2" << comma << -4.0;
        QTest::newRow("negative exponent") << "2^-1" << comma << 0.5;
        QTest::newRow("power before product") << "3*2^2" << comma << 12.0;
        QTest::newRow("comma decimal") << "2,5*2" << comma << 5.0;
        QTest::newRow("point decimal too") << "2.5*2" << comma << 5.0;
        QTest::newRow("point pattern reads comma") << "2,5+2.5" << point << 5.0;
        QTest::newRow("leading mark") << ",5+.5" << comma << 1.0;
        QTest::newRow("blanks") << "  1 +\t2 " << comma << 3.0;
        QTest::newRow("abs") << "abs(-3,5)" << comma << 3.5;
        // Rounds down, not toward zero: -2,5 gives -3 and 2,7 gives 2, so the sum is -1. Dropping
        // the decimals would give 0.
        QTest::newRow("int floors") << "int(-2,5)+int(2,7)" << comma << -1.0;
        QTest::newRow("round half away") << "round(2,345;2)" << comma << 2.35;
        // Mirrors the row above: the half moves away from zero on the negative side too, so -2,345
        // becomes -2,35 and not -2,34.
        QTest::newRow("round negative") << "round(-2,345;2)" << comma << -2.35;
        QTest::newRow("sqrt") << "sqrt(16)" << comma << 4.0;
        QTest::newRow("min") << "min(3;1;2)" << comma << 1.0;
        QTest::newRow("max") << "max(3;7,5;2)" << comma << 7.5;
        QTest::newRow("pi") << "round(pi();4)" << comma << 3.1416;
        QTest::newRow("function case") << "ABS(-1)+Max(1;2)" << comma << 3.0;
        // min gives 4 and abs(-(2+3)) gives 5, so max picks 5 and the product is 10.
        QTest::newRow("nested") << "max(min(4;9);abs(-(2+3)))*2" << comma << 10.0;
        QTest::newRow("names") << "\"Lunghezza\"*\"Altezza\"*2" << comma << 20.0;
        QTest::newRow("name case ignored, first wins") << "\"altezza\"" << comma << 2.5;
        QTest::newRow("name with blank inside") << "\"larghezza netta\"*4" << comma << 2.0;
        QTest::newRow("name twice") << "\"Lunghezza\"^2-\"LUNGHEZZA\"" << comma << 12.0;
    }
    void values()
    {
        QFETCH(QString, text);
        QFETCH(QString, decimal);
        QFETCH(double, expected);
        auto params = sampleParams();
        ListParser parser;
        parser.params = &params;
        VParserResult result;
        // The third argument is whichever of the two marks the row did not choose as decimal. Rows
        // that mix both marks in one text show that either is read as a decimal mark.
        parser.Evaluate(VParserString(text, decimal, decimal == QLatin1String(",") ? "." : ","), result);
        QCOMPARE(result.GetKind(), VParserResult::Number);
        QCOMPARE(result.GetValue(), expected);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // Positions count from 0. For an operation that fails on its values it is the operator,
        // for a function its first letter, and for a syntax error the place where reading could
        // not go on.
        QTest::addColumn<int>("position");
        QTest::newRow("unknown quoted name") << "2*\"Spessore\"" << 3 << 2;
        // Blanks inside the quotes count as part of the name, so this does not match Lunghezza.
        QTest::newRow("leading blank not trimmed") << "\" Lunghezza\"" << 3 << 0;
        QTest::newRow("unknown bare name") << "1+foo" << 3 << 2;
        QTest::newRow("division by zero") << "4/(2-2)" << 2 << 1;
        QTest::newRow("zero to negative power") << "0^-1" << 2 << 1;
        QTest::newRow("sqrt negative") << "sqrt(-1)" << 6 << 0;
        // The result is too large for a double. It is reported at the ^ sign instead of being
        // returned as infinity.
        QTest::newRow("overflow") << "10^400" << 7 << 2;
        QTest::newRow("missing operand") << "2+" << 1 << 2;
        QTest::newRow("two operators") << "2*/3" << 1 << 2;
        // The closing parenthesis is missed only at the end of the text, so the position equals
        // the length, 4.
        QTest::newRow("missing parenthesis") << "(2+3" << 1 << 4;
        QTest::newRow("extra parenthesis") << "2+3)" << 1 << 3;
        QTest::newRow("two numbers") << "2 3" << 1 << 2;
        // No grouping is read inside expressions: 1.234 is a complete number, and the comma at
        // position 5 starts a second one with no operator between, the same error as in "2 3".
        QTest::newRow("two decimal marks") << "1.234,5" << 1 << 5;
        QTest::newRow("unterminated name") << "2*\"Lunghezza" << 1 << 2;
        QTest::newRow("bad character") << "2#3" << 1 << 1;
        QTest::newRow("unknown function") << "log(2)" << 4 << 0;
        QTest::newRow("round needs two") << "round(2)" << 5 << 0;
        QTest::newRow("pi takes none") << "pi(1)" << 5 << 0;
        QTest::newRow("empty argument") << "max(1;)" << 1 << 6;
        QTest::newRow("only operator") << "-" << 1 << 1;
        QTest::newRow("too deep") /* 128 parentheses: each level counts twice */ << QString(1000, u'(') + "1" + QString(1000, u')') << 9 << 128;
        // A sign costs one level of depth, so the error comes with 255 of the 100000 signs behind
        // it. The limit keeps long input from exhausting the stack through recursion.
        QTest::newRow("long unary chain") << QString(100000, u'-') + "1" << 9 << 255;
    }
    void errors()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(int, position);
        auto params = sampleParams();
        ListParser parser;
        parser.params = &params;
        try {
            VParserResult result;
            parser.Evaluate(VParserString(text), result);
            // Reached only if nothing was thrown; the value is printed to show what the parser
            // accepted.
            QFAIL(qPrintable(QStringLiteral("no error, value %1").arg(result.GetValue())));
        } catch (const VParserException &e) {
            QCOMPARE(e.GetCode(), code);
            QCOMPARE(e.GetPosition(), position);
            QCOMPARE(e.GetExpression(), text);
            // The message counts from 1 for the reader, while GetPosition counts from 0.
            QVERIFY(e.message().contains(QString::number(position + 1)));
        }
    }

    void emptyTextHasNoValue()
    {
        VParserExpression parser;
        // Text without content is no error in itself: evaluation gives an Empty result, and only
        // CheckNumber, which insists on a number, throws.
        for (const char *text : {"", "   "}) {
            VParserResult result;
            parser.Evaluate(VParserString(QString::fromLatin1(text)), result);
            QCOMPARE(result.GetKind(), VParserResult::Empty);
            QVERIFY(!result.IsNumber());
            QVERIFY_THROWS_EXCEPTION(VParserException, VParserExpression::CheckNumber(result));
        }
    }

    void unboundListRaisesUnknownName()
    {
        ListParser parser; // no list bound
        try {
            parser.Evaluate(VParserString(QStringLiteral("\"Lunghezza\"")));
            QFAIL("no error");
        } catch (const VParserException &e) {
            QCOMPARE(e.GetCode(), int(VParserException::UnknownName));
        }
        // The parser stays usable after an error.
        QCOMPARE(parser.Evaluate(VParserString(QStringLiteral("1+1"))).GetValue(), 2.0);
    }

    void preparedOnceEvaluatedWithCurrentValues()
    {
        auto params = sampleParams();
        ListParser parser;
        parser.params = &params;
        // Prepare keeps the parsed text, so the Evaluate calls below take only a result. Names are
        // still looked up at each evaluation, which is why new values count without preparing
        // again.
        parser.Prepare(VParserString(QStringLiteral("\"Lunghezza\" * \"Altezza\" * 2")));
        QCOMPARE(parser.GetNames().size(), size_t(2));
        VParserResult result;
        parser.Evaluate(result);
        QCOMPARE(result.GetValue(), 20.0);
        // Lunghezza goes from 4 to 10, so the same prepared text now gives 10 * 2.5 * 2 = 50.
        params[0].second = 10;
        parser.Evaluate(result);
        QCOMPARE(result.GetValue(), 50.0);
        // A different list (another element) resolves again.
        QList<QPair<QString, double>> other{{QStringLiteral("altezza"), 1}, {QStringLiteral("lunghezza"), 3}};
        // The new list has the names in another order and another case, so an index remembered
        // from the first list would pick the wrong entry. By name it is 3 * 1 * 2 = 6.
        parser.params = &other;
        parser.Evaluate(result);
        QCOMPARE(result.GetValue(), 6.0);
    }

    void syntaxCheckDoesNotResolveNames()
    {
        ListParser parser;
        // With the check on, a name that no list holds raises nothing and the result stays Empty,
        // yet a text with broken grammar still throws, as the last line shows.
        parser.SetSyntaxCheck(1);
        VParserResult result;
        parser.Evaluate(VParserString(QStringLiteral("\"Spessore\"*2")), result);
        QCOMPARE(result.GetKind(), VParserResult::Empty);
        QVERIFY_THROWS_EXCEPTION(VParserException, parser.Evaluate(VParserString(QStringLiteral("2*")), result));
    }
};
VTEST_CLASS(tst_VParserExpression)
#include "tst_VParserExpression.moc"
