/*
 * Builds a document from marked text, runs the section and key analysis on it and compares the
 * plain text that is left. Two slots are table-driven: Qt calls the slot once for each row its
 * _data partner adds, and both go through one helper that returns the resulting text. The last
 * slot loads RTF instead, because it checks character formats, which plain text cannot show.
 */
#include "vtest.h"
#include "RtfAnalizeText.h"
#include "VEditorDocument.h"
#include <QtTest>

namespace {

// A null languages gives the standard text; the three flags go to RtfAnalizeText as they are. The
// document is new on each call, so no row sees what another left.
QString analysed(const QString &text, const QStringList *languages, int languageFlag, int shortFlag, int keyFlag)
{
    VEditorDocument doc;
    doc.Empty();
    doc.Add(text);
    RtfAnalizeText(doc, languages, languageFlag, shortFlag, keyFlag);
    QString out;
    // With 1 as the last argument paragraph breaks come out as \r\n, which the expected texts
    // count on.
    doc.WriteText(out, -1, 1);
    return out;
}

const QString multilingual = QStringLiteral(
    "Muratura portante{lingua: en}Load-bearing wall{fine lingua}{ Lingua:DE }Tragende Wand{fine lingua}");

} // namespace

class tst_RtfAnalizeText : public QObject {
    Q_OBJECT
private slots:
    void languages_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<bool>("nullList");
        QTest::addColumn<QString>("text");
        QTest::newRow("standard") << QStringList{QStringLiteral("Standard")} << false << QStringLiteral("Muratura portante");
        QTest::newRow("null list") << QStringList{} << true << QStringLiteral("Muratura portante");
        QTest::newRow("english") << QStringList{QStringLiteral("en")} << false << QStringLiteral("Load-bearing wall");
        QTest::newRow("two languages, key case")
            << QStringList{QStringLiteral("EN"), QStringLiteral("de")} << false << QStringLiteral("Load-bearing wall\r\nTragende Wand"); // each kept section is a block of its own
        // Standard stands for the text outside the sections. It runs together with the German
        // section in one paragraph, unlike the two sections in the row above.
        QTest::newRow("standard and german")
            << QStringList{QStringLiteral("Standard"), QStringLiteral("de")} << false << QStringLiteral("Muratura portanteTragende Wand");
        QTest::newRow("no translation falls back") << QStringList{QStringLiteral("fr")} << false << QStringLiteral("Muratura portante");
    }

    void languages()
    {
        QFETCH(QStringList, languages);
        QFETCH(bool, nullList);
        QFETCH(QString, text);
        QCOMPARE(analysed(multilingual, nullList ? nullptr : &languages, 1, 0, 1), text);
    }

    void shortAndKeys_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("shortFlag");
        QTest::addColumn<int>("keyFlag");
        QTest::addColumn<QString>("text");
        // With shortFlag 1 only the text between the breve marks stays, with 2 that between the
        // riassunto marks, with 0 all of it. The blank before Sintesi lies inside its marks, so it
        // is kept.
        const QString marked = QStringLiteral("{breve}Muratura{ Fine Breve } portante.{riassunto} Sintesi{fine riassunto}");
        QTest::newRow("short") << marked << 1 << 1 << QStringLiteral("Muratura");
        QTest::newRow("summary") << marked << 2 << 1 << QStringLiteral(" Sintesi");
        QTest::newRow("whole without keys") << marked << 0 << 1 << QStringLiteral("Muratura portante. Sintesi");
        QTest::newRow("whole with keys") << marked << 0 << 0 << marked;
        QTest::newRow("no short mark") << QStringLiteral("Testo intero") << 1 << 1 << QStringLiteral("Testo intero");
        QTest::newRow("unclosed short mark") << QStringLiteral("{breve}Testo") << 1 << 1 << QStringLiteral("Testo");
        QTest::newRow("laws and markers lose their keys, commands stay")
            << QStringLiteral("{legge}D.Lgs. 81/2008{fine legge} e {tag}x{fine tag} {Stampa.Data}") << 0 << 1
            << QStringLiteral("D.Lgs. 81/2008 e x {Stampa.Data}");
        QTest::newRow("short over paragraphs")
            << QStringLiteral("prima {breve}uno\ndue{fine breve} dopo") << 1 << 1 << QStringLiteral("uno\r\ndue");
    }

    void shortAndKeys()
    {
        QFETCH(QString, source);
        QFETCH(int, shortFlag);
        QFETCH(int, keyFlag);
        QFETCH(QString, text);
        QCOMPARE(analysed(source, nullptr, 1, shortFlag, keyFlag), text);
    }

    void shortKeepsFormats()
    {
        VEditorDocument doc;
        // The escaped braces are text of the document, while the bare ones are RTF groups. Bold
        // covers Muratura, characters 0 to 7, so character 9, the i of "in", has to be plain.
        QVERIFY(doc.Load(QByteArray("{\\rtf1 \\{breve\\}{\\b Muratura} in blocchi\\{fine breve\\} portante}")));
        RtfAnalizeTextBreve(doc, 1, 0);
        QCOMPARE(doc.GetParagraphCount(), 1);
        QCOMPARE(doc.GetParagraph(0).GetText(), QStringLiteral("Muratura in blocchi"));
        QVERIFY(doc.GetParagraph(0).GetCharFormat(0).bold);
        QVERIFY(!doc.GetParagraph(0).GetCharFormat(9).bold);
    }
};
VTEST_CLASS(tst_RtfAnalizeText)
#include "tst_RtfAnalizeText.moc"
