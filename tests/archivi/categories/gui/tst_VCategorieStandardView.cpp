/*
 * Tests the category view of an archive, its attribute pane, its dialogs and its imports on a real
 * database file. The demo job is created once for a test class; before each case the fixture
 * copies it, opens the copy and shows a host window on it, so a case may change the data freely.
 * The cases act through keys, clicks and menu commands, or directly on the grid core, and then
 * compare what the grid shows with what the database holds. Grid rows count from 1 and columns
 * from 0, and a typed row is stored when the focus leaves it. Modal dialogs and menus block their
 * caller, so the answers to them are prepared before they open.
 */
#include "vtest.h"

#include "DemoCategorieHost.h"
#include "DemoData.h"
#include "DemoRigheCategorie.h"
#include "JobDatabase.h"
#include "VArchivi.h"
#include "VArchiviImportExportDlg.h"
#include "VCategorieStandardAttributiSelTypeDialog.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiView.h"
#include "VCategorieStandardAttributiViewWnd.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardCodDlg.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardImport.h"
#include "VCategorieStandardImportRegistry.h"
#include "VCategorieStandardNomiDefDlg.h"
#include "VCategorieStandardTable.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewWnd.h"
#include "VFilterTextData.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"
#include "VGridView.h"
#include "VArchiviResource.h"
#include "VCategorieStandardCodGrid.h"
#include "VCmdRouter.h"
#include "VEditorChange.h"
#include "VEditorChangeWizard.h"
#include "VMenu.h"
#include "VWin1252.h"
#include "WhenModal.h"

#include "VdbDatabase.h"
#include "VPromptScript.h"
#include "VSecretStore.h"
#include "VTestServer.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QWidgetAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The codes of the rows as the grid shows them, the append row left out.
QStringList codes(VCategorieStandardView &view)
{
    // Lists the rows in the order of the grid, children under their parent. The tests expand the
    // tree before they compare this list.
    QStringList out;
    const int code = view.ColFind(VCategorieStandardView::ColCodice);
    for (int row = 1; row <= view.RowGetCount(); ++row)
        out << view.CellGetText(row, code);
    return out;
}

// Gives the grid row of a code, counted from 1. In the demo "02" is at index 3 of the list and so
// in row 4; a code that is not listed has index -1 and gives 0, which is no row.
int rowOf(VCategorieStandardView &view, const QString &code)
{
    return int(codes(view).indexOf(code)) + 1;
}

// Finds a column by its exact title, which is how the tests reach the attribute columns. The
// result is -1 when no column has the title, so callers check it before use.
int colOf(VCategorieStandardView &view, const QString &title)
{
    for (int col = 0; col < view.ColGetCount(); ++col)
        if (view.ColGet(col).title == title)
            return col;
    return -1;
}

// No keyring: the outside database of the sync needs no password.
class NoKeyring : public VSecretStore {
public:
    // Puts itself in place as the secret store and remembers the one it replaces; the destructor
    // puts that one back. The object must therefore live as long as the code that may ask for a
    // secret.
    NoKeyring() : m_previous(Install(this)) {}
    ~NoKeyring() override { Install(m_previous); }
    bool Read(const QString &, QString &, QString *) override { return false; }
    bool Write(const QString &, const QString &, QString *) override { return true; }
    bool Remove(const QString &, QString *) override { return true; }

private:
    VSecretStore *m_previous;
};

} // namespace

// The category view of the demo job's measurement archive opened in its
// frame, afresh for every case.
class CategorieViewFixture : public QObject {
    Q_OBJECT
protected:
    // Lives as long as the test object, so files made by one case are still there in the next; the
    // cases remove a file before they make it anew.
    QTemporaryDir m_dir;
    // Declared before the host, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the host goes first.
    std::unique_ptr<VdbDatabase> m_db;
    std::unique_ptr<DemoCategorieHost> m_host;
    long m_idArchivio = 0;

    // Dereferences the view of subdivision 0 without a check; init has already verified that it
    // exists.
    VCategorieStandardView &view() { return *VCategorieStandardView::GetView(m_host->GetArchive(), 0); }
    VCategorieStandardViewWnd *window()
    {
        // The frame gives back a general view window, and the cast yields null should it be of
        // another class.
        return dynamic_cast<VCategorieStandardViewWnd *>(
            m_host->GetArchive()->GetView(VCategorieStandardFrames::GetFrameInfo(0), VCategorieStandardFrames::GetViewClass(0)));
    }
    VGridView *grid() { return window()->GetGridView(); }
    QWidget *editor() const { return QApplication::focusWidget(); }
    // Two kinds of focus are needed before keys are sent: MoveFocus makes the cell current in the
    // grid core, which may refuse, and setFocus gives the widget the keyboard.
    void focusCell(int row, int col)
    {
        QVERIFY(view().MoveFocus(row, col));
        grid()->setFocus();
    }
    // Replaces the content of the current cell; focusCell has to come first, as F2 opens the
    // editor of whatever cell is current. Return closes the editor but leaves the row pending, so
    // the caller still has to move off the row to store it.
    void typeInto(const QString &text)
    {
        QTest::keyClick(grid(), Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit *>(editor()));
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor(), text);
        QTest::keyClick(editor(), Qt::Key_Return);
        // The editor hands its value over through the event loop.
        QTRY_VERIFY(!qobject_cast<QLineEdit *>(editor()));
    }
    double storedValue(const QString &category, const QString &attribute)
    {
        // Starts at a number that none of the checks expects. The joins allow the value to be
        // asked for by the codes of category and attribute, and the three parameters follow the
        // order of the question marks.
        double value = -1;
        m_db->Lookup(value, QStringLiteral("v.[ValoreDouble]"),
                     QStringLiteral("[CategorieStandardAttributiValore] v INNER JOIN [CategorieStandard] c ON "
                                    "v.[IdCategoriaStandard]=c.[Id] INNER JOIN [CategorieStandardAttributi] a ON "
                                    "v.[IdCategorieStandardAttributo]=a.[Id]"),
                     QStringLiteral("c.[Codice]=? AND a.[Codice]=? AND v.[IdArchivio]=?"),
                     {category, attribute, qlonglong(m_idArchivio)});
        return value;
    }

    // The import from the installation's outside database, which exec
    // fills with SQL: all categories with the values of the pertinent ones,
    // then, after a change outside, the values of the current category alone.
    void checkSyncImport(const QString &connect, const std::function<void(const QString &)> &exec)
    {
        // exec must work on the same database that connect names. Of the two rows, "02.01" is
        // already a category of the demo and gets a value, while "04" does not exist there and has
        // to be created.
        exec(QStringLiteral("CREATE TABLE Catalogo (Cod VARCHAR(20), Descr VARCHAR(80), QTA DOUBLE PRECISION)"));
        exec(QStringLiteral("INSERT INTO Catalogo VALUES ('02.01', 'Tramezzi in laterizio', 12.5), ('04', 'Finiture', 3)"));
        const QString ini = m_dir.filePath(QStringLiteral("Kelmo.ini"));
        QFile::remove(ini);
        VCategorieStandardImportRegistry::SetFileName(ini);
        // Takes the file name back on every way out, also when a failed check returns early;
        // otherwise later cases would go on with this file.
        auto forget = qScopeGuard([] { VCategorieStandardImportRegistry::SetFileName(QString()); });
        {
            // The block ends the life of the settings object, whose destructor writes the file,
            // before the registry reads it.
            QSettings s(ini, QSettings::IniFormat);
            s.beginGroup(QStringLiteral("Categorie Standard"));
            // Only code and description are assigned to columns. The third column is named like
            // the attribute QTA, and its numbers arrive as the values of that attribute.
            s.setValue(QStringLiteral("Query"), QStringLiteral("SELECT Cod, Descr, QTA FROM Catalogo"));
            s.setValue(QStringLiteral("ColCodice"), QStringLiteral("Cod"));
            s.setValue(QStringLiteral("ColDescrizione"), QStringLiteral("Descr"));
        }
        QVERIFY(VCategorieStandardImportRegistry().SetConnect(connect));
        const int code = view().ColFind(VCategorieStandardView::ColCodice);
        // One pass through the import dialog. The flags say whether "selected" (radio 1) and
        // "current" (radio 2) must be offered; radio 0, the whole import, is the one checked at
        // the start. The import is finished when the click on OK returns, so the result can be
        // compared at once.
        const auto run = [this](int choice, bool selectedEnabled, bool currentEnabled) {
            VCategorieStandardImport dialog(view(), window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.GetRadio(0)->isChecked());
            QCOMPARE(dialog.GetRadio(1)->isEnabled(), selectedEnabled);
            QCOMPARE(dialog.GetRadio(2)->isEnabled(), currentEnabled);
            // A radio button reacts on its indicator and label, not on its whole width; a click 6
            // pixels from the left edge hits it however wide the dialog stretches it.
            QTest::mouseClick(dialog.GetRadio(choice), Qt::LeftButton, {}, QPoint(6, dialog.GetRadio(choice)->height() / 2));
            QCOMPARE(dialog.GetChoice(), choice);
            auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        };
        // "03" is not pertinent and nothing is selected: only the whole
        // import is offered.
        focusCell(rowOf(view(), "03"), code);
        view().RowSelect(3, 0, 0, 0);
        // Stands from here to the end and records each message shown meanwhile. Both imports are
        // expected to run without one, and a message that does come is printed with the failure.
        VPromptScript prompt;
        run(0, false, false);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        view().RowExpandAll(1);
        QVERIFY(codes(view()).contains(QStringLiteral("04")));
        QCOMPARE(storedValue(QStringLiteral("02.01"), QStringLiteral("QTA")), 12.5);

        // Changes every outside row, yet only the current category is imported now. "02.01" is
        // pertinent, so the third choice is enabled this time, while the second stays disabled
        // because nothing is selected.
        exec(QStringLiteral("UPDATE Catalogo SET QTA=20"));
        focusCell(rowOf(view(), "02.01"), code);
        view().RowSelect(3, 0, 0, 0);
        run(2, false, true);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QCOMPARE(storedValue(QStringLiteral("02.01"), QStringLiteral("QTA")), 20.0);
    }

private slots:
    void initTestCase()
    {
        // Runs once for the test class. The job made here is only copied from afterwards, never
        // opened by init itself.
        QVERIFY(m_dir.isValid());
        DemoData(m_dir.path()).Create();
    }

    void init()
    {
        // Every case starts from the demo job as made.
        const QString job = DemoData::JobFile(m_dir.path());
        const QString copy = m_dir.filePath(QStringLiteral("copia.db"));
        // QFile::copy does not overwrite an existing file, so the copy of the case before has to
        // go first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(job, copy));
        m_db = std::make_unique<VdbDatabase>();
        m_db->Open(copy);
        // The id of the archive is looked up rather than assumed, as the demo data decide it.
        m_db->Lookup(m_idArchivio, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        QVERIFY(m_idArchivio);
        m_host = std::make_unique<DemoCategorieHost>(m_db.get(), m_idArchivio);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        // Checked here because view() relies on it in each case.
        QVERIFY(VCategorieStandardView::GetView(m_host->GetArchive(), 0));
        // Opens all levels, so that the cases find the subcategories by row without expanding
        // first.
        view().RowExpandAll(1);
    }

    void cleanup()
    {
        // The host goes before the database it points to.
        m_host.reset();
        m_db.reset();
    }
};

// The view driven with keys: categories, attribute values with a calculated
// attribute, filters, renumbering, the sync import, and the file of the
// archive's categories.
class tst_VCategorieStandardView : public CategorieViewFixture {
    Q_OBJECT
private slots:

    void opensInItsFrame()
    {
        QCOMPARE(codes(view()), (QStringList{"01", "01.01", "01.02", "02", "02.01", "02.02", "03"}));
        // The twenty subdivisions are numbered 0 to 19, so 20 is out of range, while 1 is a valid
        // number whose view has not been opened.
        QVERIFY(!VCategorieStandardView::GetView(m_host->GetArchive(), 20));
        QVERIFY(!VCategorieStandardView::GetView(m_host->GetArchive(), 1)); // never shown
        // The fixed columns, then value and calculated columns of the
        // attributes in their order.
        QCOMPARE(view().ColGet(0).id, int(VCategorieStandardView::ColPertinente));
        // The attribute columns start at index 4 with the id 5000, and the ids go on with the
        // index: index 8 is four further on and has 5004.
        QCOMPARE(view().ColGet(4).id, 5000);
        QCOMPARE(view().ColGet(4).title, QStringLiteral("QTA - Quantità m²"));
        QCOMPARE(view().ColGet(5).title, QStringLiteral("QTA - Quantità (calcolato)"));
        QCOMPARE(view().ColGet(8).id, 5004);
        QCOMPARE(view().GetLayoutName(), QStringLiteral("CategorieStandard0"));
        // Ticks and amounts of the archive.
        const int tick = view().ColFind(VCategorieStandardView::ColPertinente);
        // A tick has no text to compare, so the cell is asked for its display value, which comes
        // back in the same object that names row and column.
        VGridData d(VGridData::kindDisplay, rowOf(view(), "01.01"), tick);
        view().CellGetDisplay(d);
        QCOMPARE(d.value.toBool(), true);
        QCOMPARE(view().CellGetText(rowOf(view(), "01.01"), view().ColFind(VCategorieStandardView::ColImporto)),
                 QStringLiteral("\u20AC 1.250,00"));
        // A category without an amount shows an empty cell, not a zero.
        QCOMPARE(view().CellGetText(rowOf(view(), "01.02"), view().ColFind(VCategorieStandardView::ColImporto)),
                 QString());
        // The filter pane holds the three filters of the view.
        QVERIFY(window()->GetFilterView());
    }

    void addsCategoryByKeyboard()
    {
        const int code = view().ColFind(VCategorieStandardView::ColCodice);
        focusCell(view().RowGetAppend(), code);
        typeInto(QStringLiteral("04"));
        // Moving up leaves the append row, and that is what stores the new category.
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(codes(view()).last(), QStringLiteral("04"));
        // The start value differs from the expected 0, which marks a category of the top level.
        long level = -1;
        QVERIFY(m_db->Lookup(level, QStringLiteral("[IdParent]"), QStringLiteral("[CategorieStandard]"),
                             QStringLiteral("[Codice]='04' AND [Suddivisione]=0")));
        QCOMPARE(level, 0L);
    }

    // Two values typed in a pertinent row: the calculated attribute follows
    // the value and the amount; an unticked row refuses attribute cells.
    void attributeValuesAndCalculated()
    {
        const int row = rowOf(view(), "01.01");
        const int qta = colOf(view(), QStringLiteral("QTA - Quantità m²"));
        const int qtaCalc = colOf(view(), QStringLiteral("QTA - Quantità (calcolato)"));
        const int cl = colOf(view(), QStringLiteral("CL - Classe"));
        const int clCalc = colOf(view(), QStringLiteral("CL - Classe (calcolato)"));
        QVERIFY(qta > 0 && qtaCalc > 0 && cl > 0 && clCalc > 0);
        // The amount is there but no value yet, so the product shows as zero.
        QCOMPARE(view().CellGetText(row, qtaCalc), QStringLiteral("0,00"));
        focusCell(row, qta);
        typeInto(QStringLiteral("2,5"));
        // Sets the cell through the core, without an editor. The lower case "b" is accepted and
        // resolved to the choice with code B.
        QVERIFY(view().CellSetEdit(row, cl, QStringLiteral("b")));
        QTest::keyClick(grid(), Qt::Key_Up); // leaving the row stores it
        QCOMPARE(view().CellGetText(row, qta), QStringLiteral("2,50"));
        // 2,5 times the amount of 1.250,00 gives 3.125,00.
        QCOMPARE(view().CellGetText(row, qtaCalc), QStringLiteral("3.125,00"));
        QCOMPARE(view().CellGetText(row, cl), QStringLiteral("B - Difficile"));
        // 1.625,00 is 1,3 times the amount of 1.250,00: the calculation of a list attribute uses
        // the number behind the choice, not its text.
        QCOMPARE(view().CellGetText(row, clCalc), QStringLiteral("1.625,00"));
        QCOMPARE(storedValue("01.01", "QTA"), 2.5);
        // The row of "01.02" refuses only the attribute cell, since it is not pertinent; its own
        // code can still be edited.
        QVERIFY(!view().CellCanEdit(rowOf(view(), "01.02"), qta));
        QVERIFY(view().CellCanEdit(rowOf(view(), "01.02"), view().ColFind(VCategorieStandardView::ColCodice)));
    }

    // A formula that fails says so in its cell and its tooltip, never a
    // number of before or a zero.
    void failingFormulaShowsItsError()
    {
        // The formula ends in an open parenthesis and cannot be evaluated. It is changed directly
        // in the database, behind the view, so the view has to requery to take it up.
        m_db->Execute(QStringLiteral("UPDATE [CategorieStandardAttributi] SET [FormulaCalcolo]='valore/(' WHERE [Codice]='QTA'"));
        view().Requery();
        view().RowExpandAll(1);
        const int row = rowOf(view(), "01.01");
        const int calc = colOf(view(), QStringLiteral("QTA - Quantità (calcolato)"));
        const QString text = view().CellGetText(row, calc);
        QVERIFY2(text.startsWith(QLatin1Char('#')), qPrintable(text));
        // The Qt model counts rows from 0 and the grid core from 1; the columns are the same in
        // both.
        const QModelIndex index = grid()->model()->index(row - 1, calc);
        QVERIFY(grid()->model()->data(index, Qt::ToolTipRole).toString().startsWith(QStringLiteral("valore/(")));
    }

    void tickAddsPertinence()
    {
        // No answer is set in the script, and the question about unticking still lets the first
        // removal through.
        VPromptScript prompt;
        const int row = rowOf(view(), "02.02");
        const int tick = view().ColFind(VCategorieStandardView::ColPertinente);
        QVERIFY(!view().IsPertinente(view().RowGetId(row)));
        QVERIFY(view().CellSetEdit(row, tick, true));
        QVERIFY(view().IsPertinente(view().RowGetId(row)));
        // The pertinence is checked twice, in the view and as a record of the table, so a tick
        // that only changed the screen would not pass.
        QVERIFY(VCategorieStandardTable::Exist(m_db.get(), m_idArchivio, view().RowGetId(row), 0));
        // Unticking asks, then takes it away.
        QVERIFY(view().CellSetEdit(row, tick, false));
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(!VCategorieStandardTable::Exist(m_db.get(), m_idArchivio, view().RowGetId(row), 0));
        // A category the archive's measurements use stays.
        const int used = rowOf(view(), "01.01");
        // Adds a measurement that names "01.01" as its category, which is what makes the removal
        // below impossible.
        m_db->Execute(QStringLiteral("INSERT INTO [Misure] ([IdComputo], [IdArchivio], [IdCategoriaStandard1]) VALUES (?, ?, ?)"),
                      {qlonglong(m_idArchivio), qlonglong(m_idArchivio), qlonglong(view().RowGetId(used))});
        QVERIFY(view().CellSetEdit(used, tick, false));
        // The count goes on from before: one message from the first untick and two from this one,
        // the last of them telling that the category is in use.
        QCOMPARE(prompt.Texts().size(), 3);
        QVERIFY(prompt.Texts().last().startsWith(QStringLiteral("La categoria è usata")));
        QVERIFY(view().IsPertinente(view().RowGetId(used)));
    }

    void filtersByCode()
    {
        // The filter is filled through its data object, as the pane would do: first the text, then
        // the applied state. The rows follow with ApplyFilters, after which the tree has to be
        // expanded again.
        view().GetFilterCodice().GetFilterData()->SetText(QStringLiteral("02.01"));
        view().GetFilterCodice().GetFilterData()->SetApplied(1);
        QVERIFY(view().GetFilterCodice().IsApplied());
        view().ApplyFilters();
        view().RowExpandAll(1);
        // The category with the ancestor that places it.
        QCOMPARE(codes(view()), (QStringList{"02", "02.01"}));
        QVERIFY(!view().GetFilterCaption().isEmpty());
        // Only the applied state is taken back and the text stays; a filter that is not applied
        // keeps no row out, and all seven categories return.
        view().GetFilterCodice().GetFilterData()->SetApplied(0);
        view().ApplyFilters();
        view().RowExpandAll(1);
        QCOMPARE(codes(view()).size(), 7);
    }

    void renumbersThroughDialog()
    {
        VCategorieStandardCodDlg dialog(&view(), window());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The dialog starts with the renumbering of all categories, so no selection is needed.
        QVERIFY(dialog.GetAll()->isChecked());
        VGridView *levels = dialog.GetGridView();
        levels->setFocus();
        // A pattern that does not fit is refused with its message.
        {
            VPromptScript prompt;
            // No cell is chosen first: the current cell at the start is the pattern of the first
            // level, as the check on row 0 further down shows.
            QTest::keyClick(levels, Qt::Key_F2);
            QTest::keyClicks(editor(), QStringLiteral("1-A"));
            QTest::keyClick(editor(), Qt::Key_Return);
            QTRY_COMPARE(prompt.Texts().size(), 1);
            QVERIFY(prompt.Texts().first().startsWith(QStringLiteral("Schema non valido")));
            // The refused text is still in its open editor, so it is replaced there without
            // another F2.
            QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor(), QStringLiteral("\"C\"01"));
            QTest::keyClick(editor(), Qt::Key_Return);
            QTRY_VERIFY(!qobject_cast<QLineEdit *>(editor()));
        }
        // The quotes mark fixed text and "01" a number of two digits, so the top codes become C01,
        // C02 and C03. The pattern is that of the first level only, and the codes below keep their
        // old form.
        QCOMPARE(dialog.GetCod().Rows().at(0).pattern, QStringLiteral("\"C\"01"));
        auto *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        view().RowExpandAll(1);
        QCOMPARE(codes(view()), (QStringList{"C01", "01.01", "01.02", "C02", "02.01", "02.02", "C03"}));
    }

    // Rows of the archive naming a category: the column offers the
    // archive's categories with their ancestors, the pane's category tree
    // keeps the rows of the ticked ones; both follow the pertinence ticked
    // in the category view.
    void categoryTreeFiltersRows()
    {
        // The rows window works on the same archive object as the category view, and this is how a
        // tick in one reaches the other.
        DemoRigheCategorie demo(m_host->GetArchive());
        demo.resize(900, 360);
        demo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&demo));
        DemoRigheCategorie::Grid &rows = demo.GetGrid();
        const int category = rows.ColFind(DemoRigheCategorie::Grid::ColCategoria);
        const auto texts = [&rows] {
            QStringList out;
            for (int row = 1; row <= rows.RowGetCount(); ++row)
                out << rows.CellGetText(row, rows.ColFind(DemoRigheCategorie::Grid::ColDescrizione));
            return out;
        };
        // The five rows are the count to come back to once the filter is released.
        QCOMPARE(texts().size(), 5);
        QCOMPARE(rows.CellGetText(1, category), QStringLiteral("01.01 - Demolizione di murature"));
        const auto choiceCodes = [&rows] {
            QStringList out;
            for (const auto &item : rows.m_categoria.GetItems())
                out << item.codice;
            return out;
        };
        // "01.02", "02.02" and "03" are not pertinent and are missing here; "01" and "02" stand
        // above the pertinent "01.01" and "02.01".
        QCOMPARE(choiceCodes(), (QStringList{"01", "01.01", "02", "02.01"}));
        // The level gives the depth in the tree: "01.01" lies one step below the top.
        QCOMPARE(int(rows.m_categoria.GetItems().at(1).level), 1);

        // Typing a code the archive has stores it.
        QVERIFY(rows.MoveFocus(5, category));
        QVERIFY(rows.CellSetEdit(5, category, QStringLiteral("02")));
        QCOMPARE(rows.CellGetText(5, category), QStringLiteral("02 - Opere murarie"));

        VCategorieStandardFilter &filter = demo.GetFilter();
        VFilterViewModel *pane = demo.GetPane()->GetModel();
        // The category view and the filter tree know a category by the same record id, so the id
        // of a grid row finds its node in the pane.
        const long tramezzi = view().RowGetId(rowOf(view(), "02.01"));
        const VFilterNode node = filter.GetRecordNode(qint32(tramezzi));
        QVERIFY(node);
        // SetCheck only marks the node in the pane's model. The filter is told separately, as no
        // real click is made, and that call is what narrows the rows.
        pane->SetCheck(node, 1);
        QVERIFY(filter.OnButtonChanged(node));
        QCOMPARE(texts(), (QStringList{"Tramezzo in forati da 8 cm", "Tramezzo in forati da 12 cm"}));

        // "03" ticked in the category view joins the column and the tree.
        const long impianti = view().RowGetId(rowOf(view(), "03"));
        // Before the tick the tree must not know "03"; otherwise the check after it would prove
        // nothing.
        QVERIFY(!filter.GetRecordNode(qint32(impianti)));
        view().TogglePertinenza(rowOf(view(), "03"));
        QVERIFY(view().IsPertinente(impianti));
        QVERIFY(choiceCodes().contains(QStringLiteral("03")));
        QVERIFY(filter.GetRecordNode(qint32(impianti)));

        // With the last tick removed the tree filters nothing, and all five rows are back.
        pane->SetCheck(node, 0);
        QVERIFY(filter.OnButtonChanged(node));
        QCOMPARE(texts().size(), 5);
    }

    // The type of an attribute in the attribute pane goes through the type
    // dialog: "Lista" with a choice typed, OK stores type and choices.
    void attributeTypeThroughDialog()
    {
        auto *pane = dynamic_cast<VCategorieStandardAttributiViewWnd *>(
            VCategorieStandardFrames::GetAttributiWindow(m_host->GetArchive(), 0));
        QVERIFY(pane);
        VCategorieStandardAttributiView &attributes = *pane->GetView();
        // Rows count from 1, so 0 stands for "not found" and is refused after the loop.
        int row = 0;
        for (int r = 1; r <= attributes.RowGetCount(); ++r)
            if (attributes.CellGetText(r, attributes.ColFind(VCategorieStandardAttributiView::ColCodice)) == QLatin1String("NOTE"))
                row = r;
        QVERIFY(row);
        // The dialog runs modally inside the key press further down, which does not return until
        // it is closed. What to do in it is therefore queued beforehand, and the flag proves that
        // the queued code met the dialog.
        bool seen = false;
        QTimer::singleShot(0, this, [&seen] {
            auto *dialog = qobject_cast<VCategorieStandardAttributiSelTypeDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // "NOTE" is a text attribute, so the dialog must open on type 0.
            seen = dialog->GetRadio(0)->isChecked();
            QRadioButton *lista = dialog->GetRadio(4);
            QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(6, lista->height() / 2));
            // The list is empty, so row 1 is the append row. Only code and text are filled in, and
            // OK is pressed while the row is still pending; the choice must be stored all the
            // same.
            dialog->GetGrid().MoveFocus(1, 1);
            dialog->GetGrid().CellSetEdit(1, 1, QStringLiteral("X"));
            dialog->GetGrid().CellSetEdit(1, 2, QStringLiteral("Extra"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        // The pane works on the current pertinent category; F2 on the type.
        focusCell(rowOf(view(), "01.01"), view().ColFind(VCategorieStandardView::ColCodice));
        // The pane follows the current category through the event loop, hence the wait before it
        // is used.
        QTRY_VERIFY(pane->isEnabled());
        QVERIFY(attributes.MoveFocus(row, attributes.ColFind(VCategorieStandardAttributiView::ColTipo)));
        auto *typeGrid = pane->findChild<VGridView *>(QStringLiteral("grid"));
        typeGrid->setFocus();
        QTest::keyClick(typeGrid, Qt::Key_F2);
        QVERIFY(seen);
        int type = -1;
        m_db->Lookup(type, QStringLiteral("[TipoDato]"), QStringLiteral("[CategorieStandardAttributi]"), QStringLiteral("[Codice]='NOTE'"));
        QCOMPARE(type, 4);
        // Reads the choices back through a table object of its own, so that they come from the
        // database and not from what the pane remembers. The row id leads to a bookmark, and the
        // bookmark to the record.
        VCategorieStandardAttributiTable table(m_db.get());
        table.Open(static_cast<unsigned char>(0));
        table.MoveBookmark(table.GetBookmark(attributes.RowGetId(row)));
        VCategorieStandardAttributiTable::DataExtra extra;
        table.GetDataExtra(extra);
        QCOMPARE(extra.items.size(), 1);
        QCOMPARE(extra.items.first().code, QStringLiteral("X"));
    }

    // The outside database is a second SQLite file here.
    void syncImportFromOutsideDatabase()
    {
        // Must outlive the whole import, as it answers for the keyring in the meantime.
        NoKeyring keyring;
        const QString outside = m_dir.filePath(QStringLiteral("Esterno.db"));
        QFile::remove(outside);
        {
            VdbDatabase db;
            db.Create(outside, VdbDatabase::flagNoCheck);
        }
        // Each statement opens the file in an object of its own, which is gone when the statement
        // is done; no connection from here stays open while the dialog imports.
        checkSyncImport(QStringLiteral("Provider=SQLite;Data Source=") + outside, [&](const QString &sql) {
            VdbDatabase db;
            db.Open(outside);
            db.Execute(sql);
        });
    }

    // The names of the twenty subdivisions: the missing rows are made with
    // their default names, edits reach the database only through OK.
    void namesDialogStoresOnOkOnly()
    {
        // Without its rows the dialog has to make them itself, with the default names.
        m_db->Execute(QStringLiteral("DELETE FROM [CategorieStandardNomi]"));
        const auto storedName = [this] {
            QString name;
            m_db->Lookup(name, QStringLiteral("[Nome]"), QStringLiteral("[CategorieStandardNomi]"), QStringLiteral("[Suddivisione]=0"));
            return name;
        };
        // The order matters: the pass that cancels comes first and must leave "Categorie 1" in the
        // database. After a pass with OK the stored name would be "Strutture", and Cancel could no
        // longer be told from OK.
        for (const bool ok : {false, true}) {
            VCategorieStandardNomiDefDlg dialog(m_host->GetArchive(), window());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            VCategorieStandardNomiGrid &names = dialog.GetGrid();
            QCOMPARE(names.RowGetCount(), 20);
            QCOMPARE(names.CellGetText(20, names.ColFind(VCategorieStandardNomiGrid::ColNome)), QStringLiteral("Categorie 20"));
            // The missing rows are already in the database while the dialog is open, before any
            // button is pressed; Cancel only drops the edits of the names.
            long rows = 0;
            m_db->Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandardNomi]"), QStringLiteral("1=1"));
            QCOMPARE(rows, 20L);
            // Focus starts on the first name: type over it.
            VGridView *grid = dialog.GetGridView();
            QCOMPARE(QApplication::focusWidget(), grid);
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor(), QStringLiteral("Strutture"));
            QTest::keyClick(editor(), Qt::Key_Return);
            QTRY_VERIFY(!qobject_cast<QLineEdit *>(editor()));
            // The grid shows the new name in both passes, so only the stored name tells the
            // buttons apart.
            QCOMPARE(names.CellGetText(1, names.ColFind(VCategorieStandardNomiGrid::ColNome)), QStringLiteral("Strutture"));
            auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
            QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
            QCOMPARE(storedName(), ok ? QStringLiteral("Strutture") : QStringLiteral("Categorie 1"));
        }
    }

    // The archive's categories in a file, read into an empty database:
    // the same rows, amounts and values.
    void exportsAndImportsIntoEmptyDatabase()
    {
        // Writes the value as a record, without going through the grid. Category and attribute are
        // given by id, and both ids are looked up from the codes.
        VCategorieStandardAttributiValueTable values(m_db.get());
        values.Open(m_idArchivio);
        VCategorieStandardAttributiTable attributes(m_db.get());
        attributes.Open();
        values.AddNew();
        values.m_IdCategoriaStandard = view().RowGetId(rowOf(view(), "02.01"));
        values.m_IdCategorieStandardAttributo = attributes.GetId(attributes.FindCodice(QStringLiteral("QTA")));
        values.m_ValoreDouble = 7.5;
        values.Update();
        values.Close();
        // The window's export asks the library's file dialog: a bare name
        // gets the category files' extension.
        const QString file = m_dir.filePath(QStringLiteral("categorie.cst"));
        // Removed first, so that finding the file afterwards proves that the export wrote it.
        QFile::remove(file);
        QStringList filters;
        // Set up before the export is called, because EsportaFile does not return while its dialog
        // is open. The name filters are copied out here, as the dialog may be gone afterwards.
        whenModal<VArchiviImportExportDlg>([&](VArchiviImportExportDlg *dialog) {
            filters = dialog->nameFilters();
            dialog->setDirectory(m_dir.path());
            // This is the object name of the name field in Qt's own file dialog; a dialog drawn by
            // the platform would have no such child.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("categorie"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        window()->EsportaFile();
        QCOMPARE(filters, (QStringList{"Categorie standard (*.cst)", "Tutti i file (*)"}));
        QVERIFY(QFile::exists(file));
        JobDatabase empty(m_dir.filePath(QStringLiteral("vuoto.db")));
        // An import needs an archive to attach the categories to. This one has the id 5, which is
        // also passed to ImportFile.
        empty.Get()->Execute(QStringLiteral("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES "
                                            "(5, 'Computo', 1, 0, 0, 0)"));
        QVERIFY(VCategorieStandardTable::ImportFile(empty.Get(), file, 5));
        // Compares by code, text and subdivision and leaves the ids out, since the two databases
        // may number their records differently.
        const QString rows = QStringLiteral("SELECT c.[Codice], c.[ViewText], c.[Suddivisione] FROM [CategorieStandard] c "
                                            "ORDER BY c.[Codice]");
        // Joins exactly three columns of each record into a line such as "02.01|QTA|7.5". A query
        // with fewer columns has to fill up, which is why the one for the amounts selects a
        // constant 0.
        auto dump = [](VdbDatabase *db, const QString &sql) {
            QStringList out;
            QSqlQuery q = db->Query(sql);
            while (q.next())
                out << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
            return out;
        };
        QCOMPARE(dump(empty.Get(), rows), dump(m_db.get(), rows));
        // Every category comes pertinent to the archive, with its amount.
        const QString amounts = QStringLiteral("SELECT c.[Codice], p.[Importo], 0 FROM [CategorieStandardPertinenti] p "
                                               "INNER JOIN [CategorieStandard] c ON p.[IdCategoriaStandard]=c.[Id] "
                                               "WHERE p.[Importo]<>0 ORDER BY c.[Codice]");
        QCOMPARE(dump(empty.Get(), amounts), dump(m_db.get(), amounts));
        const QString stored = QStringLiteral("SELECT c.[Codice], a.[Codice], v.[ValoreDouble] FROM "
                                              "[CategorieStandardAttributiValore] v INNER JOIN [CategorieStandard] c ON "
                                              "v.[IdCategoriaStandard]=c.[Id] INNER JOIN [CategorieStandardAttributi] a "
                                              "ON v.[IdCategorieStandardAttributo]=a.[Id] ORDER BY c.[Codice]");
        // The number appears with a point, as QVariant writes it, and not with the comma used in
        // the grid.
        QCOMPARE(dump(empty.Get(), stored), (QStringList{"02.01|QTA|7.5"}));
    }
};

VTEST_CLASS(tst_VCategorieStandardView)

// The commands of a subdivision's frame, its attribute pane as the place
// where a category's values are typed, and the copy of category rows.
class tst_VCategorieStandardCommands : public CategorieViewFixture {
    Q_OBJECT

    VCategorieStandardAttributiViewWnd *pane()
    {
        // Null when the frame gives no attribute window of this class.
        return dynamic_cast<VCategorieStandardAttributiViewWnd *>(
            VCategorieStandardFrames::GetAttributiWindow(m_host->GetArchive(), 0));
    }
    // Finds an attribute of the pane by its code; 0 means that it is not listed, as rows count
    // from 1.
    int attributeRow(const QString &code)
    {
        VCategorieStandardAttributiView &a = *pane()->GetView();
        for (int r = 1; r <= a.RowGetCount(); ++r)
            if (a.CellGetText(r, a.ColFind(VCategorieStandardAttributiView::ColCodice)) == code)
                return r;
        return 0;
    }
    // Opens the popup, then picks the command with the keyboard as a user
    // walks a menu; false when the entry is missing or disabled.
    bool pick(QMenu *menu, int command, const QPoint &at)
    {
        // The menu blocks in exec, so the choice is queued before and made by the menu's own event
        // loop. The lambda may use the locals by reference because exec returns only after the
        // menu has closed.
        bool found = false;
        QTimer::singleShot(0, this, [&] {
            // Menu entries carry their command number in the object name, so command 12 would be
            // found as "cmd12".
            QAction *target = menu->findChild<QAction *>(QStringLiteral("cmd%1").arg(command));
            found = target && target->isEnabled();
            if (!found) {
                // Without this the menu would stay open and exec would never return.
                menu->close();
                return;
            }
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
        });
        // exec gives back the clicked entry, or null when the menu was closed without one. The
        // menu only tells the choice; the command itself is run afterwards through the router,
        // with the category window as its target.
        QAction *chosen = menu->exec(at);
        if (found && chosen)
            VCmdRouter::Execute(window(), VCmdRouter::CommandId(chosen));
        return found && chosen;
    }
    // A command of the frame's menu, chosen in it.
    bool frameCommand(int command)
    {
        VMenu menu;
        if (!menu.LoadMenu(&VArchiviResource(), VCategorieStandardFrames::s_nFrameMenu))
            return false;
        // The popup has the window as its parent but is deleted here already, when the function
        // returns; a deleted child takes itself off its parent's list.
        std::unique_ptr<QMenu> popup(menu.CreatePopup(0, window()));
        return pick(popup.get(), command, grid()->mapToGlobal(QPoint(20, 20)));
    }
    // Types into the focused cell's editor and stores the value.
    void typeValue(QWidget *view, const QString &text)
    {
        // Works on the grid it is given and accepts whatever editor opens, as long as the focus
        // has moved to another widget. The value counts as taken over when the focus is back on
        // the grid; the row is then still pending.
        QTest::keyClick(view, Qt::Key_F2);
        QWidget *edit = editor();
        QVERIFY(edit && edit != view);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(editor() == view);
    }

private slots:
    // A value typed in the pane, one of each data type, is stored for the
    // category and shows in the category view's column of the attribute.
    void valueTypedInPaneShowsInView_data()
    {
        // "typed" is what the keys enter and "shown" what the cell makes of it: 2,5 gets its two
        // decimals, 3/4/2025 is filled up to 03/04/2025 by its format, and "b" becomes the choice
        // B with its text.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("column");
        QTest::newRow("testo") << "NOTE" << "Muro portante" << "Muro portante" << "NOTE - Note";
        QTest::newRow("intero") << "NUM" << "12" << "12" << "NUM - Numero";
        QTest::newRow("decimale") << "QTA" << "2,5" << "2,50" << QStringLiteral("QTA - Quantità m²");
        QTest::newRow("data") << "DT" << "3/4/2025" << "03/04/2025" << "DT - Data";
        QTest::newRow("lista") << "CL" << "b" << "B - Difficile" << "CL - Classe";
    }
    void valueTypedInPaneShowsInView()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, column);
        {
            // An integer and a date attribute beside the demo's.
            VCategorieStandardAttributiTable a(m_db.get());
            a.Open(static_cast<unsigned char>(0));
            const auto add = [&a](const char *c, const char *text, int type, const QString &format) {
                a.AddNew();
                a.m_Codice = QString::fromLatin1(c);
                // The text is kept twice: as Windows-1252 bytes in the text field and as a plain
                // string for display.
                a.m_Text.SetValue(VWin1252::Encode(QString::fromLatin1(text)));
                a.m_ViewText = QString::fromLatin1(text);
                a.SetText();
                a.m_TipoDato = static_cast<unsigned char>(type);
                // Gives the format with an empty list of choices; for the date it is "gg/MM/aaaa",
                // day and month with two digits.
                a.SetDataExtra({format, {}});
                a.m_VisCatStd = static_cast<unsigned char>(1);
                a.Update();
            };
            add("NUM", "Numero", VCategorieStandardAttributiTable::Intero, QString());
            add("DT", "Data", VCategorieStandardAttributiTable::Data, QStringLiteral("gg/MM/aaaa"));
        }
        // The two attributes were added through a separate table object. The category view needs a
        // requery to get their columns, and the pane needs its table opened again and reloaded to
        // get their rows.
        window()->Requery();
        pane()->GetView()->GetTable().Open(static_cast<unsigned char>(0));
        pane()->GetView()->Reload();
        view().RowExpandAll(1);
        focusCell(rowOf(view(), "01.01"), view().ColFind(VCategorieStandardView::ColCodice));
        QTRY_VERIFY(pane()->isEnabled());
        VCategorieStandardAttributiView &attributes = *pane()->GetView();
        // Looked up after the reload, since the added attributes may move the rows. The number
        // also decides how the row is left later: Up from the first row leads nowhere, so Down is
        // used there.
        const int row = attributeRow(code);
        QVERIFY(row);
        QVERIFY(attributes.MoveFocus(row, attributes.ColFind(VCategorieStandardAttributiView::ColValore)));
        VGridView *paneGrid = pane()->GetGridView();
        paneGrid->setFocus();
        typeValue(paneGrid, typed);
        // At this point the value is shown in its final form but the row has not been left yet.
        QCOMPARE(attributes.CellGetText(row, attributes.ColFind(VCategorieStandardAttributiView::ColValore)), shown);
        // Leaving the row stores it; the category view reads it back.
        QTest::keyClick(paneGrid, row > 1 ? Qt::Key_Up : Qt::Key_Down);
        const int col = colOf(view(), column);
        // A missing column gives -1 from colOf, and the message then names the title looked for.
        QVERIFY2(col > 0, qPrintable(column));
        QTRY_COMPARE(view().CellGetText(rowOf(view(), "01.01"), col), shown);
        // A category that is not pertinent takes no value in the pane.
        focusCell(rowOf(view(), "01.02"), view().ColFind(VCategorieStandardView::ColCodice));
        // The pane turns itself off once it has followed the focus to the category that is not
        // pertinent.
        QTRY_VERIFY(!pane()->isEnabled());
        QVERIFY(!attributes.CellCanEdit(row, attributes.ColFind(VCategorieStandardAttributiView::ColValore)));
    }

    // A typed decimal moves the formula of its row before it is stored.
    void formulaFollowsTypedValue()
    {
        focusCell(rowOf(view(), "01.01"), view().ColFind(VCategorieStandardView::ColCodice));
        QTRY_VERIFY(pane()->isEnabled());
        VCategorieStandardAttributiView &attributes = *pane()->GetView();
        const int row = attributeRow(QStringLiteral("QTA"));
        const int formula = attributes.ColFind(VCategorieStandardAttributiView::ColFormula);
        QVERIFY(attributes.MoveFocus(row, attributes.ColFind(VCategorieStandardAttributiView::ColValore)));
        pane()->GetGridView()->setFocus();
        // Return closes the editor while the focus stays in the row, so the formula below is
        // worked out from a value that is not stored yet.
        typeValue(pane()->GetGridView(), QStringLiteral("2"));
        // 2 times the amount of 01.01 (1.250,00).
        QCOMPARE(attributes.CellGetText(row, formula), QStringLiteral("2.500,00"));
        // "Visualizza formule" from the frame's menu shows the formula's
        // text, and again its value.
        QVERIFY(frameCommand(VCategorieStandardFrames::CmdVisualizzaFormule));
        QCOMPARE(attributes.CellGetText(row, formula), QStringLiteral("valore*importo"));
        // The command is a switch: picked a second time, it brings the calculated value back.
        QVERIFY(frameCommand(VCategorieStandardFrames::CmdVisualizzaFormule));
        QCOMPARE(attributes.CellGetText(row, formula), QStringLiteral("2.500,00"));
    }

    // The header menus of the code and description columns hold their
    // filters: typed in one, the grid keeps the matching rows.
    void headerMenuFilters_data()
    {
        // "02." matches "02.01" and "02.02" but not "02" itself, which is shown only as the parent
        // of the two. In the same way "Intonaci" finds "02.02" and brings its parent along.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("other"); // another command of the menu
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("code") << int(VCategorieStandardView::ColCodice) << int(VCategorieStandardFrames::CmdFiltroCodice)
                              << int(VCategorieStandardFrames::CmdRicodifica) << "02." << QStringList{"02", "02.01", "02.02"};
        QTest::newRow("description") << int(VCategorieStandardView::ColDescrizione)
                                     << int(VCategorieStandardFrames::CmdFiltroDescrizione)
                                     << int(VCategorieStandardFrames::CmdRtfFormatAll) << "Intonaci"
                                     << QStringList{"02", "02.02"};
    }
    void headerMenuFilters()
    {
        QFETCH(int, column);
        QFETCH(int, control);
        QFETCH(int, other);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QHeaderView *header = grid()->header();
        const int col = view().ColFind(column);
        std::unique_ptr<QMenu> menu(window()->CreateHeadMenu(col, window()));
        // The filter sits in the menu as an entry with a widget inside, which is where the field
        // and the button are found. A plain entry would give null here.
        auto *filter = qobject_cast<QWidgetAction *>(menu->findChild<QAction *>(QStringLiteral("cmd%1").arg(control)));
        QVERIFY(filter);
        // The filter must come in addition to the ordinary commands of the column, not in their
        // place.
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("cmd%1").arg(other)));
        // Set inside the queued code and checked after the menu has closed; it stays false when
        // the field or the apply button is not found.
        bool applied = false;
        QTimer::singleShot(0, this, [&] {
            auto *edit = filter->defaultWidget()->findChild<QLineEdit *>();
            if (!edit) {
                menu->close();
                return;
            }
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, typed);
            // The filter's apply button; it closes the menu.
            auto *apply = filter->defaultWidget()->findChild<QToolButton *>(QStringLiteral("button10020"));
            applied = apply != nullptr;
            if (apply)
                QTest::mouseClick(apply, Qt::LeftButton);
            // Ends exec in any case, also when there was no button to click.
            menu->close();
        });
        menu->exec(header->mapToGlobal(QPoint(header->sectionPosition(col) + 10, 5)));
        QVERIFY(applied);
        view().RowExpandAll(1);
        QTRY_COMPARE(codes(view()), shown);
        // Another column keeps the grid's own header menu.
        std::unique_ptr<QMenu> another(window()->CreateHeadMenu(view().ColFind(VCategorieStandardView::ColImporto), window()));
        // The amount column must not offer the filter of the column tested before.
        QVERIFY(!another->findChild<QAction *>(QStringLiteral("cmd%1").arg(control)));
    }

    // A category window without a filter pane offers its column filters as
    // "not available".
    void headerMenuWithoutFilterPane_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("control");
        QTest::newRow("code") << int(VCategorieStandardView::ColCodice) << int(VCategorieStandardFrames::CmdFiltroCodice);
        QTest::newRow("description") << int(VCategorieStandardView::ColDescrizione)
                                     << int(VCategorieStandardFrames::CmdFiltroDescrizione);
    }
    void headerMenuWithoutFilterPane()
    {
        QFETCH(int, column);
        QFETCH(int, control);
        // A second window on the same archive, attached without the two further objects and so
        // without a filter pane.
        VCategorieStandardViewWnd alone(0);
        alone.Attach(m_host->GetArchive(), nullptr, nullptr);
        alone.resize(600, 300);
        alone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alone));
        std::unique_ptr<QMenu> menu(alone.CreateHeadMenu(alone.GetView()->ColFind(column), &alone));
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("cmd%1").arg(control));
        QVERIFY(entry);
        // The entry keeps the command number of the filter, but it is a plain entry without a
        // widget.
        QVERIFY(!qobject_cast<QWidgetAction *>(entry));
        QCOMPARE(entry->text(), QStringLiteral("Filtro non disponibile"));
    }

    // "C&arattere e paragrafo completo..." turns the category descriptions
    // bold through the change wizard (all, or the selected rows only), and
    // the attribute descriptions too, and tells how many texts changed.
    void bulkChangeOfDescriptions_data()
    {
        // "otherChanged" says whether a category outside the selection, here "01.01", must turn
        // bold as well.
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("otherChanged");
        QTest::newRow("tutte") << int(VEditorChange::ScopeAll) << true;
        QTest::newRow("selezionate") << int(VEditorChange::ScopeSelected) << false;
    }
    void bulkChangeOfDescriptions()
    {
        QFETCH(int, scope);
        QFETCH(bool, otherChanged);
        int categories = 0;
        int attributes = 0;
        m_db->Lookup(categories, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandard]"), QStringLiteral("[Suddivisione]=0"));
        m_db->Lookup(attributes, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandardAttributi]"), QStringLiteral("[Suddivisione]=0"));
        // With a single category the two scopes could not be told apart.
        QVERIFY(categories > 1 && attributes > 0);
        VPromptScript prompt;
        int asked = 0;
        int selectionOffered = 0;
        QList<unsigned> offered;
        // The wizard's answers: a format change, bold, on the scope.
        VEditorChange::SetRunner([&](VEditorChange &change) {
            ++asked;
            selectionOffered = change.HasSelection();
            for (const auto &e : change.GetElements())
                offered << e.id;
            change.m_nKind = VEditorChange::KindFormat;
            // The mask says which properties of the font the change touches, and the flag after it
            // gives the value.
            change.m_fontInfo.m_mask = VEditorFontInfo::MaskStyle;
            change.m_fontInfo.m_bold = true;
            return change.EndWizard(true, scope);
        });
        // The runner is shared by the whole program and holds references to locals of this
        // function. The guard replaces it on every way out with one that shows the real wizard
        // again.
        auto restore = qScopeGuard([] {
            VEditorChange::SetRunner([](VEditorChange &change) {
                VEditorChangeWizard wizard(change, qobject_cast<QWidget *>(change.GetParent()));
                wizard.exec();
                return wizard.Result();
            });
        });
        // The row of 02.02 selected with a click.
        const QModelIndex cell = grid()->model()->index(rowOf(view(), "02.02") - 1, view().ColFind(VCategorieStandardView::ColCodice));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
        // The click is also made in the pass for all categories, so a selection is offered there
        // too and only the scope decides what changes.
        QTRY_VERIFY(view().HasSelectedRows());
        QVERIFY(frameCommand(VCategorieStandardFrames::CmdRtfFormatAll));
        QCOMPARE(asked, 1);
        QCOMPARE(selectionOffered, 1);
        QCOMPARE(offered, (QList<unsigned>{VCategorieStandardView::ElementCategorie, VCategorieStandardView::ElementAttributi}));
        // Reads the stored rich text as bytes and looks for the bold mark in it. The table name
        // goes into the query as text, while the code is a parameter.
        const auto bold = [this](const QString &table, const QString &code) {
            QByteArray rtf;
            m_db->Lookup(rtf, QStringLiteral("[Text]"), table, QStringLiteral("[Codice]=?"), {code});
            return rtf.contains("\\b");
        };
        QVERIFY(bold(QStringLiteral("[CategorieStandard]"), QStringLiteral("02.02")));
        QCOMPARE(bold(QStringLiteral("[CategorieStandard]"), QStringLiteral("01.01")), otherChanged);
        QVERIFY(bold(QStringLiteral("[CategorieStandardAttributi]"), QStringLiteral("QTA")));
        // The attribute descriptions change in both scopes. With the seven demo categories the
        // total is 7 plus the attributes for all, and 1 plus the attributes for the selection.
        const int changed = (otherChanged ? categories : 1) + attributes;
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Testi modificati: %1.").arg(changed)});
    }

    // Rows copied with the keyboard and pasted on another row come in as
    // new categories after it, with code and description; as the code is
    // already used in the subdivision the paste first asks, and "No" (the
    // default) pastes nothing.
    void copiesRowsByClipboard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("after");
        // The pasted row comes after "03" at the top level although its code is lower: its place
        // follows the row it was pasted on, not the order of the codes.
        QTest::newRow("si") << int(VPrompt::IDYES)
                            << QStringList{"01", "01.01", "01.02", "02", "02.01", "02.02", "03", "01.02"};
        QTest::newRow("no") << int(VPrompt::IDNO) << QStringList{"01", "01.01", "01.02", "02", "02.01", "02.02", "03"};
    }
    void copiesRowsByClipboard()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        const int code = view().ColFind(VCategorieStandardView::ColCodice);
        focusCell(rowOf(view(), "01.02"), code);
        // Nothing is selected, so the copy takes the row of the focused cell.
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        focusCell(rowOf(view(), "03"), code);
        VPromptScript prompt;
        // The answer must be ready before the paste, which asks while the key press is being
        // handled.
        prompt.Answer(answer);
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts().first().contains(QLatin1String(": 01.02.")), qPrintable(prompt.Texts().first()));
        // The mask cuts the default button out of the message flags; the second button of the
        // question is "No".
        QCOMPARE(prompt.Types().first() & VPrompt::MB_DEFMASK, unsigned(VPrompt::MB_DEFBUTTON2));
        view().RowExpandAll(1);
        QTRY_COMPARE(codes(view()), after);
        int count = 0;
        // Counts only "01.02" at the top level, whether its missing parent is stored as 0 or as
        // null. The original lies under "01" and is left out, so one record means pasted and zero
        // means refused.
        m_db->Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandard]"),
                     QStringLiteral("[Codice]='01.02' AND [Suddivisione]=0 AND COALESCE([IdParent],0)=0"));
        QCOMPARE(count, answer == VPrompt::IDYES ? 1 : 0);
    }

    // The level grid of the renumbering as a user fills it: a level left
    // out with the space bar, a pattern and the parent's code for the next,
    // a number that is none refused.
    void codGridTakesLevelsByKeyboard()
    {
        VCategorieStandardCodDlg dialog(&view(), window());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        VGridView *levels = dialog.GetGridView();
        auto &core = *static_cast<VCategorieStandardCodGrid *>(levels->Core());
        // A reference into the dialog's own data, so each edit shows here without asking again.
        const QList<VCategorieStandardCodRowData> &rows = dialog.GetCod().Rows();
        QVERIFY(rows.size() >= 2);
        levels->setFocus();
        const auto at = [&core](int row, int id) { QVERIFY(core.MoveFocus(row, core.ColFind(id))); };
        at(1, VCategorieStandardCodGrid::ColEnabled);
        QTest::keyClick(levels, Qt::Key_Space);
        // The first level was enabled and the space bar turns it off; the second was off and the
        // same key turns it on.
        QCOMPARE(rows.at(0).enabled, 0);
        at(2, VCategorieStandardCodGrid::ColEnabled);
        QTest::keyClick(levels, Qt::Key_Space);
        QCOMPARE(rows.at(1).enabled, 1);
        // The top level has no parent whose code could lead.
        QVERIFY(!core.CellCanEdit(1, core.ColFind(VCategorieStandardCodGrid::ColParentCode)));
        at(2, VCategorieStandardCodGrid::ColPattern);
        QTest::keyClick(levels, Qt::Key_F2);
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        // A fixed dot and a number of one digit. Together with the parent's code, which is
        // switched on below, the first child of "01" becomes "01.1".
        QTest::keyClicks(editor(), QStringLiteral("\".\"1"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QTRY_COMPARE(rows.at(1).pattern, QStringLiteral("\".\"1"));
        at(2, VCategorieStandardCodGrid::ColParentCode);
        QTest::keyClick(levels, Qt::Key_Space);
        QCOMPARE(rows.at(1).parentCode, 1);
        at(2, VCategorieStandardCodGrid::ColNumber);
        {
            VPromptScript prompt;
            QTest::keyClick(levels, Qt::Key_F2);
            QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor(), QStringLiteral("x"));
            QTest::keyClick(editor(), Qt::Key_Return);
            // The refused "x" leaves its editor open, so the next keys correct it in place; the
            // cell takes the value only once it is a number.
            QTRY_COMPARE(prompt.Texts().size(), 1);
            QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor(), QStringLiteral("5"));
            QTest::keyClick(editor(), Qt::Key_Return);
            QTRY_VERIFY(!qobject_cast<QLineEdit *>(editor()));
        }
        QCOMPARE(rows.at(1).number, 5u);
        auto *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        view().RowExpandAll(1);
        // The top codes stay; the others take the parent's code in front.
        QCOMPARE(codes(view()), (QStringList{"01", "01.1", "01.2", "02", "02.1", "02.2", "03"}));
    }
};
VTEST_CLASS(tst_VCategorieStandardCommands)

// The same import from a database of the PostgreSQL server, reached with the
// server's login whose password the keyring holds.
class tst_VCategorieStandardImportServer : public CategorieViewFixture {
    Q_OBJECT
private slots:
    void syncImportFromServerDatabase()
    {
        // The test server makes a new database for the import to read from, while the job itself
        // remains the copied file of the fixture.
        VTestServer &server = VTestServer::Instance();
        const QString outside = server.CreateDatabase();
        // Unlike the case with the SQLite file, no substitute for the keyring is installed here,
        // because the connection needs the password of its login.
        checkSyncImport(server.Connection(outside), [&](const QString &sql) {
            QString error;
            // Prints the server's message when a statement fails. The check leaves only this
            // lambda, and the test is marked as failed.
            QVERIFY2(server.Exec(outside, sql, &error), qPrintable(error));
        });
    }
};
VTEST_SERVER_CLASS(tst_VCategorieStandardImportServer)
#include "tst_VCategorieStandardView.moc"
