/*
 * Drives the editor core without a window: each test loads text or RTF, sets a cursor or a
 * selection, calls an operation and reads the document back. Operations work on the selection or
 * cursor set before them, so the order of calls in a test matters. Positions are single integers
 * over the whole text, and ToPosition turns one into a paragraph and an offset.
 */
#include "vtest.h"
#include "VEditorDocumentCore.h"
#include "VEditorFontInfo.h"
#include "VEditorParagraphInfo.h"

#include <QtTest>

namespace {

// SetData takes plain text as well as RTF; a line feed in the text starts a new paragraph, so
// ab\ncd gives two.
VEditorDocumentCore coreWith(const QString &text)
{
    VEditorDocumentCore core;
    core.SetData(text.toUtf8());
    return core;
}

} // namespace

class tst_VEditorCore : public QObject {
    Q_OBJECT
private slots:
    // Positions count one more at each paragraph end, and editing keeps
    // cursor and selection where a user expects them.
    void positionsAndEditing()
    {
        VEditorDocumentCore core = coreWith(QStringLiteral("ab\ncd"));
        QCOMPARE(core.GetPositionText(), QStringLiteral("ab") + QChar(QChar::ParagraphSeparator) + QStringLiteral("cd"));
        // In ab\ncd the places are a 0, b 1, the break 2, c 3 and d 4, so 3 is the start of
        // paragraph 1.
        QCOMPARE(core.ToPosition(3), (VEditorPosition{1, 0}));
        core.SetCursor(4);
        core.InsertData(QStringLiteral("X"));
        QCOMPARE(core.GetCursor(), 5);
        QCOMPARE(core.GetDataText(-1, 0), QStringLiteral("ab cXd"));
        // The text is now ab, a break and cXd, and 1 to 4 covers b, the break and c. Removing the
        // break joins the paragraphs, which leaves aXd.
        core.SetSelection(1, 4);
        int s, e;
        QVERIFY(core.GetSelection(s, e));
        QCOMPARE(s, 1);
        QCOMPARE(e, 4);
        core.Remove();
        QCOMPARE(core.GetDataText(-1, 0), QStringLiteral("aXd"));
        // Without a selection GetSelection returns false but still sets s, here to 1, where the
        // removed range began.
        QVERIFY(!core.GetSelection(s, e));
        QCOMPARE(s, 1);
        QVERIFY(core.GetModify());

        core.SetReadOnly(true);
        core.InsertData(QStringLiteral("no"));
        QCOMPARE(core.GetDataText(-1, 0), QStringLiteral("aXd"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("any case") << "Casa casa CASA" << "casa" << 0u << 3 << "x x x";
        QTest::newRow("match case") << "Casa casa CASA" << "casa" << uint(VEditorCore::FindMatchCase) << 1 << "Casa x CASA";
        QTest::newRow("whole word") << "casa casale" << "casa" << uint(VEditorCore::FindWholeWord) << 1 << "x casale";
        QTest::newRow("across paragraphs") << "a casa\ncasa b" << "casa" << 0u << 2 << "a x\r\nx b";
        QTest::newRow("none") << "abc" << "z" << 0u << 0 << "abc";
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(uint, flags);
        QFETCH(int, count);
        QFETCH(QString, replaced);
        VEditorDocumentCore core = coreWith(text);
        // The search comes before the replacement because it needs the text still unchanged; a
        // negative result means no match.
        QCOMPARE(core.FindText(find, flags, 0) >= 0, count > 0);
        QCOMPARE(core.ReplaceAllText(find, QStringLiteral("x"), flags), count);
        QCOMPARE(core.GetDataText(), replaced);
    }

    // Keys are the innermost pairs inside one paragraph.
    void findKey()
    {
        VEditorDocumentCore core = coreWith(QStringLiteral("a {b\n{c} {x{y}}"));
        VEditorCore::Key key;
        QVERIFY(core.FindKey(key));
        QCOMPARE(key.text, QStringLiteral("c"));
        // Places are a 0, blank 1, { 2, b 3, the break 4, { 5, c 6 and } 7. The key takes in its
        // braces and its end lies one past the closing one, hence 5 to 8. The { at 2 has no
        // partner in its own paragraph.
        QCOMPARE(key.start, 5);
        QCOMPARE(key.end, 8);
        key.Skip();
        QVERIFY(core.FindKey(key));
        QCOMPARE(key.text, QStringLiteral("y"));
        key.Skip();
        QVERIFY(!core.FindKey(key));
    }

    // A change applies only the attributes of its mask, only on the selection.
    void fontAndParagraphMasks()
    {
        VEditorDocumentCore core = coreWith(QStringLiteral("hello world"));
        core.SetSelection(0, 5);
        VEditorFontInfo font;
        font.m_mask = VEditorFontInfo::MaskStyle | VEditorFontInfo::MaskFace;
        font.m_bold = true;
        font.m_face = QStringLiteral("Courier New");
        font.m_size = 40; // not in the mask
        font.Set(core);
        const VEditorParagraph &p = core.GetDocument().GetParagraph(0);
        // Set splits the run at the end of the selection: hello becomes run 0, and the rest keeps
        // its format as run 1.
        QCOMPARE(p.GetRuns().size(), 2);
        const VEditorCharFormat f = p.GetRuns().at(0).format;
        QVERIFY(f.bold);
        QCOMPARE(f.size, 24);
        // A format holds the font as an index into the document's font table, so the name is
        // looked up there.
        QCOMPARE(core.GetDocument().GetFonts().at(f.font).name, QStringLiteral("Courier New"));
        QVERIFY(!p.GetRuns().at(1).format.bold);

        VEditorParagraphInfo para;
        para.m_mask = VEditorParagraphInfo::MaskAlignment;
        para.m_alignment = VEditorParaFormat::Right;
        para.m_leftIndent = 700; // not in the mask
        para.Set(core);
        QCOMPARE(core.GetDocument().GetParagraph(0).Format().alignment, int(VEditorParaFormat::Right));
        QCOMPARE(core.GetDocument().GetParagraph(0).Format().leftIndent, 0);
    }

    // A cell's background lives in its row's definition.
    void cellBackground()
    {
        VEditorDocumentCore core;
        core.SetData("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx1000\\cellx2000 \\pard\\intbl a\\cell b\\cell\\row}");
        core.SetCursor(3); // in "b"
        // The a is at 0, its cell end counts as a break at 1 and b is at 2, so 2 to 3 selects b
        // alone.
        core.SetSelection(2, 3);
        core.SetCellBackgroundColor(VEditorRgb(1, 2, 3));
        const VEditorTableRow row = core.GetDocument().GetParagraph(1).GetRow();
        QCOMPARE(row.cells.size(), 2);
        QCOMPARE(row.cells.at(0).background, VEditorColorAuto);
        QCOMPARE(row.cells.at(1).background, VEditorRgb(1, 2, 3));
    }
};

VTEST_CLASS(tst_VEditorCore)
#include "tst_VEditorCore.moc"
