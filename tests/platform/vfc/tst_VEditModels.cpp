/*
 * Exercises the edit models and helpers without any widget. Text goes into a number or date model
 * through SetText, which reads it with the current pattern and answers whether it was taken;
 * GetText writes the stored value with that pattern again. Patterns are set directly, come from a
 * format source, or are left at the default. The other tests cover the pattern picker with its
 * preview, the decision whether a focus change ends an edit, the list of drop effects and the
 * scrolling step near a tree's borders.
 */
#include "vtest.h"

#include "VClipboard.h"
#include "VDateEditModel.h"
#include "VDropEffectChoices.h"
#include "VEditModeState.h"
#include "VNumberEditModel.h"
#include "VPatternSelectModel.h"
#include "VTreeScrollStep.h"
#include "VfcEditControlFormat.h"

#include <QtTest>

namespace {
// A pattern source that can be changed while a model is attached to it. Type 14 gets the long date
// pattern, other types get the number pattern.
class Formats : public VfcEditControlFormat {
public:
    QString number = QStringLiteral("#.##0,00");
    QString GetControlFormat(int type) const override { return type == 14 ? QStringLiteral("g MMMM aaaa") : number; }
};
} // namespace

// The logic under the number and date controls, the pattern pickers, the
// edit mode and the drag helpers.
class tst_VEditModels : public QObject {
    Q_OBJECT
private slots:
    void numberEditShowsAndReads_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal comma") << "#.##0,00" << "1234,5" << true << "1.234,50";
        QTest::newRow("decimal point alone") << "#.##0,00" << "2.5" << true << "2,50";
        QTest::newRow("with the unit of the pattern") << "#.##0,00 €" << "12 €" << true << "12,00 €";
        // The typed number is already a percentage: 12,5 must show as 12,5% and not as 1250%.
        QTest::newRow("percent") << "0,0%" << "12,5" << true << "12,5%";
        QTest::newRow("a word is refused") << "#.##0,00" << "dodici" << false << "7,00";
        // Blanks count as empty, and empty is allowed unless switched off, so the 7 set beforehand
        // is cleared.
        QTest::newRow("empty clears") << "#.##0,00" << "  " << true << "";
    }
    void numberEditShowsAndReads()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        VNumberEditModel model;
        model.SetPattern(pattern);
        // The value a refused text must leave alone, hence the 7,00 expected in the row with the
        // word.
        model.SetValue(7);
        QCOMPARE(model.SetText(typed), taken);
        QCOMPARE(model.GetText(), shown);
        if (!taken)
            QVERIFY(model.GetMessage().contains(QStringLiteral("1.234,50")));
    }

    void emptyRefusedWhenNotAllowed()
    {
        VNumberEditModel number;
        number.SetAllowEmpty(false);
        number.SetValue(3);
        QVERIFY(!number.SetText(QString()));
        QCOMPARE(number.GetValue(), 3.0);
        VDateEditModel date;
        date.SetAllowEmpty(false);
        QVERIFY(!date.SetText(QString()));
    }

    void patternsFollowTheirSource()
    {
        Formats formats;
        VNumberEditModel number;
        number.SetFormat(&formats, 1);
        number.SetValue(1234.5);
        QCOMPARE(number.GetText(), QStringLiteral("1.234,50"));
        // The model stays connected to its source, so no second SetFormat is needed: 1234.5 now
        // shows three decimals and no grouping.
        formats.number = QStringLiteral("0,000");
        QCOMPARE(number.GetText(), QStringLiteral("1234,500"));

        VDateEditModel date;
        date.SetFormat(&formats, 14);
        QVERIFY(date.SetText(QStringLiteral("5 marzo 2025")));
        QCOMPARE(date.GetValue().date(), QDate(2025, 3, 5));
        QCOMPARE(date.GetText(), QStringLiteral("5 marzo 2025"));
    }

    void dateEditReadsTheShortPatternByDefault()
    {
        VDateEditModel date;
        QVERIFY(date.SetText(QStringLiteral("31/12/24")));
        QCOMPARE(date.GetText(), QStringLiteral("31/12/2024"));
        // February has no day 31. The refusal keeps the value taken before, 31 December.
        QVERIFY(!date.SetText(QStringLiteral("31/02/2024")));
        QCOMPARE(date.GetValue().date(), QDate(2024, 12, 31));
        QVERIFY(date.GetMessage().contains(QStringLiteral("31/12/2024")));
        date.SetValue(QDateTime());
        QVERIFY(date.IsEmpty());
    }

    void patternChoice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("firstPreviewLine");
        QTest::newRow("number") << int(VPatternSelectModel::Number) << "#.##0,00 €" << true << "1.234,50 €";
        // The preview begins with the sample 1234.5, which becomes 1.235 without decimals. The
        // colour belongs to the negative section and does not touch this line.
        QTest::newRow("negative in red") << int(VPatternSelectModel::Number) << "#.##0;[Rosso]-#.##0" << true << "1.235";
        QTest::newRow("unknown colour") << int(VPatternSelectModel::Number) << "#.##0;[Viola]-#.##0" << false << "";
        QTest::newRow("empty number") << int(VPatternSelectModel::Number) << "" << false << "";
        QTest::newRow("date") << int(VPatternSelectModel::Date) << "g MMMM aaaa" << true << "31 dicembre 2024";
        QTest::newRow("blank date") << int(VPatternSelectModel::Date) << "  " << false << "";
    }
    void patternChoice()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, firstPreviewLine);
        VPatternSelectModel model{VPatternSelectModel::Kind(kind)};
        model.SetText(text);
        QCOMPARE(model.IsValid(), valid);
        // The preview can hold more lines, so the comparison stops at the first line break.
        QCOMPARE(model.GetPreview().section(u'\n', 0, 0), firstPreviewLine);
    }

    void ownPatternIsListedFirst()
    {
        VPatternSelectModel model(VPatternSelectModel::Number);
        // The size of the list before any text is set. A pattern already listed must not add to
        // it; an unlisted one goes to the front and adds one.
        const qsizetype common = model.GetPatterns().size();
        model.SetText(QStringLiteral("#.##0,00"));
        QCOMPARE(model.GetPatterns().size(), common);
        model.SetText(QStringLiteral("0,0000"));
        QCOMPARE(model.GetPatterns().first(), QStringLiteral("0,0000"));
        QCOMPARE(model.GetPatterns().size(), common + 1);
    }

    void editModeAsksOnlyWhenTheFocusLeavesBoth()
    {
        // Plain QObjects replace the widgets, since the parent chain is what counts. Children are
        // declared after their parents, so they are destroyed first and no parent deletes an
        // object on the stack.
        QObject window, pane, other;
        pane.setParent(&window);
        other.setParent(&window);
        QObject control(&pane), inner(&control), paneChild(&pane), popup;
        VEditModeState state;
        QVERIFY(!state.LeavesControl(&control, &other));
        state.Begin(&control, &pane);
        QVERIFY(state.LeavesControl(&control, &other));
        // The inner object counts as part of the control. The window contains the pane but is not
        // inside it, so going there leaves both.
        QVERIFY(state.LeavesControl(&inner, &window));
        QVERIFY(!state.LeavesControl(&control, &inner));
        QVERIFY(!state.LeavesControl(&control, &paneChild));
        QVERIFY(!state.LeavesControl(&other, &popup)); // the focus was not in the control
        // No new focus object is not taken for leaving, so the mode goes on.
        QVERIFY(!state.LeavesControl(&control, nullptr));
        state.End();
        QVERIFY(!state.LeavesControl(&control, &other));
        // A control that goes away ends the mode.
        auto *temporary = new QObject(&pane);
        state.Begin(temporary, &pane);
        delete temporary;
        QVERIFY(!state.IsActive());
    }

    void dropChoicesAndTreeScrolling()
    {
        // The choices come as copy, then move, whatever the order in the mask. The top bit, which
        // in OLE marks scrolling, is not a choice and drops out.
        QCOMPARE(VDropEffectChoices(VClipboard::DROPEFFECT_MOVE | VClipboard::DROPEFFECT_COPY), (QList<int>{1, 2}));
        QCOMPARE(VDropEffectChoices(0x80000000 | 4), QList<int>{4});
        QCOMPARE(VDropEffectChoices(0), QList<int>{});
        // The arguments are position, height and border. With 200 and 16 the upper strip ends
        // before 16 and the lower one starts at 184; positions outside 0 to 199 give 0.
        QCOMPARE(VTreeScrollStep(3, 200, 16), -1);
        QCOMPARE(VTreeScrollStep(16, 200, 16), 0);
        QCOMPARE(VTreeScrollStep(184, 200, 16), 1);
        QCOMPARE(VTreeScrollStep(200, 200, 16), 0);
        QCOMPARE(VTreeScrollStep(-1, 200, 16), 0);
    }
};

VTEST_CLASS(tst_VEditModels)
#include "tst_VEditModels.moc"
