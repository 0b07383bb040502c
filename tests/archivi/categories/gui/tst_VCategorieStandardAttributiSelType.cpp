/*
 * Drives the type dialog of an attribute with keys and mouse and reads the outcome through its
 * getters. A test hands over a type number with a format and choices through SetData, then shows
 * the dialog and waits for the window before sending input. The helpers type into the cells of the
 * choices grid and press OK. A new choice stays pending in the grid while the focus is on its row;
 * GetItems lists it once the focus has left. The result is read at the end from GetType and
 * GetDataExtra.
 */
#include "vtest.h"

#include "VCategorieStandardAttributiSelTypeDialog.h"
#include "VGridView.h"

#include "VPromptScript.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The data-type dialog of an attribute: what each type enables, the list
// of choices typed by keys, a repeated id refused, OK giving back the type
// with its format or choices.
class tst_VCategorieStandardAttributiSelType : public QObject {
    Q_OBJECT
private:
    using Dialog = VCategorieStandardAttributiSelTypeDialog;
    // An open cell editor holds the keyboard focus, so the focused widget is the way to reach it;
    // a QLineEdit there means that a cell is being edited.
    static QWidget *editor() { return QApplication::focusWidget(); }
    // Types into a cell of the choices with keys.
    static void type(Dialog &dialog, int row, int col, const QString &text)
    {
        VGridView *grid = dialog.GetGridView();
        QVERIFY(dialog.GetGrid().MoveFocus(row, col));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit *>(editor()));
        // Selects the present text first, so that the typed text replaces it instead of being
        // added to it.
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor(), text);
        QTest::keyClick(editor(), Qt::Key_Return);
        QTRY_VERIFY(!qobject_cast<QLineEdit *>(editor()));
    }
    static void ok(Dialog &dialog)
    {
        // The button box is found by its object name, which the dialog has to keep for this to
        // work.
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

private slots:
    void enablesByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("list");
        QTest::newRow("text") << 0 << false << false << false;
        QTest::newRow("integer") << 1 << false << false << false;
        QTest::newRow("decimal") << 2 << true << false << false;
        QTest::newRow("date") << 3 << false << true << false;
        QTest::newRow("list") << 4 << false << false << true;
    }
    void enablesByType()
    {
        QFETCH(int, type);
        QFETCH(bool, number);
        QFETCH(bool, date);
        QFETCH(bool, list);
        Dialog dialog;
        // Format and choice are given for every type, so a disabled field is due to the type and
        // not to missing data. The choice reads as id, code, text and value.
        dialog.SetData(type, {QStringLiteral("gg-MM-aa"), {{5, QStringLiteral("A"), QStringLiteral("Alta"), 1.5}}});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.GetRadio(type)->isChecked());
        QCOMPARE(dialog.GetFormatoNumeroEdit()->isEnabled(), number);
        QCOMPARE(dialog.GetFormatoDataEdit()->isEnabled(), date);
        QCOMPARE(dialog.GetGridView()->isEnabled(), list);
        // Switching to "Testo" by mouse disables all, the choices stay.
        QTest::mouseClick(dialog.GetRadio(0), Qt::LeftButton, {}, QPoint(6, dialog.GetRadio(0)->height() / 2));
        // In the "text" row this radio was checked from the start and the click changes nothing;
        // in the other rows it really switches the type.
        QCOMPARE(dialog.GetType(), 0);
        QVERIFY(!dialog.GetGridView()->isEnabled() && !dialog.GetFormatoDataEdit()->isEnabled());
        QCOMPARE(dialog.GetItems().size(), 1);
    }

    void choicesTypedAndRefused()
    {
        Dialog dialog;
        dialog.SetData(4, {QString(), {{5, QStringLiteral("A"), QStringLiteral("Alta"), 1.5}}});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        VGridView *grid = dialog.GetGridView();
        QCOMPARE(QApplication::focusWidget(), grid);
        VCategorieStandardAttributiSelTypeListGrid &core = dialog.GetGrid();
        // A new choice typed on the append row with the id of the first
        // one: leaving the row is refused, another id is taken.
        type(dialog, 2, 0, QStringLiteral("5"));
        // SetData gave one choice, so row 2 is the append row. Columns 0 to 3 are id, code, text
        // and value.
        type(dialog, 2, 1, QStringLiteral("B"));
        type(dialog, 2, 2, QStringLiteral("Bassa"));
        type(dialog, 2, 3, QStringLiteral("0,8"));
        {
            VPromptScript prompt;
            QCOMPARE(core.MoveFocus(1, 0), 0);
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY(prompt.Texts().first().startsWith(QStringLiteral("Un'altra scelta")));
        }
        // The refused row keeps the focus and its typed cells, and is not yet among the items;
        // retyping the id alone is enough to have it accepted.
        QCOMPARE(core.GetFocusRow(), 2);
        QCOMPARE(dialog.GetItems().size(), 1);
        type(dialog, 2, 0, QStringLiteral("6"));
        QVERIFY(core.MoveFocus(1, 0));
        QCOMPARE(dialog.GetItems().size(), 2);
        QCOMPARE(dialog.GetItems().at(1).id, 6);
        QCOMPARE(dialog.GetItems().at(1).text, QStringLiteral("Bassa"));
        QCOMPARE(dialog.GetItems().at(1).value, 0.8);

        // A row inserted above the first moves the others down; removing
        // it gives them their places back.
        QVERIFY(core.RowAdd(1, 1, 0));
        QCOMPARE(dialog.GetItems().size(), 3);
        // Items count from 0 and grid rows from 1: "A" is now item 1 and row 2.
        QCOMPARE(dialog.GetItems().at(1).code, QStringLiteral("A"));
        QCOMPARE(core.CellGetText(2, core.ColFind(VCategorieStandardAttributiSelTypeListGrid::ColCodice)), QStringLiteral("A"));
        QVERIFY(core.RowRemove(1, 1, 1));
        QCOMPARE(dialog.GetItems().at(0).code, QStringLiteral("A"));

        ok(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetType(), 4);
        QCOMPARE(dialog.GetDataExtra().items.size(), 2);
    }

    void formatGivenBack()
    {
        Dialog dialog;
        dialog.SetData(2, {QStringLiteral("#.##0,000"), {}});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With type 2 the focus starts in the number format, as it starts in the grid with type 4.
        QCOMPARE(QApplication::focusWidget(), dialog.GetFormatoNumeroEdit());
        QTest::keyClick(dialog.GetFormatoNumeroEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.GetFormatoNumeroEdit(), QStringLiteral("0,0"));
        ok(dialog);
        QCOMPARE(dialog.GetDataExtra().format, QStringLiteral("0,0"));
        QVERIFY(dialog.GetDataExtra().items.isEmpty());
    }
};

VTEST_CLASS(tst_VCategorieStandardAttributiSelType)
#include "tst_VCategorieStandardAttributiSelType.moc"
