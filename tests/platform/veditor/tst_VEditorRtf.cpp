/*
 * Runs the RTF reader and writer of VEditorDocument, and the text extraction of VEditorRtfToText,
 * on a corpus kept on disk and on RTF written inline. The round trips share one path: bytes go
 * into Load, the model is compared, Save gives bytes again, and a second Load has to give an equal
 * model. Each _data slot fills the rows that the slot of the same name then fetches, one run per
 * row. The corpus is found through an environment variable, so the tests that read it need that
 * set, while the inline ones run without it.
 */
#include "vtest.h"
#include "VEditorDocument.h"
#include "VEditorText.h"
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// With LUMO_SOURCE_DIR unset the path starts at "/tests", no corpus is found there, and
// corpus_data fails on its file count.
QString corpusDir()
{
    return qEnvironmentVariable("LUMO_SOURCE_DIR") + QStringLiteral("/tests/platform/veditor/corpus");
}

// A file that cannot be opened and an empty one both come back empty, so a caller that needs the
// file has to check for that itself, as corpus() does for the RTF.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Takes the whole text (limit -1) with its line ends reduced to "\n", the form in which the
// expected texts are compared.
QString linesOf(const VEditorDocument &doc)
{
    QString text;
    doc.WriteText(text, -1, VEditorDocument::TextLines);
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The result of Load is dropped here, so this suits tests whose later comparisons would show a
// failed load; the others call Load inside QVERIFY.
VEditorDocument loaded(const QByteArray &rtf)
{
    VEditorDocument doc;
    doc.Load(rtf);
    return doc;
}

} // namespace

class tst_VEditorRtf : public QObject {
    Q_OBJECT
private slots:
    void corpus_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList files = QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        // A missing or thinned out corpus has to fail here, because with no rows at all there
        // would be nothing to compare.
        QVERIFY(files.size() >= 5);
        // Dropping the four characters of ".rtf" leaves the base name ("hand_word.rtf" gives
        // "hand_word"), from which corpus() builds both the .rtf and the .txt path.
        for (const QString &f : files)
            QTest::newRow(qPrintable(f)) << f.chopped(4);
    }

    // Reading, writing and reading again gives the same model, and the plain
    // text is the word processor's own text export.
    void corpus()
    {
        QFETCH(QString, name);
        const QByteArray rtf = readFile(corpusDir() + QLatin1Char('/') + name + QLatin1String(".rtf"));
        QString expected = QString::fromUtf8(readFile(corpusDir() + QLatin1Char('/') + name + QLatin1String(".txt")));
        QVERIFY(!rtf.isEmpty());
        if (expected.startsWith(QChar(0xFEFF)))
            expected.remove(0, 1);
        // Only one final line end goes: "a\n\n" becomes "a\n", so an empty last paragraph still
        // counts in the comparison.
        if (expected.endsWith(QLatin1Char('\n')))
            expected.chop(1);

        VEditorDocument first;
        QVERIFY(first.Load(rtf));
        QCOMPARE(linesOf(first), expected);

        QByteArray written;
        first.Save(written);
        QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        VEditorDocument second;
        QVERIFY(second.Load(written));
        QVERIFY(first == second);
        QCOMPARE(linesOf(second), expected);
        // Writing has to be stable: the model read back from written gives the same bytes again.
        // It also ties the Save that returns its bytes to the one that fills an argument.
        QCOMPARE(second.Save(), written);
    }

    void tablesAndObjectsSurvive()
    {
        const VEditorDocument doc = loaded(readFile(corpusDir() + QStringLiteral("/hand_word.rtf")));
        int cells = 0, rows = 0, objects = 0;
        for (const VEditorParagraph &p : doc.GetParagraphs()) {
            // The two tests are added up as 0 or 1, so the totals count the paragraphs that end a
            // cell or a row.
            cells += p.IsCellEnd();
            rows += p.IsRowEnd();
            objects += int(p.GetObjects().size());
            // The row's layout is read from the paragraph that ends the row. The count of rows
            // after the loop proves that these checks ran, and ran once.
            if (p.IsRowEnd()) {
                QCOMPARE(p.GetRow().cells.size(), 2);
                QCOMPARE(p.GetRow().cells.at(0).right, 2000);
                QCOMPARE(p.GetRow().cells.at(0).background, VEditorRgb(255, 255, 0));
                QCOMPARE(p.GetRow().gap, 108);
            }
        }
        QCOMPARE(cells, 2);
        QCOMPARE(rows, 1);
        QCOMPARE(objects, 3); // the field's code, the picture, the unknown destination
        const QByteArray out = doc.Save();
        // Content the editor does not interpret has to come out as it stood, the hex digits of the
        // picture and the nested braces of the unknown destination included.
        QVERIFY(out.contains("{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"));
        QVERIFY(out.contains("{\\*\\unknowndest qualcosa {annidato}}"));
        QVERIFY(out.contains("{\\*\\generator Msftedit 5.41.21.2510;}"));
    }

    void formatsAreRead()
    {
        const VEditorDocument doc = loaded(readFile(corpusDir() + QStringLiteral("/hand_word.rtf")));
        const VEditorParagraph &p = doc.GetParagraph(0);
        QCOMPARE(p.Format().alignment, int(VEditorParaFormat::Justify));
        QCOMPARE(p.Format().leftIndent, 567);
        QCOMPARE(p.Format().rightIndent, 283);
        // The negative sign has to survive reading: it puts the first line to the left of the
        // paragraph's other lines.
        QCOMPARE(p.Format().firstIndent, -283);
        QCOMPARE(p.Format().spaceBefore, 120);
        QCOMPARE(p.Format().tabs.size(), 2);
        QCOMPARE(p.Format().tabs.at(1), (VEditorTab{8505, VEditorTab::Right, VEditorTab::Dots}));
        const QString &t = p.GetText();
        // Gives the format at the first place where the letters occur, even inside a longer word,
        // and with case respected. A word added to the corpus file ahead of the one meant would
        // move the check.
        auto at = [&](const char *word) { return p.GetCharFormat(int(t.indexOf(QLatin1String(word)))); };
        QVERIFY(at("capitolato").bold);
        QVERIFY(!at("con").bold);
        QVERIFY(at("corsivo").italic);
        QCOMPARE(at("sottolineato").underline, int(VEditorCharFormat::UnderlineSingle));
        QVERIFY(at("barrato").strike);
        QCOMPARE(at("rosso").color, VEditorRgb(255, 0, 0));
        QCOMPARE(at("evidenziato").highlight, VEditorRgb(255, 255, 0));
        QCOMPARE(at("Voce").size, 20);
        // The character format holds an index into the document's font list, so the name has to be
        // looked up through GetFonts().
        QCOMPARE(doc.GetFonts().at(at("Voce").font).name, QStringLiteral("Arial"));
    }

    void writerEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("rtf specials") << QStringLiteral("a\\b{c}d");
        QTest::newRow("1252") << QStringLiteral("perché € 12,50 § 3");
        // None of these characters has a byte in 1252, and the last one takes two UTF-16 units, so
        // it has to survive as a surrogate pair.
        QTest::newRow("outside 1252") << QStringLiteral("Ω ≤ 中文 😀");
        QTest::newRow("tabs and breaks") << QStringLiteral("a\tb") + VEditorParagraph::LineBreak + QStringLiteral("c");
        // A control word takes digits that follow it directly as its parameter, so the writer has
        // to separate the tab from "123".
        QTest::newRow("digits after controls") << QStringLiteral("\t123");
        // One blank after a control word only ends that word and is swallowed by the reader; the
        // text's own blank has to be written besides it.
        QTest::newRow("leading blank") << QStringLiteral(" x ");
    }

    void writerEscapes()
    {
        QFETCH(QString, text);
        VEditorDocument doc;
        doc.Empty();
        VEditorCharFormat bold;
        bold.bold = true;
        VEditorParagraph p(text, bold);
        doc.AddParagraph(p);
        const QByteArray rtf = doc.Save();
        for (char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "RTF is written in 7-bit characters");
        const VEditorDocument back = loaded(rtf);
        QCOMPARE(back.GetParagraphCount(), 1);
        QCOMPARE(back.GetParagraph(0).GetText(), text);
        // Equality of the models also covers the bold format, which the text comparison above
        // cannot see.
        QVERIFY(back == doc);
    }

    // Text in a font of another code page is written so that a reader, which
    // decodes by the font's charset, gets the same characters back.
    void fontsOfOtherCodePages()
    {
        VEditorDocument doc;
        // Charset 238 means code page 1250, where byte e8 is "č"; read as 1252 it would be "è".
        QVERIFY(doc.Load(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial CE;}{\\f1 Symbol;}}\\f0 \\'e8}")));
        QCOMPARE(doc.GetParagraph(0).GetText(), QStringLiteral("č"));
        // The three take different ways out: "ï" is byte ef in 1252, but that byte is "ď" in 1250;
        // "€" is byte 80 in both; "Ω" is in neither.
        const QString typed = QStringLiteral("ï€Ω");
        // Replacing no characters at position 1 inserts the typed text just after "č".
        doc.GetParagraph(0).ReplaceText(1, 0, &typed);
        const VEditorDocument back = loaded(doc.Save());
        QCOMPARE(back.GetParagraph(0).GetText(), QStringLiteral("čï€Ω"));
        QVERIFY(back == doc);
    }

    // IsEmpty holds both for no paragraph and for a single empty one, but the two are different
    // models, and the written RTF has to keep the counts 0 and 1 apart.
    void emptyDocuments()
    {
        VEditorDocument none;
        none.Empty();
        QVERIFY(none.IsEmpty());
        QCOMPARE(loaded(none.Save()).GetParagraphCount(), 0);
        VEditorDocument oneEmpty;
        oneEmpty.Add(QString());
        QVERIFY(oneEmpty.IsEmpty());
        QCOMPARE(loaded(oneEmpty.Save()).GetParagraphCount(), 1);
    }

    void plainTextPassesThrough_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Scavo di sbancamento") << QStringLiteral("Scavo di sbancamento");
        QTest::newRow("lines") << QByteArray("riga 1\r\nriga 2") << QStringLiteral("riga 1\r\nriga 2");
        // Byte e9 followed by a blank is not valid UTF-8, so the bytes are taken as 1252; in the
        // next row c3 a9 is a valid pair and gives one "é".
        QTest::newRow("1252") << QByteArray("perch\xe9 \x80") << QStringLiteral("perché €");
        QTest::newRow("utf-8") << QByteArray("perch\xc3\xa9") << QStringLiteral("perché");
        // An opening brace alone does not make the text RTF, so it stays whole, braces included.
        QTest::newRow("braces") << QByteArray("{rtf non e' rtf}") << QStringLiteral("{rtf non e' rtf}");
    }

    void plainTextPassesThrough()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // For plain text the flag changes nothing: even with 0 the line ends stay as they came,
        // unlike in limitAndFlag. The limit still cuts, so 3 leaves "Sca" of "Scavo".
        QCOMPARE(VEditorRtfToText(bytes, -1, 0), text);
        QCOMPARE(VEditorRtfToText(bytes, -1, 1), text);
        QCOMPARE(VEditorRtfToText(bytes, 3, 1), text.left(3));
        VEditorDocument doc;
        QVERIFY(doc.Load(bytes));
        QString back;
        doc.WriteText(back, -1, 1);
        // Going through "\n" first keeps an existing "\r\n" from becoming "\r\r\n"; a document
        // writes its lines with "\r\n" whatever it was loaded from.
        QCOMPARE(back, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    }

    void limitAndFlag_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("text");
        QTest::newRow("lines") << -1 << 1 << QStringLiteral("Uno\tdue\r\ntre\r\n\r\nquattro");
        // Each break becomes one blank, so the two paragraph ends before "quattro" leave two.
        QTest::newRow("one line") << -1 << 0 << QStringLiteral("Uno\tdue tre  quattro");
        QTest::newRow("cut") << 5 << 1 << QStringLiteral("Uno\td");
        // "Uno", the tab and "due" make 7 characters, and the eighth would be the "\r" of a line
        // end. A line end is not split, so the text stops at 7.
        QTest::newRow("cut at a line end") << 8 << 1 << QStringLiteral("Uno\tdue");
        QTest::newRow("zero") << 0 << 1 << QString();
    }

    void limitAndFlag()
    {
        QFETCH(int, limit);
        QFETCH(int, flag);
        QFETCH(QString, text);
        // Both \line and \par give a line end, and the second \par in a row gives the empty line.
        // The last \par closes the final paragraph and adds nothing.
        const QByteArray rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Uno\\tab due\\line tre\\par\\par quattro\\par}");
        QCOMPARE(VEditorRtfToText(rtf, limit, flag), text);
    }

    // A text with nothing written comes back null, one with something
    // (even only a line break) non-null: callers keep the two apart.
    void nullOnlyWhenNothingIsWritten_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("null");
        QTest::newRow("no text") << QByteArray("{\\rtf1\\ansi }") << -1 << QString() << true;
        QTest::newRow("one empty paragraph") << QByteArray("{\\rtf1\\ansi\\pard\\par}") << -1 << QString() << true;
        // Byte ad is the optional hyphen, which is left out of the text, so the result counts as
        // nothing written.
        QTest::newRow("optional hyphen only") << QByteArray("{\\rtf1\\ansi \\'ad}") << -1 << QString() << true;
        QTest::newRow("two empty paragraphs") << QByteArray("{\\rtf1\\ansi\\pard\\par\\par}") << -1 << QStringLiteral("\r\n") << false;
        QTest::newRow("limit zero") << QByteArray("{\\rtf1\\ansi Uno}") << 0 << QString() << true;
        QTest::newRow("cut") << QByteArray("{\\rtf1\\ansi Uno\\par due}") << 2 << QStringLiteral("Un") << false;
        QTest::newRow("whole") << QByteArray("{\\rtf1\\ansi Uno\\par due}") << -1 << QStringLiteral("Uno\r\ndue") << false;
    }
    void nullOnlyWhenNothingIsWritten()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(bool, null);
        const QString out = VEditorRtfToText(rtf, limit, 1);
        QCOMPARE(out, text);
        // QCOMPARE takes a null and an empty string as equal, so the difference needs a check of
        // its own.
        QCOMPARE(out.isNull(), null);
    }

    void unicodeFallbacks_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("uc1") << QByteArray("{\\rtf1 a\\u8364\\'80b}") << QStringLiteral("a€b");
        QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 a\\u8364 b}") << QStringLiteral("a€b");
        QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2 a\\u8212\\'96\\'97b}") << QStringLiteral("a—b");
        QTest::newRow("uc2 letters") << QByteArray("{\\rtf1\\uc2 a\\u8212 xyb}") << QStringLiteral("a—b");
        // The parameter is a signed 16-bit number: -10179 + 65536 is d83d and -8704 + 65536 is
        // de00, the two halves of one character.
        QTest::newRow("negative") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringLiteral("😀");
        QTest::newRow("scoped uc") << QByteArray("{\\rtf1 {\\uc3 \\u937 abc}\\u937 ?d}") << QStringLiteral("ΩΩd");
        // Four characters are due to be skipped but the group closes after "a"; the skipping stops
        // there, so "b" is kept.
        QTest::newRow("fallback ends at group") << QByteArray("{\\rtf1\\uc4 {\\u937 a}b}") << QStringLiteral("Ωb");
        QTest::newRow("cp1250 font") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 X;}}\\f0 \\'8a}") << QStringLiteral("Š");
        QTest::newRow("ansicpg") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c4}") << QStringLiteral("Д");
    }

    void unicodeFallbacks()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(VEditorRtfToText(rtf, -1, 1), text);
    }
};
VTEST_CLASS(tst_VEditorRtf)
#include "tst_VEditorRtf.moc"
