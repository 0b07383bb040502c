/*
 * Feeds small rich texts to VBreve::DoBreve and compares the outcome as plain strings with the
 * marks in them. Texts are built by rtfOf, changed in place and read back by textOf; DoBreve gives
 * 1 when it changed the buffer and 0 when it left it alone. Further tests cover the page order,
 * the check of the rules and the loops that Finish starts, for which ListBreve plays the records
 * with a list in memory.
 */
#include "vtest.h"
#include "TextFixtures.h"
#include "VBreve.h"
#include "VEditorDocument.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"

#include <QtTest>

namespace {

// The paragraphs joined by "|", embedded objects left out.
QString textOf(const QByteArray &buffer)
{
    return paragraphsOf(buffer).join(QLatin1Char('|')).remove(VEditorParagraph::ObjectMark).remove(VEditorParagraph::ObjectFiller);
}

// A wizard over a list of texts, as a record view would run it.
class ListBreve : public VBreve {
public:
    QList<QByteArray> texts;
    QList<int> selected;
    // Index before which the run is cancelled; -1 matches none. With 1, text 0 is done and text 1
    // is left alone.
    int cancelAfter = -1;
    int IsElementSelected() override { return !selected.isEmpty(); }
    void LoopAll(VProgress &progress) override { loop(progress, false); }
    void LoopSelected(VProgress &progress) override { loop(progress, true); }

private:
    // The cancel is raised ahead of the check in the same turn, so the text at that index is not
    // touched. The cast needs a progress that is a VProgressHeadless, which is why finishLoops
    // installs a factory for it.
    void loop(VProgress &progress, bool onlySelected)
    {
        for (int i = 0; i < texts.size(); ++i) {
            if (i == cancelAfter)
                static_cast<VProgressHeadless &>(progress).Cancel();
            if (progress.CheckCancel())
                return;
            if (!onlySelected || selected.contains(i))
                DoBreve(texts[i]);
        }
    }
};

} // namespace

class tst_VBreve : public QObject {
    Q_OBJECT
private slots:
    void create_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("characters"); // 0: rule off
        QTest::addColumn<int>("fullStop");
        QTest::addColumn<int>("firstParagraph");
        QTest::addColumn<QString>("expected");
        // Character 5 is the d; the cut goes back to the blank before it, character 4, and leaves
        // that blank outside.
        QTest::newRow("short ends before the blank")
            << QStringList{"abc def ghi"} << 0 << 5 << 0 << 0 << "{Breve}abc{Fine Breve} def ghi";
        // Same cut, but a summary takes the blank inside its marks.
        QTest::newRow("summary ends after the blank")
            << QStringList{"abc def ghi"} << 1 << 5 << 0 << 0 << "{Riassunto}abc {Fine Riassunto}def ghi";
        // Character 5 is the e and no blank comes before it, so the cut moves forward past the h.
        QTest::newRow("no blank before: the next one")
            << QStringList{"abcdefgh more"} << 0 << 5 << 0 << 0 << "{Breve}abcdefgh{Fine Breve} more";
        QTest::newRow("shorter text: the end")
            << QStringList{"abc"} << 0 << 80 << 0 << 0 << "{Breve}abc{Fine Breve}";
        QTest::newRow("n-th character ends its paragraph")
            << QStringList{"abcde", "fgh ijk"} << 0 << 5 << 0 << 0 << "{Breve}abcde{Fine Breve}|fgh ijk";
        QTest::newRow("count goes on in the next paragraph")
            << QStringList{"ab", "cd ef gh"} << 0 << 4 << 0 << 0 << "{Breve}ab|cd{Fine Breve} ef gh";
        QTest::newRow("full stop earlier than characters")
            << QStringList{"Ab. cdefgh ijk"} << 0 << 8 << 1 << 0 << "{Breve}Ab.{Fine Breve} cdefgh ijk";
        // Character 3 comes before the stop at character 8; the nearer cut wins.
        QTest::newRow("characters earlier than full stop")
            << QStringList{"abc def. ghi"} << 0 << 3 << 1 << 0 << "{Breve}abc{Fine Breve} def. ghi";
        QTest::newRow("full stop alone, any paragraph")
            << QStringList{"no stop here", "stop. rest"} << 0 << 0 << 1 << 0 << "{Breve}no stop here|stop.{Fine Breve} rest";
        // The first paragraph has no stop, so its end is the cut; the stop in the second is not
        // reached.
        QTest::newRow("first paragraph only")
            << QStringList{"first", "second. x"} << 0 << 0 << 1 << 1 << "{Breve}first{Fine Breve}|second. x";
        QTest::newRow("summary over blanks after full stop")
            << QStringList{"Uno.   Due"} << 1 << 0 << 1 << 0 << "{Riassunto}Uno.   {Fine Riassunto}Due";
    }

    void create()
    {
        QFETCH(QStringList, text);
        QFETCH(int, kind);
        QFETCH(int, characters);
        QFETCH(int, fullStop);
        QFETCH(int, firstParagraph);
        QFETCH(QString, expected);
        VBreve breve;
        breve.m_nKind = kind;
        // Zero in the data turns the rule off, instead of asking for a cut at character 0.
        breve.m_bCharacters = characters > 0;
        breve.m_nCharacters = characters;
        breve.m_bFullStop = fullStop;
        breve.m_bFirstParagraph = firstParagraph;
        QByteArray buffer = rtfOf(text);
        QCOMPARE(breve.DoBreve(buffer), 1);
        QCOMPARE(textOf(buffer), expected);
    }

    // An embedded object counts as one character.
    void objectCountsOne()
    {
        VEditorDocument doc;
        // The picture sits between a and b, which makes b character 3, followed by the blank where
        // the mark closes.
        doc.Load(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard a{\\pict\\pngblip 00}b cd\\par}"));
        QByteArray buffer = doc.Save();
        VBreve breve;
        breve.m_bCharacters = 1;
        breve.m_nCharacters = 3;
        breve.m_bFullStop = 0;
        QCOMPARE(breve.DoBreve(buffer), 1);
        QCOMPARE(textOf(buffer), QStringLiteral("{Breve}ab{Fine Breve} cd"));
    }

    // A mark of either kind blocks both, and nothing is written.
    void existingMarkBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("short blocks summary") << "{breve}x{fine breve} y" << 1;
        // Names match in either case and with blanks inside the braces.
        QTest::newRow("summary blocks short") << "{ Riassunto }x{FINE riassunto} y" << 0;
        QTest::newRow("empty text") << "" << 0;
    }

    void existingMarkBlocks()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        VBreve breve;
        breve.m_nKind = kind;
        QByteArray buffer = rtfOf({text});
        // DoBreve works on the buffer in place, so the bytes are kept for comparison.
        const QByteArray before = buffer;
        QCOMPARE(breve.DoBreve(buffer), 0);
        QCOMPARE(buffer, before);
    }

    // Each language section gets its own pair; the text outside the
    // sections comes first, and an empty section disappears.
    void languageSections()
    {
        // A new VBreve writes short marks up to the first full stop; the cut is found separately
        // in the outer text and in the section.
        VBreve breve;
        // The outer text and the en section end up in separate paragraphs, the code EN comes back
        // in lower case, and the empty de section is dropped.
        QByteArray buffer = rtfOf({"Testo italiano. Altro{lingua: EN}English text. More{fine lingua}{lingua:de}{fine lingua}"});
        QCOMPARE(breve.DoBreve(buffer), 1);
        QCOMPARE(textOf(buffer), QStringLiteral("{Breve}Testo italiano.{Fine Breve} Altro|"
                                                "{lingua:en}{Breve}English text.{Fine Breve} More{fine lingua}"));
    }

    // Removing from a text without marks leaves it byte for byte; with
    // marks it removes the chosen kind only.
    void remove_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no marks") << "plain text. more" << 0 << 0 << "plain text. more";
        // An unchanged text keeps its section inline; in the last row a removal rebuilds the text
        // and the section moves to a paragraph of its own.
        QTest::newRow("no marks, sections") << "a{lingua:en}b{fine lingua}" << 0 << 0 << "a{lingua:en}b{fine lingua}";
        QTest::newRow("short marks") << "{Breve}a{Fine breve} b {riassunto}c{fine riassunto}" << 0 << 1
                                     << "a b {riassunto}c{fine riassunto}";
        QTest::newRow("summary in a section") << "x{lingua:en}{riassunto}e{fine riassunto}{fine lingua}" << 1 << 1
                                              << "x|{lingua:en}e{fine lingua}";
    }

    void remove()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, changed);
        QFETCH(QString, expected);
        VBreve breve;
        breve.m_nOperation = VBreve::Destroy;
        breve.m_nKind = kind;
        QByteArray buffer = rtfOf({text});
        const QByteArray before = buffer;
        QCOMPARE(breve.DoBreve(buffer), changed);
        // The visible text could survive a needless save that alters the bytes, so those are
        // compared too.
        if (!changed)
            QCOMPARE(buffer, before);
        QCOMPARE(textOf(buffer), expected);
    }

    // The rule page keeps only a number in range with a rule ticked; the
    // rule page is left out when removing.
    void wizardFlow()
    {
        VBreve breve;
        QCOMPARE(breve.NextPage(VBreve::PageType), int(VBreve::PageElement));
        QCOMPARE(breve.NextPage(VBreve::PageElement), int(VBreve::PageRule));
        breve.m_nOperation = VBreve::Destroy;
        QCOMPARE(breve.NextPage(VBreve::PageElement), int(VBreve::PageNone));
        breve.m_nOperation = VBreve::Create;

        // Alive before the first refusal, as each failed check below adds a message.
        VPromptScript prompt;
        QVERIFY(breve.CheckRule());
        breve.m_bFullStop = 0;
        QVERIFY(!breve.CheckRule());
        breve.m_bCharacters = 1;
        breve.m_nCharacters = 0;
        QVERIFY(!breve.CheckRule());
        // One more than the largest signed 32-bit number, 2147483647.
        breve.m_nCharacters = 2147483648LL;
        QVERIFY(!breve.CheckRule());
        QCOMPARE(prompt.Texts().size(), 3);
        // The number is still out of range, so Finish refuses as well.
        QVERIFY(!breve.Finish(VBreve::PageRule));
    }

    // Finish loops over the chosen records with a progress; a cancel stops
    // it and the texts done stay done.
    void finishLoops()
    {
        // The factory is shared by the whole process, so the old one is kept and put back at the
        // end.
        VProgress::Factory old = VProgress::SetFactory([] { return std::make_unique<VProgressHeadless>(); });
        ListBreve breve;
        breve.texts = {rtfOf({"uno. a"}), rtfOf({"due. b"}), rtfOf({"tre. c"})};
        breve.selected = {1};
        breve.m_nScope = VBreve::Selected;
        QVERIFY(breve.Finish(VBreve::PageRule));
        QCOMPARE(textOf(breve.texts.at(0)), QStringLiteral("uno. a"));
        QCOMPARE(textOf(breve.texts.at(1)), QStringLiteral("{Breve}due.{Fine Breve} b"));

        // Second run over the same texts: text 0 carries no mark yet, as the first run skipped it,
        // and gets one before the cancel at index 1.
        breve.m_nScope = VBreve::All;
        breve.m_nKind = VBreve::Summary;
        breve.cancelAfter = 1;
        // True in spite of the cancel: the result does not tell a full run from a stopped one.
        QVERIFY(breve.Finish(VBreve::PageRule));
        QCOMPARE(textOf(breve.texts.at(0)), QStringLiteral("{Riassunto}uno. {Fine Riassunto}a"));
        QCOMPARE(textOf(breve.texts.at(2)), QStringLiteral("tre. c"));
        VProgress::SetFactory(old);
    }
};

VTEST_CLASS(tst_VBreve)
#include "tst_VBreve.moc"
