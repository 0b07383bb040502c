/*
 * Converts detail markup to HTML with CMarkupText::ToHtml and checks both the returned flag and
 * the text. CAssignDataDetails::Markup builds the input for the normal cases from a title and a
 * list of lines, while the refused cases are written by hand. Refused markup must leave the output
 * empty, so a caller never gets half a conversion.
 */
#include "vtest.h"

#include "CAssignDataDetails.h"
#include "CMarkupText.h"

#include <QtTest>

// The detail markup turned into rich text.
class tst_CMarkupText : public QObject {
    Q_OBJECT
private slots:
    void converts_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QStringList>("holds");
        // The title goes in as plain text, but the lines are already markup, so their Bold, Italic
        // and LineBreak elements must come out as b, i and br.
        QTest::newRow("the detail template")
            << CAssignDataDetails::Markup(QStringLiteral("Dettagli Elemento:"),
                                          QStringList{QStringLiteral("<LineBreak/><Bold>Famiglia:</Bold><LineBreak/><Italic>Muro</Italic>"),
                                                      QStringLiteral("<Run Background='#ff6666'>L: </Run>")})
            << true
            << QStringList{QStringLiteral("Dettagli Elemento:"), QStringLiteral("<b>Famiglia:</b><br/><i>Muro</i>"),
                           QStringLiteral("background-color:#ff6666"), QStringLiteral("font-weight:bold"),
                           QStringLiteral("bgcolor=\"#9ebbdd\""), QStringLiteral("font-family:'Tahoma'")};
        // This markup is well formed and has a valid root. It is refused only because Image is not
        // among the elements the converter accepts.
        QTest::newRow("an unknown element") << QStringLiteral("<TextBlock><Image Source='/etc/passwd'/></TextBlock>") << false
                                            << QStringList{};
        QTest::newRow("not well formed") << QStringLiteral("<TextBlock><Bold>x</TextBlock>") << false << QStringList{};
        QTest::newRow("text outside an element") << QStringLiteral("x<TextBlock/>") << false << QStringList{};
        QTest::newRow("two roots") << QStringLiteral("<TextBlock/><TextBlock/>") << false << QStringList{};
        QTest::newRow("empty") << QString() << false << QStringList{};
        // A bad colour does not refuse the markup. The attribute is dropped and the text kept, so
        // the span has no style at all, unlike the '#ff6666' run in the first row.
        QTest::newRow("a colour that is no colour")
            << QStringLiteral("<TextBlock><Run Background='red;background-image:url(x)'>a</Run></TextBlock>") << true
            << QStringList{QStringLiteral("<span>a</span>")};
    }
    void converts()
    {
        QFETCH(QString, markup);
        QFETCH(bool, parses);
        QFETCH(QStringList, holds);
        QString html;
        QCOMPARE(CMarkupText::ToHtml(markup, html), parses);
        // Only fragments are compared, so the rest of the template may change. A failure prints
        // the whole HTML.
        for (const QString &part : holds)
            QVERIFY2(html.contains(part), qPrintable(html));
        if (!parses)
            QVERIFY(html.isEmpty());
    }

    // Texts from the file or a database cannot become elements or tags.
    void textsAreEscaped()
    {
        // The text holds a complete tag, an ampersand, double quotes, and a closing and an opening
        // tag that would unbalance the markup if they were inserted as they are. It is used both
        // as title and as value, so Markup and Line each have to escape it.
        const QString hostile = QStringLiteral("<img src='file:///etc/passwd'/> & \"x\" </Italic><Bold>");
        const QString markup = CAssignDataDetails::Markup(hostile, QStringList{CAssignDataDetails::Line(QStringLiteral("Nome:"), hostile)});
        QString html;
        QVERIFY(CMarkupText::ToHtml(markup, html));
        QVERIFY2(!html.contains(QStringLiteral("<img")), qPrintable(html));
        QVERIFY(!html.contains(QStringLiteral("<Bold>")));
        // The characters come out as entities and are shown literally. Single quotes stay
        // unchanged.
        QVERIFY2(html.contains(QStringLiteral("&lt;img src='file:///etc/passwd'/&gt; &amp; &quot;x&quot; &lt;/Italic&gt;&lt;Bold&gt;")),
                 qPrintable(html));
        // A control character cannot break the markup either.
        QVERIFY(CMarkupText::ToHtml(CAssignDataDetails::Markup(QStringLiteral("a\x01z"), QStringList{QString()}), html));
    }
};
VTEST_CLASS(tst_CMarkupText)
#include "tst_CMarkupText.moc"
