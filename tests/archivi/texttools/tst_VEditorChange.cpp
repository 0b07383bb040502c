/*
 * Exercises VEditorChange without its wizard: compaction, plain text, formats, columns, the field
 * list, the page order, and find and replace. Change rewrites the buffer it is given, so the tests
 * read the outcome back from the same buffer. A run over many texts is framed by BeginChange and
 * EndChange with a StepIt after each text. Its progress comes from the factory in force at
 * BeginChange, so a test installs its own factory first and puts the old one back afterwards.
 */
#include "vtest.h"
#include "TextFixtures.h"
#include "VEditorChange.h"
#include "VEditorDocument.h"
#include "VEditorText.h"
#include "VMenuResource.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"
#include "VdbLongBinaryColumn.h"
#include "VdbTextColumn.h"

#include <QtTest>

class tst_VEditorChange : public QObject {
    Q_OBJECT
private slots:
    void compact_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("double blanks") << QStringList{"due    parole"} << QStringList{"due parole"};
        // Trailing blanks go first and trailing tabs next, once each. This text ends in tabs, so
        // the pass for blanks finds nothing and the blank in front of the tabs stays.
        QTest::newRow("leading and trailing") << QStringList{"  a b \t\t"} << QStringList{"a b "};
        // Here the blank comes last, so both passes take effect and nothing is left after the a.
        QTest::newRow("trailing blanks, then tabs") << QStringList{"a\t "} << QStringList{"a"};
        QTest::newRow("trailing empty paragraphs") << QStringList{"a", "b", "", "", ""} << QStringList{"a", "b"};
        // A text with no filled paragraph is left as it is instead of being emptied.
        QTest::newRow("only empty paragraphs stay") << QStringList{"", "", ""} << QStringList{"", "", ""};
        QTest::newRow("final full stop of the last paragraph") << QStringList{"uno.", "due."} << QStringList{"uno.", "due"};
        QTest::newRow("full stop not last") << QStringList{"uno. due"} << QStringList{"uno. due"};
        // The blank goes before the stop is looked for, else the stop would not be last.
        QTest::newRow("full stop after blanks") << QStringList{"fine. "} << QStringList{"fine"};
    }

    void compact()
    {
        QFETCH(QStringList, text);
        QFETCH(QStringList, expected);
        VEditorChange change;
        // No rule is set here because a new VEditorChange has them on.
        change.m_nKind = VEditorChange::KindCompact;
        QByteArray buffer = rtfOf(text);
        QString plain;
        change.Change(buffer, plain, 100, 0);
        QCOMPARE(paragraphsOf(buffer), expected);
        QCOMPARE(plain, expected.join(QLatin1Char(' ')));
    }

    // Rules that are off are left out; the plain text follows, cut.
    void compactRulesAndText()
    {
        VEditorChange change;
        change.m_nKind = VEditorChange::KindCompact;
        for (int &rule : change.m_aCompact)
            rule = 0;
        change.m_aCompact[VEditorChange::RuleDoubleBlanks] = 1;
        QByteArray buffer = rtfOf({"  molte    parole qui.", ""});
        QString plain = QStringLiteral("old");
        change.Change(buffer, plain, 8, 0);
        // The two leading blanks shrink to one but stay, as do the full stop and the empty last
        // paragraph, whose rules are off.
        QCOMPARE(paragraphsOf(buffer), (QStringList{" molte parole qui.", ""}));
        QCOMPARE(plain.size(), 8);
    }

    void plainText()
    {
        VEditorChange change;
        change.m_nKind = VEditorChange::KindText;
        // The escape e8 is è in the Windows Latin code page; it must come out as UTF-8, and the
        // final paragraph mark must leave no line end.
        QByteArray buffer("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\b ciao} mondo \\'e8\\par}");
        change.Change(buffer);
        QVERIFY(!VEditorIsRtf(buffer));
        QCOMPARE(QString::fromUtf8(buffer), QStringLiteral("ciao mondo è"));
    }

    // Formats apply only what the masks and switches choose, to the whole
    // text, table cells included.
    void format()
    {
        VEditorChange change;
        // The mask decides: size is applied, while the italic flag set below is passed over and
        // the bold of the source survives.
        change.m_fontInfo.m_mask = VEditorFontInfo::MaskSize;
        change.m_fontInfo.m_size = 30;
        change.m_fontInfo.m_italic = true; // not in the mask
        change.m_paragraphInfo.m_mask = VEditorParagraphInfo::MaskAlignment;
        change.m_paragraphInfo.m_alignment = VEditorParaFormat::Justify;
        change.m_bHighlight = 1;
        change.m_crHighlight = VEditorRgb(255, 255, 0);
        change.m_bBackground = 1;
        change.m_crBackground = VEditorRgb(0, 0, 255);
        // A plain paragraph, then a table row of one cell; the row is entry 1 of the document.
        QByteArray buffer("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\b a}\\par\\trowd\\cellx1000 \\pard\\intbl c\\cell\\row}");
        change.Change(buffer);
        VEditorDocument doc;
        doc.Load(buffer);
        const VEditorCharFormat f = doc.GetParagraph(0).GetRuns().first().format;
        QCOMPARE(f.size, 30);
        QVERIFY(!f.italic);
        QVERIFY(f.bold);
        QCOMPARE(f.highlight, VEditorRgb(255, 255, 0));
        QCOMPARE(doc.GetParagraph(0).Format().alignment, int(VEditorParaFormat::Justify));
        QCOMPARE(doc.GetParagraph(0).Format().background, VEditorRgb(0, 0, 255));
        QCOMPARE(doc.GetParagraph(1).GetRow().cells.first().background, VEditorRgb(0, 0, 255));
    }

    // A record's columns: an empty result nulls both, else both are set.
    void columns()
    {
        VEditorChange change;
        change.m_nKind = VEditorChange::KindCompact;
        VdbLongBinaryColumn rtf;
        VdbTextColumn text(10);
        rtf.SetValue(rtfOf({"una  descrizione lunga."}));
        text.SetValue(QStringLiteral("x"));
        change.Change(rtf, text, 0);
        QVERIFY(!rtf.IsNull() && rtf.IsChanged() && rtf.IsLoaded());
        QCOMPARE(paragraphsOf(rtf.GetValue()), QStringList{"una descrizione lunga"});
        // The compacted text has 21 characters and is cut to the column's 10.
        QCOMPARE(text.GetValue().size(), 10);

        // Three blanks compact to nothing, so both columns become null instead of holding an empty
        // text.
        rtf.SetValue(rtfOf({"   "}));
        change.Change(rtf, text, 0);
        QVERIFY(rtf.IsNull());
        QVERIFY(text.IsNull());
    }

    void elements()
    {
        VEditorChange change;
        // With no field list an id counts as ticked, so a change without fields is not held back.
        QCOMPARE(change.GetElement(12345), 1);
        const VMenuResource menu(
            1, {VMenuItem::MakePopup(QStringLiteral("Campi"), QString(),
                                     {VMenuItem::MakeCommand(10, QStringLiteral("Descrizione")),
                                      VMenuItem::MakePopup(QStringLiteral("Lingue"), QString(),
                                                           {VMenuItem::MakeCommand(11, QStringLiteral("Inglese"))}),
                                      VMenuItem::MakeSeparator(), VMenuItem::MakeCommand(12, QStringLiteral("Note"))})});
        change.LoadElements(menu, 0);
        // Descrizione, Lingue, Inglese and Note: the outer popup and the separator give no entry.
        QCOMPARE(change.GetElements().size(), 4);
        QCOMPARE(change.GetElements().at(1).id, unsigned(-1));
        QCOMPARE(change.GetElements().at(2).caption, QStringLiteral("\tInglese"));
        QCOMPARE(change.GetElement(11), 1);
        // Once there is a list, an unknown id counts as not ticked, the reverse of the empty case
        // above.
        QCOMPARE(change.GetElement(99), 0);
        // Position 2 is Inglese. Removing 10 afterwards shifts the positions, while lookups by id
        // still hold.
        change.GetElements()[2].ticked = 0;
        change.RemoveElement(10);
        QCOMPARE(change.GetElement(11), 0);
        QCOMPARE(change.GetElement(12), 1);
    }

    void wizardFlow()
    {
        VEditorChange change;
        QCOMPARE(change.FirstPage(), int(VEditorChange::PageType));
        QCOMPARE(change.NextPage(VEditorChange::PageType), int(VEditorChange::PageFont));
        change.m_nKind = VEditorChange::KindText;
        QCOMPARE(change.NextPage(VEditorChange::PageType), int(VEditorChange::PageNone));
        change.m_nKind = VEditorChange::KindCompact;
        QCOMPARE(change.NextPage(VEditorChange::PageType), int(VEditorChange::PageCompact));
        // A field puts the page of fields in front, and a filter then puts the page of scopes
        // before that.
        change.AddElement(1, QStringLiteral("Testo"));
        QCOMPARE(change.FirstPage(), int(VEditorChange::PageWhat));
        change.SetFilter(1, 0);
        QCOMPARE(change.FirstPage(), int(VEditorChange::PageApply));

        // Nothing to do, or no field ticked, is no change.
        change.m_nKind = VEditorChange::KindFormat;
        // The first argument tells whether the user finished, the second is the scope. A format
        // with no attribute and no switch on has nothing to apply.
        QCOMPARE(change.EndWizard(true, 0), 0);
        change.m_bHighlight = 1;
        QCOMPARE(change.EndWizard(false, 0), 0);
        change.GetElements()[0].ticked = 0;
        QCOMPARE(change.EndWizard(true, 0), 0);
        change.GetElements()[0].ticked = 1;
        // A scope without its source falls back to all.
        QCOMPARE(change.EndWizard(true, VEditorChange::ScopeSelected), 1);
        QCOMPARE(change.m_nScope, int(VEditorChange::ScopeAll));
        QCOMPARE(change.EndWizard(true, VEditorChange::ScopeFiltered), 1);
        QVERIFY(change.IsFilter());
        QVERIFY(!change.IsSelect());

        VPromptScript prompt;
        for (int &rule : change.m_aCompact)
            rule = 0;
        QVERIFY(!change.CheckCompact());
        QCOMPARE(prompt.Texts().size(), 1);
    }

    // The run over many texts: every text changed under the progress; a
    // stop leaves the texts done so far changed and the rest as they were.
    void runWithStop()
    {
        QList<QByteArray> texts;
        for (int i = 0; i < 5; ++i)
            texts.append(rtfOf({QStringLiteral("testo  %1.").arg(i)}));
        // The copy keeps its bytes: the loop below takes references, which detaches texts from it.
        const QList<QByteArray> original = texts;
        VEditorChange change;
        change.m_nKind = VEditorChange::KindCompact;

        // Installed before BeginChange, which makes the progress. StepIt brings it to 1, 2 and 3,
        // and the third call cancels.
        VProgress::Factory old = VProgress::SetFactory([] { return std::make_unique<StoppingProgress>(3); });
        QCOMPARE(change.BeginChange(int(texts.size())), 1);
        QCOMPARE(change.GetProgress()->GetPos(), 0);
        int done = 0;
        for (QByteArray &t : texts) {
            // Changed before its step, so the text whose step reports the stop is done too: 0, 1
            // and 2 are changed, 3 and 4 are not.
            change.Change(t);
            ++done;
            if (!change.StepIt())
                break;
        }
        QCOMPARE(change.EndChange(), 1);
        QCOMPARE(done, 3);
        QCOMPARE(paragraphsOf(texts.at(2)), QStringList{"testo 2"});
        QCOMPARE(texts.at(3), original.at(3));

        // A stop at 100 is out of reach for five texts. The first three are compact already and
        // pass through again unharmed.
        VProgress::SetFactory([] { return std::make_unique<StoppingProgress>(100); });
        change.BeginChange(int(texts.size()));
        for (QByteArray &t : texts) {
            change.Change(t);
            QVERIFY(change.StepIt());
        }
        change.EndChange();
        QCOMPARE(paragraphsOf(texts.at(4)), QStringList{"testo 4"});
        VProgress::SetFactory(old);
    }

    void findAndReplace()
    {
        VEditorChange change;
        QByteArray buffer = rtfOf({"Casa casa", "casale"});
        // With both switches off, Casa, casa and the start of casale match.
        QCOMPARE(change.FindText(buffer, QStringLiteral("casa"), 0, 0), 3);
        // The third argument asks for matching case, the fourth for whole words: the second casa
        // alone passes both.
        QCOMPARE(change.FindText(buffer, QStringLiteral("casa"), 1, 1), 1);
        QString plain;
        // Two words are replaced but the result is 1: it tells that the text changed, not how
        // often.
        QCOMPARE(change.ReplaceText(buffer, QStringLiteral("casa"), QStringLiteral("villa"), plain, 0, 1), 1);
        QCOMPARE(plain, QStringLiteral("villa villa\r\ncasale"));

        VProgress::Factory old = VProgress::SetFactory([] { return std::make_unique<StoppingProgress>(1); });
        change.BeginChange(2);
        // The search steps the progress itself; the stop at the first step gives -1, which cannot
        // be taken for a count.
        QCOMPARE(change.FindText(buffer, QStringLiteral("villa"), 0, 0), -1);
        QCOMPARE(change.ReplaceText(buffer, QStringLiteral("villa"), QStringLiteral("x"), plain, 0, 0), 0);
        change.EndChange();
        VProgress::SetFactory(old);
    }
};

VTEST_CLASS(tst_VEditorChange)
#include "tst_VEditorChange.moc"
