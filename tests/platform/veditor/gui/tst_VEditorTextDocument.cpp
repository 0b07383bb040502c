/*
 * Checks that a VEditorDocument converted to a QTextDocument and back is the same model, and that
 * edits made to the QTextDocument in between reach the model. The round-trip tests load RTF, send
 * it through throughQt() and compare both the models and their saved RTF, with firstDifference()
 * turning a mismatch into a readable place. The remaining tests stop halfway: they inspect the
 * QTextDocument itself, or change it through a QTextCursor before converting back. No document is
 * shared between tests, since each builds its own.
 */
#include "vtest.h"
#include "VEditorDocument.h"
#include "VEditorTextDocument.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

namespace {

QString corpusDir()
{
    // With the variable unset this becomes a path from the filesystem root; corpus_data() then
    // finds too few files and fails there.
    return qEnvironmentVariable("LUMO_SOURCE_DIR") + QStringLiteral("/tests/platform/veditor/corpus");
}

QByteArray readCorpus(const QString &name)
{
    QFile f(corpusDir() + QLatin1Char('/') + name);
    // A file that can't be opened gives the same empty array as an empty file, so the caller has
    // to notice the failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The QTextDocument is the only link between the two models, so whatever isn't stored in it is
// lost in the result. It is destroyed on return, and the returned model has to stand without it.
VEditorDocument throughQt(const VEditorDocument &doc)
{
    QTextDocument text;
    VEditorTextDocument::ToTextDocument(doc, text);
    VEditorDocument back;
    VEditorTextDocument::FromTextDocument(text, back);
    return back;
}

// Names the first paragraph that differs, so a failure says where.
QString firstDifference(const VEditorDocument &a, const VEditorDocument &b)
{
    // The shared tables come first because a run's format refers to its font by index: a changed
    // table would otherwise surface as a puzzling difference in some paragraph.
    if (a.GetFonts() != b.GetFonts())
        return QStringLiteral("font table");
    if (a.GetColors() != b.GetColors())
        return QStringLiteral("colour table");
    if (a.GetHeaderGroups() != b.GetHeaderGroups())
        return QStringLiteral("header groups");
    // Equal counts are what make GetParagraph(i) valid for both documents in the loop below.
    if (a.GetParagraphCount() != b.GetParagraphCount())
        return QStringLiteral("paragraph count %1 != %2").arg(a.GetParagraphCount()).arg(b.GetParagraphCount());
    for (int i = 0; i < a.GetParagraphCount(); ++i) {
        const VEditorParagraph &p = a.GetParagraph(i), &q = b.GetParagraph(i);
        if (p == q)
            continue;
        // The first unequal part wins, so text is tested before the runs that divide it. The last
        // branch is reached when the five parts above are equal, and prints the table state
        // instead: "110 / 100" means both paragraphs are in a table but only the first ends a
        // cell.
        QString what = p.GetText() != q.GetText() ? QStringLiteral("text")
                       : p.GetRuns() != q.GetRuns() ? QStringLiteral("runs")
                       : !(p.GetMarkFormat() == q.GetMarkFormat()) ? QStringLiteral("mark format")
                       : !(p.Format() == q.Format()) ? QStringLiteral("paragraph format")
                       : p.GetObjects() != q.GetObjects() ? QStringLiteral("objects")
                                                          : QStringLiteral("table flags or row %1%2%3 / %4%5%6 row %7 %8 cells %9 %10")
                                                                .arg(p.IsInTable()).arg(p.IsCellEnd()).arg(p.IsRowEnd())
                                                                .arg(q.IsInTable()).arg(q.IsCellEnd()).arg(q.IsRowEnd())
                                                                .arg(p.GetRow().gap).arg(q.GetRow().gap)
                                                                .arg(p.GetRow().cells.size()).arg(q.GetRow().cells.size());
        // Text and reason go into one arg() call, which fills both places in a single pass;
        // chained calls would treat a "%3" inside the paragraph's own text as a placeholder.
        return QStringLiteral("paragraph %1 (%2): %3").arg(i).arg(p.GetText().left(30), what);
    }
    // Empty when none of the compared parts differ.
    return QString();
}

// The argument is an index into the document's font table, not a font name.
VEditorCharFormat plain(int font = 0)
{
    VEditorCharFormat f;
    f.font = font;
    return f;
}

} // namespace

// Qt Test runs each _data() slot first and then calls the slot of the matching name once per row.
// The type given to QFETCH must be the one its addColumn() declared.
class tst_VEditorTextDocument : public QObject {
    Q_OBJECT
private slots:
    void corpus_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        // Guards against a wrong directory, which would list no files and leave corpus() with
        // nothing to check.
        QVERIFY(files.size() >= 5);
        for (const QString &f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    // What the model keeps survives the trip through the widget's document:
    // the same model, and so the same RTF as the model's own round trip.
    void corpus()
    {
        QFETCH(QString, file);
        VEditorDocument doc;
        QVERIFY(doc.Load(readCorpus(file)));
        const QByteArray written = doc.Save();
        const VEditorDocument back = throughQt(doc);
        QVERIFY2(back == doc, qPrintable(firstDifference(doc, back)));
        QCOMPARE(back.Save(), written);
    }

    // Shapes the corpus may lack: nothing at all, one empty paragraph, a
    // table first and last, objects side by side, line breaks and tabs,
    // rows of different cell counts.
    void shapes_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("no paragraph") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}}");
        QTest::newRow("one empty paragraph") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\par}");
        // The second cell holds two paragraphs, so a cell can't be taken for a single block.
        QTest::newRow("table only")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx1000\\cellx2000 "
                          "\\pard\\intbl a\\cell b\\par c\\cell\\row}");
        // A QTextTable is a rectangular grid, yet these rows have three cells and one, with edges
        // that don't line up. The conversion has to keep each row's own count.
        QTest::newRow("table between texts")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\pard x\\par"
                          "\\trowd\\clcbpat1\\cellx1000\\cellx2000\\cellx3000 \\pard\\intbl a\\cell b\\cell c\\cell\\row"
                          "\\trowd\\cellx1500 \\pard\\intbl d\\cell\\row\\pard y\\par}");
        QTest::newRow("objects and breaks")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard a{\\pict\\pngblip 89504e47}"
                          "{\\pict\\pngblip 89504e47}b\\line c\\tab d\\par}");
        // Includes formats Qt has no direct equal for, such as the double underline, next to both
        // kinds of line spacing: \sl-300 is an exact height, \sl360\slmult1 a multiple of 1.5
        // lines.
        QTest::newRow("formats")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\froman Times New Roman;}}"
                          "{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;}"
                          "\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\sl-300\\tqr\\tldot\\tx2000\\tx4000\\cbpat2 "
                          "{\\f1\\fs30\\b\\i\\uldb\\strike\\cf1\\highlight2 big}{\\super up}{\\sub dn}{\\ulw w x}\\par"
                          "\\pard\\sl360\\slmult1 double\\par}");
    }

    void shapes()
    {
        QFETCH(QByteArray, rtf);
        VEditorDocument doc;
        doc.Load(rtf);
        const VEditorDocument back = throughQt(doc);
        QVERIFY2(back == doc, qPrintable(firstDifference(doc, back)));
        QCOMPARE(back.Save(), doc.Save());
    }

    // What the Qt document shows is what the model gets: a table is a
    // table, an object one character, a line break a line separator.
    void shownInQt()
    {
        VEditorDocument doc;
        doc.Load(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard a{\\pict\\pngblip 00}b\\line c\\par"
                            "\\trowd\\cellx1000\\cellx2000 \\pard\\intbl x\\cell y\\cell\\row}"));
        QTextDocument text;
        VEditorTextDocument::ToTextDocument(doc, text);
        // One block of five characters: the \line must not split the paragraph, and the picture
        // must take exactly one position.
        QCOMPARE(text.begin().text(), QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("b")
                                          + QChar(QChar::LineSeparator) + QStringLiteral("c"));
        // The block after the paragraph is the first cell's, so a cursor there reports the table
        // it sits in.
        QTextCursor c(text.begin().next());
        QTextTable *table = c.currentTable();
        QVERIFY(table);
        QCOMPARE(table->columns(), 2);
        QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("y"));
        // Filling the document must not count as a user's edit.
        QVERIFY(!text.isModified());
    }

    // Edits made in the widget win over what the properties remember.
    void editsWin()
    {
        VEditorDocument doc;
        VEditorParagraph p(QStringLiteral("hello world"), plain());
        doc.AddParagraph(p);
        QTextDocument text;
        VEditorTextDocument::ToTextDocument(doc, text);

        QTextCursor c(&text);
        c.setPosition(0);
        // Selects "hello" only, which is why two runs are expected later: "hello" and " world".
        c.setPosition(5, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontFamilies({QStringLiteral("Courier New")});
        bold.setForeground(QColor(255, 0, 0));
        bold.setFontUnderline(true);
        // Merging replaces just the properties set here and leaves others on the text, including
        // those stored by the conversion, so old and new values meet in one format.
        c.mergeCharFormat(bold);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        c.mergeBlockFormat(centred);
        // Also drops the selection; insertBlock() would otherwise replace "hello".
        c.movePosition(QTextCursor::End);
        c.insertBlock();
        c.insertText(QStringLiteral("more"));

        VEditorDocument back;
        VEditorTextDocument::FromTextDocument(text, back);
        QCOMPARE(back.GetParagraphCount(), 2);
        const VEditorParagraph &first = back.GetParagraph(0);
        QCOMPARE(first.GetRuns().size(), 2);
        const VEditorCharFormat f = first.GetRuns().at(0).format;
        QVERIFY(f.bold);
        QCOMPARE(f.underline, int(VEditorCharFormat::UnderlineSingle));
        QCOMPARE(f.color, VEditorRgb(255, 0, 0));
        // Looked up through the run's index, which shows that the new font was entered in the
        // table and the run points to it.
        QCOMPARE(back.GetFonts().at(f.font).name, QStringLiteral("Courier New"));
        QVERIFY(!first.GetRuns().at(1).format.bold);
        QCOMPARE(first.Format().alignment, int(VEditorParaFormat::Center));
        // Line spacing counts 240 to a single line, so 150 percent gives 240 * 150 / 100 = 360,
        // with lineMultiple marking it as a factor rather than a height.
        QCOMPARE(first.Format().lineSpacing, 360);
        QVERIFY(first.Format().lineMultiple);
        QCOMPARE(back.GetParagraph(1).GetText(), QStringLiteral("more"));
    }

    // The empty block Qt keeps after a final table comes back only once
    // the user typed into it.
    void blockAfterTable()
    {
        VEditorDocument doc;
        doc.Load(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx1000 \\pard\\intbl x\\cell\\row}"));
        QTextDocument text;
        VEditorTextDocument::ToTextDocument(doc, text);
        QTextCursor c(&text);
        // The end of the document lies in the block after the table, not in its last cell.
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("after"));
        VEditorDocument back;
        VEditorTextDocument::FromTextDocument(text, back);
        // Counted relative to the loaded model, so the result doesn't depend on how many
        // paragraphs a table row takes up.
        QCOMPARE(back.GetParagraphCount(), doc.GetParagraphCount() + 1);
        QCOMPARE(back.GetParagraphs().last().GetText(), QStringLiteral("after"));
        QVERIFY(!back.GetParagraphs().last().IsInTable());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp; without
// it the class's meta-object code would be undefined at link time.
VTEST_CLASS(tst_VEditorTextDocument)
#include "tst_VEditorTextDocument.moc"
