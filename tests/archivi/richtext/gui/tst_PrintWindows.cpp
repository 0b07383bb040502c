/*
 * Opens the windows for print options, euro amounts, report options and column properties, finds
 * their controls by object name and works them with mouse and key events. The values behind a
 * window are read after accept() or Apply(), which write the controls back; deleting a print from
 * the list is the exception and changes the options at once. The windows work on objects that
 * belong to the test, so those are declared first and outlive them.
 */
#include "vtest.h"

#include "VArchiviColumnRtfPage.h"
#include "VArchiviPrintColumnRtf.h"
#include "VPrintEuroPage.h"
#include "VPrintOption.h"
#include "VPrintOptionPage.h"
#include "VPrintOptionSheet.h"
#include "VPrintOptionViewDlg.h"
#include "VReportOption.h"
#include "VReportOptionDialog.h"
#include "../../../platform/vfc/gui/GuiTestUtil.h"

#include "VEditorFrame.h"
#include "VEditorView.h"
#include "VNumberEdit.h"
#include "VPPColProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Searches all descendants by object name. A missing widget ends the whole test program through
// qFatal, so callers use the result without a null check.
template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no widget %s", name);
    return c;
}

// Sends mouse events instead of calling the button's click(), so the place that is hit matters as
// it does for a user.
void click(QAbstractButton *b)
{
    // On a check box, its indicator: a wide one's middle may be empty space.
    const QPoint at = qobject_cast<QCheckBox *>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

} // namespace

// The print windows driven as a user drives them.
class tst_PrintWindows : public QObject {
    Q_OBJECT
private slots:
    void listDeletesAndFollowsTheUseCheck()
    {
        VPrintOption options;
        options.AddPrint(QStringLiteral("Elenco.Prezzi"), QString());
        options.AddPrint(QStringLiteral("Elenco.Capitoli"), QString());
        // The dialog gets this variable's address and writes the state of the "use" check to it on
        // accept: 1 on opening, 0 after the box is unticked.
        int use = 1;
        VPrintOptionViewDlg page(options, nullptr, VPrintOptionView::PageMode, &use);
        page.show();
        auto *list = child<QListWidget>(page, "list8022");
        auto *remove = child<QPushButton>(page, "button8090");
        // The first row is current when the page opens, so the delete button removes
        // "Elenco.Prezzi" and leaves "Elenco.Capitoli" at index 0.
        QCOMPARE(list->currentRow(), 0);
        click(remove);
        QCOMPARE(list->count(), 1);
        QCOMPARE(options.GetSize(), 1);
        QCOMPARE(options.GetPrint(0)->GetName(), QStringLiteral("Elenco.Capitoli"));
        auto *check = child<QCheckBox>(page, "check8013");
        click(check);
        QVERIFY(!list->isEnabled());
        QVERIFY(!remove->isEnabled());
        QVERIFY(!child<QPushButton>(page, "button8167")->isEnabled());
        page.accept();
        QCOMPARE(use, 0);
    }

    void chooserShowsTheTickedPages()
    {
        VPrintOption options;
        // The view string holds a letter for each shown page, by position: A is "Generale" and B
        // is "Colonne". Unticking the second page turns "AB" into "A".
        VPrintOptionPrint *print = options.AddPrint(QStringLiteral("Elenco prezzi"), QStringLiteral("AB"));
        VPrintOptionSheet sheet(1, print);
        sheet.AddPage(new QWidget, QStringLiteral("Generale"));
        sheet.AddPage(new QWidget, QStringLiteral("Colonne"));
        // Called once the pages are added, as it settles which tabs exist. Here that is two pages
        // and the chooser, so three tabs.
        sheet.Prepare();
        sheet.show();
        QCOMPARE(sheet.Tabs()->count(), 3);
        auto *list = child<QListWidget>(*sheet.Chooser(), "list8022");
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space); // untick "Colonne"
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        sheet.accept();
        QCOMPARE(print->GetView(), QStringLiteral("A"));

        // Without the chooser the hidden page is left out.
        VPrintOptionSheet plain(0, print);
        plain.AddPage(new QWidget, QStringLiteral("Generale"));
        plain.AddPage(new QWidget, QStringLiteral("Colonne"));
        plain.Prepare();
        // The view is "A" by now, from the accept above, so of the two added pages only the first
        // gets a tab.
        QCOMPARE(plain.Tabs()->count(), 1);
        QCOMPARE(plain.Tabs()->tabText(0), QStringLiteral("Generale"));
    }

    void euroPageOpensWithItsCheck()
    {
        int flag = 0;
        QString format;
        double factor = 0;
        VByteBuffer description;
        // Supplies the starting values. The test never types a factor, so the 1936.27 found after
        // Apply() comes from here.
        VPrintEuro::Init(flag, format, factor, description);
        VPrintEuroPage page(flag, format, factor, description);
        page.show();
        auto *browse = child<QPushButton>(page, "button8101");
        auto *factorEdit = child<VNumberEdit>(page, "number8094");
        QVERIFY(!browse->isEnabled() && !factorEdit->isEnabled());
        click(child<QCheckBox>(page, "check8092"));
        QVERIFY(browse->isEnabled() && child<QPushButton>(page, "button8100")->isEnabled() && factorEdit->isEnabled());
        page.Apply();
        QCOMPARE(flag, 1);
        QCOMPARE(factor, 1936.27);
    }

    // "Edita" opens the description in the editor frame; what the user keeps
    // is the page's description.
    void euroDescriptionInTheEditorFrame()
    {
        int flag = 1;
        QString format;
        double factor = 0;
        VByteBuffer description;
        VPrintEuro::Init(flag, format, factor, description);
        // Init is given the flag as well, so it is set again after the call. With 1 the page opens
        // with its check on, and the description button can be clicked.
        flag = 1;
        VPrintEuroPage page(flag, format, factor, description);
        page.show();
        bool failed = false;
        whenModalOpens(
            [](QWidget *w) {
                auto *frame = qobject_cast<VEditorFrame *>(w);
                QVERIFY(frame);
                // Typing starts at the front, so "Totale " lands before the existing description,
                // which the startsWith check below relies on.
                frame->GetView()->SetCursor(0);
                QTest::keyClicks(frame->GetView(), QStringLiteral("Totale "));
                QTest::mouseClick(frame->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            },
            &failed);
        // Returns only when the editor frame has closed, so the handler had to be registered
        // first. The page's line shows the new text straight away; the caller's buffer is checked
        // after Apply().
        click(child<QPushButton>(page, "button8100"));
        QVERIFY(!failed);
        QVERIFY(child<QLineEdit>(page, "edit8096")->text().startsWith(QStringLiteral("Totale ")));
        page.Apply();
        QVERIFY(description.Bytes().contains("Totale"));
    }

    void reportOptionsWriteOnlyWhatIsAllowed()
    {
        VReportOption option;
        option.m_bAllowNewPage = 1;
        option.m_bInHead = 1; // chosen once, no longer allowed
        VReportOptionDialog dialog(option, QStringLiteral("VIVAReportOptionDialog"));
        dialog.show();
        auto *inHead = child<QCheckBox>(dialog, "inHead");
        // A choice that is not allowed shows as unticked and disabled whatever is stored. On
        // accept the box is not written back, so m_bInHead keeps its 1 although the box looks off.
        QVERIFY(!inHead->isEnabled() && !inHead->isChecked());
        click(child<QCheckBox>(dialog, "newPage"));
        dialog.accept();
        QVERIFY(option.m_bNewPage);
        QVERIFY(option.m_bInHead); // untouched
    }

    void columnPropertiesComeBack()
    {
        VArchiviPrintColumnRtf column(1, QStringLiteral("Descrizione"));
        column.SetAlignment(1);
        VPPColProperty sheet(column);
        sheet.AddType(QStringLiteral("Tipo"));
        sheet.AddSize();
        sheet.AddCarry();
        sheet.AddBorder();
        auto *alignment = new VArchiviColumnRtfPage(column.GetAlignment());
        sheet.AddPage(alignment, alignment->windowTitle());
        sheet.show();
        // The position in the combo is not the stored value: alignment 1 stands at index 2, and
        // GetAlignment() turns it back into 1.
        QCOMPARE(child<QComboBox>(*alignment, "combo8064")->currentIndex(), 2);
        auto *width = child<QDoubleSpinBox>(sheet, "width");
        width->setFocus();
        // Selects the old width so that the typed "25" replaces it instead of being added to its
        // digits.
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("25"));
        click(child<QCheckBox>(sheet, "border8"));
        click(child<QCheckBox>(sheet, "carry"));
        sheet.accept();
        QCOMPARE(column.GetSize().Get(), VPSize::FromMillimetres(25));
        // Compares the whole border value, so ticking "border8" has to set the bottom border and
        // no other.
        QCOMPARE(column.GetBorder(), int(VPColumn::BorderBottom));
        QVERIFY(column.Carry().IsEnabled());
        QCOMPARE(alignment->GetAlignment(), 1);
    }
};

VTEST_CLASS(tst_PrintWindows)
#include "tst_PrintWindows.moc"
