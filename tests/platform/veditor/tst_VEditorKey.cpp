/*
 * Tests how a document finds keys in braces and how its text is replaced, cut, joined and
 * repeated. FindKey searches on from the place the VEditorKey holds and fills it with the next
 * key; Skip or ReplaceKey then moves it past that key, and Reset goes back to the start. Replacing
 * and inserting work on paragraph and offset positions, and the checks read back both plain text
 * and character formats. Some tests change one document step by step, so each later expectation
 * rests on the steps before it.
 */
#include "vtest.h"
#include "VEditorDocument.h"
#include "VEditorText.h"
#include <QtTest>

namespace {

// For RTF without NUL bytes, because the length is taken from the C string. The result of Load is
// not looked at.
VEditorDocument fromRtf(const char *rtf)
{
    VEditorDocument doc;
    doc.Load(QByteArray(rtf));
    return doc;
}

QString plain(const VEditorDocument &doc)
{
    QString t;
    doc.WriteText(t, -1, 1);
    return t;
}

} // namespace

class tst_VEditorKey : public QObject {
    Q_OBJECT
private slots:
    void keysAcrossFormats_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("plain") << QByteArray("{\\rtf1 \\{legge\\}abc\\{fine legge\\}}");
        // The formats change inside the keys, yet the text without them is still {legge}abc{fine
        // legge}, as in the row above.
        QTest::newRow("braces and words apart")
            << QByteArray("{\\rtf1 {\\b \\{}le{\\i gge}{\\ul \\}}a{\\cf1 b}c{\\b\\i \\{fine} {\\strike legge\\}}}");
        QTest::newRow("word processor runs")
            << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\loch \\{}{\\loch\\b legge}{\\loch \\}abc}"
                          "{\\loch\\cf1 \\{fine }{\\loch legge\\}}}");
    }

    // "{legge}abc{fine legge}" is two keys with "abc" between them, whatever
    // the formats of the braces and of the words.
    void keysAcrossFormats()
    {
        QFETCH(QByteArray, rtf);
        VEditorDocument doc;
        QVERIFY(doc.Load(rtf));
        VEditorKey key;
        QVERIFY(doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key));
        QCOMPARE(key.GetText(), QStringLiteral("legge"));
        // The end has to be copied before the next FindKey changes key. It is {0, 7}, just past
        // the }, and the next key starts at {0, 10}, so the text between is abc.
        const VEditorPosition afterOpen = key.GetEnd();
        key.Skip();
        QVERIFY(doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key));
        // The key's own text keeps its blank; KeyTextTransform drops blanks and lowers the case,
        // so that different spellings compare equal.
        QCOMPARE(KeyTextTransform(key.GetText()), QStringLiteral("finelegge"));
        QCOMPARE(doc.GetText(afterOpen, key.GetStart()), QStringLiteral("abc"));
        key.Skip();
        QVERIFY(!doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key));
        key.Reset();
        QVERIFY(doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key));
        QCOMPARE(key.GetText(), QStringLiteral("legge"));
    }

    void keyBoundaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("innermost pair") << QStringLiteral("{a {legge} b") << QStringList{QStringLiteral("legge")};
        QTest::newRow("no closing") << QStringLiteral("{aperta e basta") << QStringList{};
        QTest::newRow("stray closing") << QStringLiteral("} {tag} }") << QStringList{QStringLiteral("tag")};
        // A pair with nothing or only a blank inside counts as a key, and the blank is not
        // trimmed.
        QTest::newRow("empty key") << QStringLiteral("{}x{ }") << QStringList{QString(), QStringLiteral(" ")};
        QTest::newRow("not across paragraphs") << QStringLiteral("{le\ngge} {b}") << QStringList{QStringLiteral("b")};
    }

    void keyBoundaries()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        VEditorDocument doc;
        doc.Empty();
        doc.Add(text);
        QStringList found;
        VEditorKey key;
        while (doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key)) {
            found.append(key.GetText());
            key.Skip();
        }
        QCOMPARE(found, keys);
    }

    void keyTextTransform_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("form");
        QTest::newRow("blanks") << QStringLiteral("fine legge") << -1 << QStringLiteral("finelegge");
        QTest::newRow("case and edges") << QStringLiteral(" Fine  LEGGE ") << -1 << QStringLiteral("finelegge");
        QTest::newRow("tabs and nbsp") << QStringLiteral("fine\tbreve\u00a0") << -1 << QStringLiteral("finebreve");
        QTest::newRow("language") << QStringLiteral("lingua: EN") << -1 << QStringLiteral("lingua:en");
        // The length counts characters of the source, blanks included: the first 6 are fine, a
        // blank and l, which gives finel.
        QTest::newRow("length") << QStringLiteral("fine legge") << 6 << QStringLiteral("finel");
        QTest::newRow("braces kept") << QStringLiteral("{ breve }") << -1 << QStringLiteral("{breve}");
    }

    void keyTextTransform()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, form);
        QCOMPARE(KeyTextTransform(text, length), form);
    }

    // The inserted text takes the key's format; the text on both sides keeps
    // its own.
    void replaceKeyKeepsFormats()
    {
        VEditorDocument doc = fromRtf("{\\rtf1 {\\i prima }{\\b \\{Stampa.Data\\}}{\\ul  dopo \\{altra\\}}}");
        VEditorKey key;
        QVERIFY(doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key));
        const QString value = QStringLiteral("14/12/2026");
        doc.ReplaceKey(key, &value);
        // A reference to the paragraph within doc, so the check after the second replacement sees
        // the new text without fetching it again.
        const VEditorParagraph &p = doc.GetParagraph(0);
        QCOMPARE(p.GetText(), QStringLiteral("prima 14/12/2026 dopo {altra}"));
        // The word prima and its blank fill 0 to 5, the ten characters of the date 6 to 15, and
        // the underlined text starts at 16.
        QVERIFY(p.GetCharFormat(0).italic && !p.GetCharFormat(0).bold);
        QVERIFY(p.GetCharFormat(5).italic);
        QVERIFY(p.GetCharFormat(6).bold && !p.GetCharFormat(6).italic);
        QVERIFY(p.GetCharFormat(15).bold);
        QCOMPARE(p.GetCharFormat(16).underline, int(VEditorCharFormat::UnderlineSingle));
        QVERIFY(!p.GetCharFormat(16).bold);
        // The search goes on after the inserted text.
        QCOMPARE(key.GetPosition(), (VEditorPosition{0, 16}));
        QVERIFY(doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key));
        QCOMPARE(key.GetText(), QStringLiteral("altra"));
        doc.ReplaceKey(key, nullptr);
        QCOMPARE(p.GetText(), QStringLiteral("prima 14/12/2026 dopo "));
        // and survives a write and read.
        VEditorDocument back;
        QVERIFY(back.Load(doc.Save()));
        QVERIFY(back == doc);
    }

    void replaceKeyByDocument()
    {
        VEditorDocument doc = fromRtf("{\\rtf1 A \\{x\\} B\\par C}");
        VEditorDocument insert = fromRtf("{\\rtf1 {\\b uno}\\par due}");
        VEditorKey key;
        QVERIFY(doc.FindKey(QLatin1Char('{'), QLatin1Char('}'), key));
        doc.ReplaceKey(key, insert);
        // The first inserted paragraph joins the text before the key and the last joins the text
        // after it, so the one paragraph with the key becomes two.
        QCOMPARE(plain(doc), QStringLiteral("A uno\r\ndue B\r\nC"));
        QVERIFY(doc.GetParagraph(0).GetCharFormat(2).bold);
        QVERIFY(!doc.GetParagraph(1).GetCharFormat(4).bold);
        QCOMPARE(key.GetPosition(), (VEditorPosition{1, 3}));
        const QString lines = QStringLiteral("1\n2");
        doc.Insert({2, 1}, lines);
        QCOMPARE(plain(doc), QStringLiteral("A uno\r\ndue B\r\nC1\r\n2"));
    }

    void replaceTextAndObjects()
    {
        VEditorParagraph p(QStringLiteral("ab"));
        p.AppendObject("{\\pict 00}", {});
        p.AppendText(u"cd", {});
        // An object takes s_ObjectTextSize places in the text, starting with a null character, so
        // offsets after it have to count it in.
        QCOMPARE(p.GetLength(), 4 + VEditorParagraph::s_ObjectTextSize);
        QCOMPARE(p.GetText().at(2), QChar(0));
        QCOMPARE(p.ObjectAt(2), 0);
        const QString x = QStringLiteral("X");
        QVERIFY(p.ReplaceText(0, 0, &x));               // count 0 inserts
        QCOMPARE(p.ObjectAt(3), 0);
        QVERIFY(p.ReplaceText(3, VEditorParagraph::s_ObjectTextSize, nullptr)); // null deletes
        QCOMPARE(p.GetText(), QStringLiteral("Xabcd"));
        QVERIFY(p.GetObjects().isEmpty());
        // Xabcd has 5 characters and the range would run from 4 to 9, so the call fails and the
        // text stays as it was.
        QVERIFY(!p.ReplaceText(4, 5, nullptr));
        QVERIFY(p.ReplaceText(1, 2, &x));
        QCOMPARE(p.GetText(), QStringLiteral("XXcd"));
    }

    void rangesAcrossParagraphs()
    {
        VEditorDocument doc = fromRtf("{\\rtf1 uno {\\b due}\\par tre\\par quattro cinque}");
        QCOMPARE(doc.GetText({0, 4}, {2, 7}), QStringLiteral("due\r\ntre\r\nquattro"));
        VEditorDocument part;
        doc.Extract({0, 4}, {2, 7}, part);
        // Extract takes the range out of doc and joins what is left: uno with its blank and the
        // blank before cinque, hence two blanks.
        QCOMPARE(plain(doc), QStringLiteral("uno  cinque"));
        QCOMPARE(plain(part), QStringLiteral("due\r\ntre\r\nquattro"));
        QVERIFY(part.GetParagraph(0).GetCharFormat(0).bold);
        doc.Insert({0, 4}, part);
        QCOMPARE(plain(doc), QStringLiteral("uno due\r\ntre\r\nquattro cinque"));
        VEditorDocument rest;
        doc.Split({1, 1}, rest);
        QCOMPARE(plain(doc), QStringLiteral("uno due\r\nt"));
        QCOMPARE(plain(rest), QStringLiteral("re\r\nquattro cinque"));
        // AddDocument keeps t and re as separate paragraphs, 2 + 2 = 4, while Insert would join
        // the text at the seam.
        doc.AddDocument(rest);
        QCOMPARE(doc.GetParagraphCount(), 4);
        QCOMPARE(doc.Find(QStringLiteral("QUATTRO"), false), 1);
        QCOMPARE(doc.Find(QStringLiteral("QUATTRO"), true), 0);
        doc.Remove({0, 0}, doc.GetEnd());
        QVERIFY(doc.IsEmpty());
    }

    // Repeating a document gives what inserting its copies one after the
    // other at the end gives: formats, objects, table flags and paragraph
    // breaks, in one paragraph or several.
    void repeatIsInsertAtTheEnd_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("times");
        QTest::newRow("one paragraph") << QByteArray("{\\rtf1 a{\\b b}c}") << 5;
        QTest::newRow("once") << QByteArray("{\\rtf1 a{\\b b}c}") << 1;
        QTest::newRow("two paragraphs") << QByteArray("{\\rtf1 uno{\\i due}\\par tre}") << 4;
        QTest::newRow("empty last paragraph") << QByteArray("{\\rtf1 {\\b uno}\\par due\\par }") << 3;
        QTest::newRow("four paragraphs") << QByteArray("{\\rtf1 a\\par b\\par {\\b c}\\par d}") << 3;
        QTest::newRow("object") << QByteArray("{\\rtf1 x{\\object{\\*\\objdata 00}}y}") << 3;
        QTest::newRow("table") << QByteArray("{\\rtf1 \\trowd\\cellx1000 a\\cell\\row b}") << 3;
    }
    void repeatIsInsertAtTheEnd()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, times);
        const VEditorDocument block = fromRtf(rtf.constData());
        VEditorDocument expected;
        expected.Copy(block);
        // The count includes the first copy, so this starts at 1: 4 times the two-paragraph row
        // makes 3 inserts, each joined to the last paragraph, which gives 2 + 3 = 5 paragraphs.
        for (int i = 1; i < times; ++i)
            expected.Insert(expected.GetEnd(), block);
        VEditorDocument repeated;
        repeated.Copy(block);
        repeated.Repeat(times);
        // The text is compared first since QCOMPARE prints both strings on failure, where the
        // check on the models only says false.
        QCOMPARE(plain(repeated), plain(expected));
        QVERIFY(repeated == expected);
        // Zero copies leave no paragraph at all, not one empty paragraph.
        repeated.Repeat(0);
        QCOMPARE(repeated.GetParagraphCount(), 0);
    }

    void documentsWithOtherFontTables()
    {
        VEditorDocument a = fromRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f1 mono}");
        VEditorDocument b = fromRtf("{\\rtf1{\\fonttbl{\\f0 Times;}}\\f0 serif}");
        // Both texts use \f0 for different fonts and a format holds only an index, so the second
        // document's indexes have to be mapped to the joined table; otherwise serif would come out
        // as Arial.
        a.AddDocument(b);
        QCOMPARE(a.GetFonts().at(a.GetParagraph(0).GetCharFormat(0).font).name, QStringLiteral("Courier"));
        QCOMPARE(a.GetFonts().at(a.GetParagraph(1).GetCharFormat(0).font).name, QStringLiteral("Times"));
    }
};
VTEST_CLASS(tst_VEditorKey)
#include "tst_VEditorKey.moc"
