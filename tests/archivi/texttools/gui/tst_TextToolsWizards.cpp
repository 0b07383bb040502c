/*
 * Drives the two wizards with mouse clicks and typed keys, then checks the page shown, the buttons
 * offered and the values left in the VBreve or VEditorChange behind them. The settings object is
 * filled before its wizard is built, because the first page and the enabled choices can depend on
 * its selection and fields. Widgets are looked up by object name, so renaming one in a page breaks
 * the lookup here. Where a step is expected to be refused, a VPromptScript is made first and its
 * messages are counted.
 */
#include "vtest.h"
#include "GuiTestUtil.h"
#include "VBreve.h"
#include "VBreveWizard.h"
#include "VEditorChange.h"
#include "VEditorChangeWizard.h"
#include "VEditorDocument.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Counts the loop calls instead of visiting records, so a test can tell which scope Finish ran
// without any texts.
class CountingBreve : public VBreve {
public:
    bool selection = false;
    int all = 0, selected = 0;
    int IsElementSelected() override { return selection; }
    void LoopAll(VProgress &) override { ++all; }
    void LoopSelected(VProgress &) override { ++selected; }
};

// A failed QVERIFY leaves this helper but not the calling test, which goes on with its next line.
// The click lands 6 pixels from the left edge at half height, on the indicator of a radio button
// or check box; the middle of a wide one may lie beyond its label, where a click does nothing.
void click(QWidget *w)
{
    QVERIFY(w);
    QVERIFY(w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// Searches the whole subtree and gives null when no widget has both the name and the type; click()
// then reports it. Where a name may occur on several pages, pass the page as parent.
template<typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

class tst_TextToolsWizards : public QObject {
    Q_OBJECT
private slots:
    // Every page may finish. Removing skips the rule page: the element
    // page offers Finish, not Next, and Finish runs the loop of all records.
    void breveRemove()
    {
        CountingBreve breve;
        VBreveWizard wizard(breve);
        wizard.show();
        QVERIFY(wizard.button(QWizard::NextButton)->isVisible());
        QVERIFY(wizard.button(QWizard::FinishButton)->isVisible() && wizard.button(QWizard::FinishButton)->isEnabled());
        click(child<QRadioButton>(&wizard, "remove"));
        click(wizard.button(QWizard::NextButton));
        QCOMPARE(wizard.currentId(), int(VBreve::PageElement));
        // selection is false here, so the narrower scope would have nothing to run over.
        QVERIFY(!child<QRadioButton>(&wizard, "selected")->isEnabled());
        QVERIFY(!wizard.button(QWizard::NextButton)->isVisible());
        click(wizard.button(QWizard::FinishButton));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(breve.m_nOperation, int(VBreve::Destroy));
        QCOMPARE(breve.all, 1);
    }

    // A bad rule keeps the wizard on its page with a message; a good one
    // runs the loop of the selected records.
    void breveRule()
    {
        VPromptScript prompt;
        CountingBreve breve;
        breve.selection = true;
        VBreveWizard wizard(breve);
        wizard.show();
        click(child<QRadioButton>(&wizard, "summary"));
        click(wizard.button(QWizard::NextButton));
        QVERIFY(child<QRadioButton>(&wizard, "selected")->isChecked());
        click(wizard.button(QWizard::NextButton));
        QCOMPARE(wizard.currentId(), int(VBreve::PageRule));
        // Full stop is ticked from the start, so this click clears it and leaves no rule: Finish
        // must be refused.
        click(child<QCheckBox>(&wizard, "fullStop"));
        click(wizard.button(QWizard::FinishButton));
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(wizard.isVisible());
        click(child<QCheckBox>(&wizard, "characters"));
        QLineEdit *count = child<QLineEdit>(&wizard, "count");
        // Selected first, so that the typed digits replace the number in the field instead of
        // joining it.
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("40"));
        click(wizard.button(QWizard::FinishButton));
        QVERIFY(!wizard.isVisible());
        QCOMPARE(breve.selected, 1);
        QCOMPARE(breve.m_nKind, int(VBreve::Summary));
        QCOMPARE(breve.m_nCharacters, 40);
        QVERIFY(breve.m_bCharacters && !breve.m_bFullStop);
    }

    // Without selection, filter and fields the wizard starts at the type
    // page; compaction needs a rule.
    void changeCompact()
    {
        VPromptScript prompt;
        VEditorChange change;
        VEditorChangeWizard wizard(change);
        wizard.show();
        QCOMPARE(wizard.currentId(), int(VEditorChange::PageType));
        click(child<QRadioButton>(&wizard, "kindCompact"));
        click(wizard.button(QWizard::NextButton));
        QCOMPARE(wizard.currentId(), int(VEditorChange::PageCompact));
        // The rules start ticked; one click on each clears them, and Finish has nothing to apply.
        for (int i = 0; i < VEditorChange::CompactRules; ++i)
            click(wizard.findChild<QCheckBox *>(QStringLiteral("rule%1").arg(i)));
        click(wizard.button(QWizard::FinishButton));
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(wizard.isVisible());
        click(wizard.findChild<QCheckBox *>(QStringLiteral("rule2")));
        click(wizard.button(QWizard::FinishButton));
        QCOMPARE(wizard.Result(), 1);
        QCOMPARE(change.m_nKind, int(VEditorChange::KindCompact));
        QCOMPARE(change.m_aCompact[2], 1);
        QCOMPARE(change.m_aCompact[0], 0);
    }

    // The whole way of a format change: scope, fields (a parent's tick
    // goes to its children), font attributes, highlight.
    void changeFormat()
    {
        VEditorChange change;
        // A selection without a filter: the scope page comes first, and its filtered choice is
        // disabled.
        change.SetSelect(1, 0);
        // A leading tab makes an entry a child of the last one without it: 2 and 3 hang under 1,
        // while 4 is a second root.
        change.AddElement(1, QStringLiteral("Descrizioni"));
        change.AddElement(2, QStringLiteral("\tItaliano"));
        change.AddElement(3, QStringLiteral("\tInglese"));
        change.AddElement(4, QStringLiteral("Note"));
        VEditorChangeWizard wizard(change);
        wizard.show();
        QCOMPARE(wizard.currentId(), int(VEditorChange::PageApply));
        QVERIFY(!child<QRadioButton>(&wizard, "scopeFiltered")->isEnabled());
        click(child<QRadioButton>(&wizard, "scopeSelected"));
        click(wizard.button(QWizard::NextButton));
        QTreeWidget *tree = child<QTreeWidget>(&wizard, "elements");
        QTreeWidgetItem *parent = tree->topLevelItem(0);
        QCOMPARE(parent->childCount(), 2);
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the tree; 10 pixels from its left edge lie on the check box.
        const QRect box = tree->visualItemRect(parent);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
        QCOMPARE(parent->child(1)->checkState(0), parent->checkState(0));
        click(wizard.button(QWizard::NextButton));
        QVERIFY(wizard.button(QWizard::NextButton)->isVisible());
        click(child<QRadioButton>(&wizard, "kindText"));
        // Plain text needs no further settings, so the path ends here; choosing format again
        // brings Next back for the click below.
        QVERIFY(!wizard.button(QWizard::NextButton)->isVisible());
        QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
        click(child<QRadioButton>(&wizard, "kindFormat"));
        click(wizard.button(QWizard::NextButton));
        // The lookup starts at the font page, so a widget of the same name elsewhere cannot be
        // taken by mistake.
        QWidget *fontPage = wizard.page(VEditorChange::PageFont);
        click(child<QCheckBox>(fontPage, "whole"));
        QListWidget *list = child<QListWidget>(fontPage, "attributes");
        list->item(1)->setCheckState(Qt::Checked); // size
        click(wizard.button(QWizard::NextButton));
        click(wizard.button(QWizard::NextButton));
        QCOMPARE(wizard.currentId(), int(VEditorChange::PageAltro));
        click(child<QCheckBox>(&wizard, "highlight"));
        QVERIFY(child<QAbstractButton>(&wizard, "highlightColor")->isEnabled());
        click(wizard.button(QWizard::FinishButton));
        QCOMPARE(wizard.Result(), 1);
        QCOMPARE(change.m_fontInfo.m_mask, unsigned(VEditorFontInfo::MaskSize));
        QVERIFY(change.m_bHighlight);
        QVERIFY(change.IsSelect());
        // Unticking the parent 1 took child 3 with it; 4, outside that branch, keeps its tick.
        QCOMPARE(change.GetElement(1), 0);
        QCOMPARE(change.GetElement(3), 0);
        QCOMPARE(change.GetElement(4), 1);
    }
};

VTEST_CLASS(tst_TextToolsWizards)
#include "tst_TextToolsWizards.moc"
