/*
 * Drives the grid window with key presses and mouse clicks and checks that view, grid and database
 * agree afterwards. For each test, init stores A with child a1 and B, loads them as a tree and
 * shows the window with row 1 current. Typed text goes first from the editor to the cell, and then
 * to the database when the row is left. Either step can be refused, and two tests check that the
 * current row and the selection then stay where they were.
 */
#include "GridFixture.h"
#include "vtest.h"

#include "VPromptScript.h"
#include "VGridDelegate.h"
#include "VGridModel.h"
#include "VGridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace gridtest;

// The grid window driven with real keys and clicks: editing, refused
// commits that keep the selection, and the tree's expand buttons.
class tst_VGridView : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<VdbDatabase> m_db;
    std::unique_ptr<NodeTable> m_table;
    std::unique_ptr<NodeGrid> m_grid;
    std::unique_ptr<VGridView> m_view;

    QString stored()
    {
        NodeTable again(m_db.get());
        again.Open(0);
        return again.Shape();
    }
    // The cell editor is not reached through the view; it is whatever widget has the focus. The
    // callers therefore depend on the window being active.
    QWidget *editor() const { return QApplication::focusWidget(); }
    void click(int row, int col)
    {
        // Grid rows count from 1 and model rows from 0, so click(2, 1) goes to model index (1, 1).
        // Columns are the same in both.
        const QRect r = m_view->visualRect(m_view->model()->index(row - 1, col));
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, r.center() + QPoint(20, 0));
    }
    // Opens the editor on the current cell and types text over its value.
    void typeInto(const QString &text)
    {
        QTest::keyClick(m_view.get(), Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit *>(editor()));
        // Selecting the old text first makes the typed text replace it. An empty text sends no
        // keys at all, so that case needs Delete to clear the value.
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(editor(), Qt::Key_Delete);
        else
            QTest::keyClicks(editor(), text);
    }

private slots:
    void init()
    {
        // The view uses the grid, the grid the table and the table the database, so they are
        // released from the outside in.
        m_view.reset();
        m_grid.reset();
        m_table.reset();
        m_db = std::make_unique<VdbDatabase>();
        const QString path = m_dir.filePath(QStringLiteral("view.db"));
        QFile::remove(path);
        m_db->Create(path);
        NodeTable::Create(*m_db);
        m_table = std::make_unique<NodeTable>(m_db.get());
        m_table->Open(0);
        const long a = m_table->Put(0, QStringLiteral("A"));
        m_table->Put(a, QStringLiteral("a1"));
        m_table->Put(0, QStringLiteral("B"));
        m_grid = std::make_unique<NodeGrid>(*m_table);
        m_grid->TreeLoad(m_table.get(), 15);
        m_view = std::make_unique<VGridView>(m_grid.get());
        m_view->resize(400, 300);
        m_view->show();
        // Clicks are placed by the cells' positions on screen, so the window must be shown before
        // the first one.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->setFocus();
        // Makes the code cell of A current. The tests that begin with typeInto edit this cell.
        click(1, 0);
        QCOMPARE(m_grid->GetFocusRow(), 1);
    }

    void editAndMoveStores()
    {
        click(2, 1);
        typeInto(QStringLiteral("Nuovo nome"));
        // Return hands the value to the cell, and Up then leaves the row, which saves the record.
        // The lookup below would find the old name without that second key.
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClick(m_view.get(), Qt::Key_Up);
        QCOMPARE(m_view->currentIndex().row(), 0);
        QCOMPARE(m_grid->CellGetText(2, 1), QStringLiteral("Nuovo nome"));
        QVariant v;
        m_db->Lookup(v, QStringLiteral("[Nome]"), QStringLiteral("[Nodo]"), QStringLiteral("[Codice]='B'"));
        QCOMPARE(v.toString(), QStringLiteral("Nuovo nome"));
    }

    // A value the column refuses: the editor stays, the selection too.
    void refusedValueKeepsSelection()
    {
        m_grid->m_codeCol.SetNullable(false);
        VPromptScript prompt;
        typeInto(QString());
        // Down goes to the editor and not to the view. It tries to commit the empty code and then
        // move, and the refusal stops both.
        QTest::keyClick(editor(), Qt::Key_Down);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(m_view->currentIndex().row(), 0);
        QCOMPARE(m_grid->GetFocusRow(), 1);
        QVERIFY(qobject_cast<QLineEdit *>(editor()));
        QCOMPARE(m_view->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(m_view->selectionModel()->selectedRows().first().row(), 0);
        // A click on another row is refused the same way.
        click(2, 0);
        QCOMPARE(m_view->currentIndex().row(), 0);
        QCOMPARE(m_view->selectionModel()->selectedRows().first().row(), 0);
        QCOMPARE(stored(), QStringLiteral("A(a1) B"));
    }

    // A record the database refuses: the row keeps the focus and its edit.
    void refusedSaveKeepsSelection()
    {
        m_db->Execute(QStringLiteral("CREATE TRIGGER [NoX] BEFORE UPDATE ON [Nodo] WHEN NEW.[Codice]='X' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        VPromptScript prompt;
        typeInto(QStringLiteral("X"));
        // The column accepts X, so the editor closes without a prompt. The trigger refuses the
        // record only when Down tries to leave the row.
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(m_view->currentIndex().row(), 0);
        QCOMPARE(m_view->selectionModel()->selectedRows().first().row(), 0);
        // The grid keeps the typed X as an unsaved change while the table still holds A.
        QCOMPARE(m_grid->CellGetText(1, 0), QStringLiteral("X"));
        QVERIFY(m_grid->RowGetState(1, VGridCore::stateModified));
        QCOMPARE(stored(), QStringLiteral("A(a1) B"));
    }

    void treeButtonExpands()
    {
        QCOMPARE(m_view->model()->rowCount(), 3); // A, B and the append row
        const QModelIndex a = m_view->model()->index(0, 0);
        // The button's place in the cell depends on the tree word, so the word is read before the
        // click position is worked out.
        const int word = m_grid->OnTreeGetAttrib(1);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, VGridDelegate::ButtonRect(m_view->visualRect(a), word).center());
        // A, a1, B and the append row make 4.
        QCOMPARE(m_view->model()->rowCount(), 4);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A a1 B -"));
        // The minus key closes the current row, so A must still be current after the click on its
        // button.
        QTest::keyClick(m_view.get(), Qt::Key_Minus);
        QCOMPARE(m_grid->Rows(), QStringLiteral("A B -"));
        QCOMPARE(m_view->currentIndex().row(), 0);
    }
};

VTEST_CLASS(tst_VGridView)
#include "tst_VGridView.moc"
