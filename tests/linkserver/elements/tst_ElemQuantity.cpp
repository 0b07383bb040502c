/*
 * Checks how a row's text fields become a quantity, first through the expression parser alone and
 * then through the two functions that use it. CalcolaQuantitaArticolo evaluates the texts with a
 * parser the caller supplies, so quoted names resolve against the list bound by SetParams.
 * CalcolaQuantitaMisure gets only the row and has no such names to look up. Running both on the
 * same row shows where they part: on named parameters and on texts that fail.
 */
#include "vtest.h"
#include "CElemQtaParser.h"
#include "CalcolaQuantitaArticolo.h"
#include "VParserException.h"
#include "VParserString.h"
#include <QtTest>

using Elem = CQrzElemInfo;

namespace {

// Keeps the order given and any names that differ only in case, since the tests depend on which of
// them comes first.
QList<Elem::CQrzParamInfo> params(std::initializer_list<std::pair<const char *, double>> list)
{
    QList<Elem::CQrzParamInfo> out;
    for (const auto &[name, value] : list) {
        Elem::CQrzParamInfo p;
        p.name = QString::fromUtf8(name);
        p.value = value;
        out.append(p);
    }
    return out;
}

// A parser that answers "abc" with a text instead of a number, as a parser
// of another kind may; everything else goes to the element parser.
class TextAnsweringParser : public CElemQtaParser {
public:
    // Returns the text as an ordinary result without throwing, which is the path
    // notANumberVersusError needs. Declaring this overload hides any other Evaluate of the base
    // for callers that hold this type.
    void Evaluate(const VParserString &expression, VParserResult &result) override
    {
        if (expression.GetString() == QLatin1String("abc"))
            result.SetText(QStringLiteral("abc"));
        else
            CElemQtaParser::Evaluate(expression, result);
    }
};

// Gives the code of the VParserException thrown, or 0 when evaluation succeeds; the result itself
// is dropped. Other exception types pass through and fail the test.
int errorCode(CElemQtaParser &parser, const QString &text)
{
    try {
        parser.Evaluate(VParserString(text));
    } catch (const VParserException &e) {
        return e.GetCode();
    }
    return 0;
}

} // namespace

class tst_ElemQuantity : public QObject {
    Q_OBJECT
private slots:
    void parserResolvesQuotedNames()
    {
        // Unsorted on purpose: the parser takes the first match in list order.
        const auto list = params({{"LUNGHEZZA", 7}, {"Lunghezza", 2.5}, {"Altezza", 3}});
        CElemQtaParser parser;
        QCOMPARE(errorCode(parser, QStringLiteral("\"Lunghezza\"")), int(VParserException::UnknownName));
        parser.SetParams(&list);
        // "lunghezza" takes the first entry, 7, although "Lunghezza" follows with 2.5: 7 * 3 * 2 =
        // 42, where the second entry would give 15.
        QCOMPARE(parser.Evaluate(VParserString(QStringLiteral("\"lunghezza\" * \"altezza\" * 2"))).GetValue(), 42.0);
        QCOMPARE(parser.Evaluate(VParserString(QStringLiteral("\"Altezza\"+\"Altezza\""))).GetKind(), 3);
        QCOMPARE(errorCode(parser, QStringLiteral("\" Lunghezza\"")), int(VParserException::UnknownName));
        QCOMPARE(errorCode(parser, QStringLiteral("Altezza")), int(VParserException::UnknownName));
        QCOMPARE(parser.Evaluate(VParserString(QStringLiteral("2,5*2"))).GetValue(), 5.0);

        // A bound list without entries must behave like no list at all: the name is unknown.
        const QList<Elem::CQrzParamInfo> empty;
        parser.SetParams(&empty);
        QCOMPARE(errorCode(parser, QStringLiteral("\"Altezza\"")), int(VParserException::UnknownName));
    }

    // The same text prepared once, evaluated over the lists of two elements.
    void parserFollowsRebinding()
    {
        const auto a = params({{"Area", 2}});
        const auto b = params({{"area", 5}});
        CElemQtaParser parser;
        // One text object serves both lists, so a value remembered from the first binding would
        // show up as 20 again instead of 5 * 10 = 50.
        const VParserString text(QStringLiteral("\"Area\"*10"));
        parser.SetParams(&a);
        QCOMPARE(parser.Evaluate(text).GetValue(), 20.0);
        parser.SetParams(&b);
        QCOMPARE(parser.Evaluate(text).GetValue(), 50.0);
    }

    void syntaxCheckNeedsNoParameters()
    {
        CElemQtaParser parser;
        parser.SetSyntaxCheck(1);
        // In this mode an unknown name does not throw but yields a result that is no number;
        // broken syntax still throws.
        QVERIFY(!parser.Evaluate(VParserString(QStringLiteral("\"Nessuno\"*2"))).IsNumber());
        QCOMPARE(errorCode(parser, QStringLiteral("2*")), int(VParserException::Syntax));
    }

    void quantity_data()
    {
        QTest::addColumn<QString>("pu");
        QTest::addColumn<QString>("lu");
        QTest::addColumn<QString>("la");
        QTest::addColumn<QString>("al");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("articolo");
        QTest::addColumn<double>("misure");

        QTest::newRow("length and width") << "" << "2" << "3" << "" << "" << 6.0 << 6.0;
        // 2 * 1.5 * 2.5 * 4 = 30; the formula's 99 plays no part once a dimension has a value.
        QTest::newRow("all four") << "2" << "1,5" << "2.5" << "4" << "99" << 30.0 << 30.0;
        QTest::newRow("formula only") << "" << "" << "" << "" << "5*2" << 10.0 << 10.0;
        QTest::newRow("all empty") << "" << "" << "" << "" << "" << 0.0 << 0.0;
        // A 0 is a value, so the product is 0 and the formula's 10 is not used. The blank in the
        // next row counts as absent and lets the formula through.
        QTest::newRow("zero dimension counts") << "0" << "" << "" << "" << "10" << 0.0 << 0.0;
        QTest::newRow("blank dimension has no value") << "" << " " << "" << "" << "7" << 7.0 << 7.0;
        // The measurement variant drops the bad text; the article variant
        // drops everything on an error.
        QTest::newRow("length no number") << "2" << "2*" << "" << "" << "10" << 0.0 << 2.0;
        QTest::newRow("bad formula") << "" << "" << "" << "" << "(1" << 0.0 << 0.0;
        QTest::newRow("unknown parameter") << "2" << "\"Profondita\"" << "" << "" << "" << 0.0 << 2.0;
        QTest::newRow("parameter without case") << "" << "\"lunghezza\"" << "2" << "" << "" << 5.0 << 2.0;
        QTest::newRow("leading blank not matched") << "" << "\" Lunghezza\"" << "2" << "" << "" << 0.0 << 2.0;
        // 3 * 2.5 = 7.5, as "Lunghezza" stands before "LUNGHEZZA" in the list; without a list the
        // names fail and the result is 0.
        QTest::newRow("parameter in formula") << "" << "" << "" << "" << "\"Altezza\"*\"LUNGHEZZA\"" << 7.5 << 0.0;
        // The failed length leaves no dimension, so the measurement variant falls back to the
        // formula's 3.
        QTest::newRow("division by zero") << "" << "1/0" << "" << "" << "3" << 0.0 << 3.0;
    }
    void quantity()
    {
        QFETCH(QString, pu);
        QFETCH(QString, lu);
        QFETCH(QString, la);
        QFETCH(QString, al);
        QFETCH(QString, formula);
        QFETCH(double, articolo);
        QFETCH(double, misure);
        Elem::CQrzArtInfo art;
        art.partiUguali = pu;
        art.lunghezza = lu;
        art.larghezza = la;
        art.altezza = al;
        art.formula = formula;
        const auto list = params({{"Altezza", 3}, {"Lunghezza", 2.5}, {"LUNGHEZZA", 99}});
        CElemQtaParser parser;
        parser.SetParams(&list);
        QCOMPARE(CalcolaQuantitaArticolo(art, parser), articolo);
        QCOMPARE(CalcolaQuantitaMisure(art), misure);
    }

    // A result that is not a number only skips its text; a thrown error
    // makes the article quantity 0.
    void notANumberVersusError()
    {
        Elem::CQrzArtInfo art;
        art.partiUguali = QStringLiteral("2");
        art.lunghezza = QStringLiteral("abc");
        art.formula = QStringLiteral("10");
        TextAnsweringParser texts;
        // The length is skipped and the 2 equal parts remain, which also keeps the formula's 10
        // out.
        QCOMPARE(CalcolaQuantitaArticolo(art, texts), 2.0);
        CElemQtaParser throwing;
        QCOMPARE(CalcolaQuantitaArticolo(art, throwing), 0.0);
        QCOMPARE(CalcolaQuantitaMisure(art), 2.0);
    }

    // The format decides which mark the texts use; both marks read as decimals.
    void formatWithPointDecimal()
    {
        Elem::CQrzArtInfo art;
        art.qtaFormat = QStringLiteral("#,##0.000");
        art.lunghezza = QStringLiteral("1.5");
        art.larghezza = QStringLiteral("2,5");
        CElemQtaParser parser;
        // 1.5 * 2.5 = 3.75; a comma taken as a grouping mark would turn "2,5" into 25.
        QCOMPARE(CalcolaQuantitaArticolo(art, parser), 3.75);
        QCOMPARE(CalcolaQuantitaMisure(art), 3.75);
    }
};
VTEST_CLASS(tst_ElemQuantity)
#include "tst_ElemQuantity.moc"
