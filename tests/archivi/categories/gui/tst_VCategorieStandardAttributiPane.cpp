#include "vtest.h"

#include "../../../linkserver/DragDropTest.h"
#include "DemoCategorieHost.h"
#include "DemoData.h"
#include "../CategorieTestArchivio.h"
#include "../../rightsgui/OfficeDirectory.h"
#include "JobDatabase.h"
#include "VTestArchiviDatabase.h"
#include "VArchivi.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiView.h"
#include "VCategorieStandardAttributiViewWnd.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardTable.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewWnd.h"
#include "VGridView.h"
#include "VArchiviDatabaseCheck.h"
#include "VTestEngine.h"
#include "VTestServer.h"
#include "WhenModal.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VNumberCreate.h"
#include "VPromptMessageBox.h"
#include "VPromptScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMessageBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

VCategorieStandardViewWnd *categoryWindow(DemoCategorieHost &host)
{
    return dynamic_cast<VCategorieStandardViewWnd *>(
        host.GetArchive()->GetView(VCategorieStandardFrames::GetFrameInfo(0), VCategorieStandardFrames::GetViewClass(0)));
}

VCategorieStandardAttributiViewWnd *attributePane(DemoCategorieHost &host)
{
    return dynamic_cast<VCategorieStandardAttributiViewWnd *>(
        VCategorieStandardFrames::GetAttributiWindow(host.GetArchive(), 0));
}

// The row whose cell of the column (by id) shows the text; 0 when none.
int rowShowing(VGridCore &grid, int columnId, const QString &text)
{
    const int col = grid.ColFind(columnId);
    for (int row = 1; row <= grid.RowGetCount(); ++row)
        if (grid.CellGetText(row, col) == text)
            return row;
    return 0;
}

QPoint cellCentre(VGridView *view, int row, int col)
{
    view->scrollTo(view->model()->index(row - 1, col));
    return view->visualRect(view->model()->index(row - 1, col)).center();
}

void clickCell(VGridView *view, int row, int col, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, cellCentre(view, row, col));
}

// The attribute definitions of subdivision 0 in list order, one line each.
QStringList definitions(VdbDatabase &db)
{
    QStringList out;
    QSqlQuery q = db.Query(QStringLiteral("SELECT [Codice],[UMisura],[ViewText],[TipoDato],[FormatoCalcolo],"
                                          "[FormulaCalcolo],[VisCatStd],[Text],[ExtraDato] FROM "
                                          "[CategorieStandardAttributi] WHERE [Suddivisione]=0 ORDER BY [InsOrder]"));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 7; ++i)
            fields << q.value(i).toString();
        // The description and the type's extra data, as bytes.
        fields << QString::number(qHash(q.value(7).toByteArray())) << QString::number(qHash(q.value(8).toByteArray()));
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// A job database of the running engine with the demo's categories and
// attributes and the measurement module's tables, shown in the demo's host
// window (lumo_categorie_demo) on its measurement archive.
class CategorieHostFixture : public QObject {
    Q_OBJECT
protected:
    static constexpr long kArchivio = 1;
    TestFolder m_settings;
    QTemporaryDir m_dir;
    // The job shown, and a second one whose pane rows are copied from.
    VdbDatabase m_job;
    VdbDatabase m_otherJob;
    VdbDatabase *m_db = &m_job;
    std::unique_ptr<DemoCategorieHost> m_host;

    // A job database with the demo's categories pertinent to archive 1.
    void MakeJob(VdbDatabase &db, const QString &file)
    {
        QFile::remove(m_dir.filePath(file));
        VTestArchiviDatabase::Create(db, m_dir, file);
        // The tables of every kind of archive, the measurements' among them.
        if (!VArchiviDatabaseCheck(&db))
            qFatal("schema check: %s", qPrintable(db.GetLastSchemaError()));
        db.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Id],[Name],[Type],[IsUnico],[Delete],[Lavoro]) "
                                  "VALUES (1, 'Computo', 1, 0, 0, 0)"));
        DemoData::FillCategorie(db, kArchivio);
    }
    static std::unique_ptr<DemoCategorieHost> Show(VdbDatabase *db)
    {
        auto host = std::make_unique<DemoCategorieHost>(db, kArchivio);
        host->show();
        if (!QTest::qWaitForWindowExposed(host.get()))
            qWarning("the host window was not shown");
        if (VCategorieStandardView *view = VCategorieStandardView::GetView(host->GetArchive(), 0))
            view->RowExpandAll(1);
        return host;
    }

    VCategorieStandardView &view() { return *VCategorieStandardView::GetView(m_host->GetArchive(), 0); }
    VGridView *grid() { return categoryWindow(*m_host)->GetGridView(); }
    VCategorieStandardAttributiViewWnd *pane() { return attributePane(*m_host); }
    VCategorieStandardAttributiView &attributes() { return *pane()->GetView(); }
    // The caption of the dock pane that holds the attribute pane.
    QString paneTitle()
    {
        for (QWidget *w = pane(); w; w = w->parentWidget())
            if (auto *dock = qobject_cast<QDockWidget *>(w))
                return dock->windowTitle();
        return QString();
    }
    int categoryRow(const QString &code) { return rowShowing(view(), VCategorieStandardView::ColCodice, code); }
    int attributeRow(const QString &code) { return rowShowing(attributes(), VCategorieStandardAttributiView::ColCodice, code); }
    // A category chosen with a click on its code.
    static void clickCategory(DemoCategorieHost &host, const QString &code)
    {
        VCategorieStandardView &categories = *VCategorieStandardView::GetView(host.GetArchive(), 0);
        const int row = rowShowing(categories, VCategorieStandardView::ColCodice, code);
        QVERIFY2(row, qPrintable(code));
        clickCell(categoryWindow(host)->GetGridView(), row, categories.ColFind(VCategorieStandardView::ColCodice));
        QTRY_COMPARE(categories.GetFocusRow(), row);
    }
    void clickCategory(const QString &code) { clickCategory(*m_host, code); }
    long categoryId(const QString &code)
    {
        long id = 0;
        m_db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[CategorieStandard]"),
                     QStringLiteral("[Codice]=? AND [Suddivisione]=0"), {code});
        return id;
    }
    // The values stored for a category in the archive: attribute code and
    // decimal value.
    QStringList storedValues(const QString &category) { return storedValues(categoryId(category)); }
    QStringList storedValues(long category)
    {
        QStringList out;
        QSqlQuery q = m_db->Query(QStringLiteral("SELECT a.[Codice], v.[ValoreDouble] FROM [CategorieStandardAttributiValore] v "
                                                 "INNER JOIN [CategorieStandardAttributi] a ON "
                                                 "v.[IdCategorieStandardAttributo]=a.[Id] WHERE v.[IdCategoriaStandard]=? "
                                                 "AND v.[IdArchivio]=? ORDER BY a.[Codice]"),
                                  {qlonglong(category), qlonglong(kArchivio)});
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('=') + QString::number(q.value(1).toDouble());
        return out;
    }

    // A decimal value of the attribute for the category, stored as the
    // pane stores it.
    void storeValue(const QString &category, const QString &attribute, double value)
    {
        long id = 0;
        m_db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[CategorieStandardAttributi]"),
                     QStringLiteral("[Codice]=? AND [Suddivisione]=0"), {attribute});
        m_db->Execute(QStringLiteral("INSERT INTO [CategorieStandardAttributiValore] ([IdArchivio],[IdCategoriaStandard],"
                                     "[IdCategorieStandardAttributo],[ValoreDouble]) VALUES (?,?,?,?)"),
                      {qlonglong(kArchivio), qlonglong(categoryId(category)), qlonglong(id), value});
    }
    // Types text into the value cell of the attribute in the pane, with a
    // double click and the Return key.
    void typeValue(const QString &attribute, const QString &text)
    {
        const int row = attributeRow(attribute);
        const int valore = attributes().ColFind(VCategorieStandardAttributiView::ColValore);
        QVERIFY(row && valore >= 0);
        VGridView *values = pane()->GetGridView();
        const QPoint cell = cellCentre(values, row, valore);
        QTest::mouseClick(values->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(values->viewport(), Qt::LeftButton, {}, cell);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != values);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), values);
        // Return again stores the row without leaving it.
        QTest::keyClick(values, Qt::Key_Return);
    }

private slots:
    void init()
    {
        MakeJob(m_job, QStringLiteral("lavoro.db"));
        m_host = Show(m_db);
        QVERIFY(VCategorieStandardView::GetView(m_host->GetArchive(), 0));
        QVERIFY(pane());
    }
    void cleanup()
    {
        m_host.reset();
        m_otherJob.Close();
        m_job.Close();
    }
};

// The attribute pane of the demo host driven with clicks and keys on both
// engines: a value typed stays with its category, attribute rows copied and
// dropped within the pane and from another job's pane, the type column for
// the three kinds of user; and the deletion of categories that the
// measurements use or not.
class tst_VCategorieStandardAttributiPane : public CategorieHostFixture {
    Q_OBJECT
private slots:
    // A value typed for "01" and left with a click on "02" is stored for
    // "01"; "02" shows and holds nothing.
    void valueTypedStaysWithItsCategory()
    {
        // No category yet: the pane waits, its caption says whose values.
        QVERIFY(!pane()->isEnabled());
        QCOMPARE(paneTitle(), QStringLiteral("Attributi (valori della categoria corrente)"));
        clickCategory(QStringLiteral("01"));
        QTRY_VERIFY(pane()->isEnabled());
        QCOMPARE(paneTitle(), QStringLiteral("Attributi: [01] Demolizioni e rimozioni (valori della categoria corrente)"));
        // The menu that shows the pane keeps calling it by its name.
        auto *panes = m_host->findChild<QMenu *>(QStringLiteral("menu-view"));
        QVERIFY(panes);
        emit panes->aboutToShow();
        QStringList entries;
        for (QAction *a : panes->actions())
            entries << a->text();
        QVERIFY2(entries.contains(QStringLiteral("Mostra Attributi")), qPrintable(entries.join(QLatin1Char('|'))));
        const int qta = attributeRow(QStringLiteral("QTA"));
        const int valore = attributes().ColFind(VCategorieStandardAttributiView::ColValore);
        QVERIFY(qta && valore >= 0);
        VGridView *values = pane()->GetGridView();
        const QPoint cell = cellCentre(values, qta, valore);
        QTest::mouseClick(values->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(values->viewport(), Qt::LeftButton, {}, cell);
        // The cell's editor (the value column edits by the row's type).
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != values);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), values);
        QCOMPARE(attributes().CellGetText(qta, valore), QStringLiteral("3,50"));

        clickCategory(QStringLiteral("02"));
        QTRY_VERIFY(paneTitle().contains(QStringLiteral("[02]")));
        QCOMPARE(attributes().CellGetText(qta, valore), QString());
        QCOMPARE(storedValues(QStringLiteral("02")), QStringList());
        QCOMPARE(storedValues(QStringLiteral("01")), QStringList{QStringLiteral("QTA=3.5")});
        // The category grid shows it on its own row.
        const int column = view().ColFind(VCategorieStandardView::ColAttributi);
        QCOMPARE(view().ColGet(column).title, QStringLiteral("QTA - Quantità m²"));
        QCOMPARE(view().CellGetText(categoryRow(QStringLiteral("01")), column), QStringLiteral("3,50"));
        QCOMPARE(view().CellGetText(categoryRow(QStringLiteral("02")), column), QString());
        clickCategory(QStringLiteral("01"));
        QTRY_COMPARE(attributes().CellGetText(qta, valore), QStringLiteral("3,50"));
    }

    // "02" copied and pasted with the keys, or dragged with Ctrl onto
    // "03": its code is used, so a message box asks. Answered "No" (the
    // default, with Return) or "Sì", the grid keeps "02" highlighted and
    // current, the pane shows 02's caption and values, and a value typed
    // then is stored for 02, not for the first category.
    void paneFollowsTheRowAfterPasteQuestion_data()
    {
        QTest::addColumn<bool>("drag");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Ctrl+V, No") << false << false;
        QTest::newRow("Ctrl+V, Sì") << false << true;
        QTest::newRow("trascina, No") << true << false;
        QTest::newRow("trascina, Sì") << true << true;
    }
    void paneFollowsTheRowAfterPasteQuestion()
    {
        QFETCH(bool, drag);
        QFETCH(bool, yes);
        storeValue(QStringLiteral("01"), QStringLiteral("QTA"), 1.5);
        storeValue(QStringLiteral("02"), QStringLiteral("QTA"), 2.5);
        const long first = categoryId(QStringLiteral("01"));
        const long second = categoryId(QStringLiteral("02"));
        // The question on the screen, as the user meets it.
        VPromptMessageBox desktop;
        VPrompt *previous = VPrompt::Install(&desktop);
        const auto restore = qScopeGuard([previous] { VPrompt::Install(previous); });
        const int code = view().ColFind(VCategorieStandardView::ColCodice);
        clickCategory(QStringLiteral("02"));
        QTRY_VERIFY(paneTitle().contains(QStringLiteral("[02]")));
        QString asked;
        whenModal<QMessageBox>([&asked, yes](QMessageBox *box) {
            asked = box->text();
            if (yes)
                QTest::mouseClick(box->findChild<QAbstractButton *>(QStringLiteral("IDYES")), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        if (drag) {
            dragdrop::DropOn drop(grid()->viewport(), cellCentre(grid(), categoryRow(QStringLiteral("03")), code),
                                  Qt::ControlModifier);
            dragdrop::dragFrom(grid()->viewport(), cellCentre(grid(), categoryRow(QStringLiteral("02")), code));
            QCOMPARE(drop.dropped, yes);
        } else {
            QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        }
        QVERIFY2(asked.contains(QStringLiteral(": 02.")), qPrintable(asked));
        long copies = 0;
        m_db->Lookup(copies, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandard]"),
                     QStringLiteral("[Codice]='02' AND [Suddivisione]=0"));
        QCOMPARE(copies, yes ? 2L : 1L);
        // The desktop gives the window the keys back when the box closes
        // (offscreen no one does): the grid has them again.
        QApplication::setActiveWindow(m_host.get());
        QTRY_VERIFY(grid()->hasFocus());
        QCOMPARE(view().RowGetId(view().GetFocusRow()), second);
        QCOMPARE(grid()->currentIndex().row() + 1, view().GetFocusRow());
        const QModelIndexList highlighted = grid()->selectionModel()->selectedRows();
        QCOMPARE(highlighted.size(), 1);
        QCOMPARE(highlighted.first().row() + 1, view().GetFocusRow());
        QVERIFY(pane()->isEnabled());
        QCOMPARE(paneTitle(), QStringLiteral("Attributi: [02] Opere murarie (valori della categoria corrente)"));
        const int valore = attributes().ColFind(VCategorieStandardAttributiView::ColValore);
        QCOMPARE(attributes().CellGetText(attributeRow(QStringLiteral("QTA")), valore), QStringLiteral("2,50"));
        typeValue(QStringLiteral("QTA"), QStringLiteral("7"));
        QCOMPARE(storedValues(second), QStringList{QStringLiteral("QTA=7")});
        QCOMPARE(storedValues(first), QStringList{QStringLiteral("QTA=1.5")});
    }

    // Ctrl+C on "QTA", Ctrl+V on the row after it: a fourth attribute with
    // all of QTA's definition; the category view gets its columns.
    void copiesRowWithTheKeyboard()
    {
        const QStringList before = definitions(*m_db);
        QCOMPARE(before.size(), 3);
        const int code = attributes().ColFind(VCategorieStandardAttributiView::ColCodice);
        VGridView *rows = pane()->GetGridView();
        clickCategory(QStringLiteral("01"));
        QTRY_VERIFY(pane()->isEnabled());
        clickCell(rows, attributeRow(QStringLiteral("QTA")), code);
        QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
        clickCell(rows, attributeRow(QStringLiteral("CL")), code);
        VPromptScript prompt;
        QTest::keyClick(rows, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        const QStringList after = definitions(*m_db);
        QCOMPARE(after, (QStringList{before[0], before[0], before[1], before[2]}));
        QCOMPARE(attributes().RowGetCount(), 4);
        QCOMPARE(attributes().CellGetText(2, code), QStringLiteral("QTA"));
        // Value and calculated columns of both QTA attributes in the view.
        int columns = 0;
        for (int c = 0; c < view().ColGetCount(); ++c)
            columns += view().ColGet(c).title.startsWith(QStringLiteral("QTA - Quantità")) ? 1 : 0;
        QCOMPARE(columns, 4);
    }

    // A drop within the pane: with Ctrl the row comes in again before the
    // row dropped on; with Shift it moves there.
    void dropsWithinThePane_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("copia") << int(Qt::ControlModifier) << QStringList{"QTA", "CL", "NOTE", "NOTE"};
        QTest::newRow("sposta") << int(Qt::ShiftModifier) << QStringList{"NOTE", "QTA", "CL"};
    }
    void dropsWithinThePane()
    {
        QFETCH(int, keys);
        QFETCH(QStringList, codes);
        const QStringList before = definitions(*m_db);
        VGridView *rows = pane()->GetGridView();
        const int code = attributes().ColFind(VCategorieStandardAttributiView::ColCodice);
        clickCategory(QStringLiteral("01"));
        QTRY_VERIFY(pane()->isEnabled());
        const int target = keys == Qt::ControlModifier ? attributeRow(QStringLiteral("NOTE")) : attributeRow(QStringLiteral("QTA"));
        dragdrop::DropOn drop(rows->viewport(), cellCentre(rows, target, code), Qt::KeyboardModifiers(keys));
        VPromptScript prompt;
        dragdrop::dragFrom(rows->viewport(), cellCentre(rows, attributeRow(QStringLiteral("NOTE")), code));
        QVERIFY(drop.dropped);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QStringList shown;
        for (int row = 1; row <= attributes().RowGetCount(); ++row)
            shown << attributes().CellGetText(row, code);
        QCOMPARE(shown, codes);
        QStringList stored;
        for (const QString &line : definitions(*m_db))
            stored << line.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(stored, codes);
        if (keys == Qt::ControlModifier)
            QCOMPARE(definitions(*m_db).last(), before.last());
    }

    // A pane on an archive open read-only takes no dropped rows in.
    void readOnlyPaneRefusesDrops()
    {
        m_host->GetArchive()->SetReadOnly(true);
        clickCategory(QStringLiteral("01"));
        QTRY_VERIFY(pane()->isEnabled());
        attributes().Reload();
        VGridView *rows = pane()->GetGridView();
        const int code = attributes().ColFind(VCategorieStandardAttributiView::ColCodice);
        const QStringList before = definitions(*m_db);
        dragdrop::DropOn drop(rows->viewport(), cellCentre(rows, attributeRow(QStringLiteral("NOTE")), code), Qt::ControlModifier);
        dragdrop::dragFrom(rows->viewport(), cellCentre(rows, attributeRow(QStringLiteral("QTA")), code));
        QVERIFY(!drop.dropped);
        QCOMPARE(definitions(*m_db), before);
        QCOMPARE(attributes().RowGetCount(), 3);
    }

    // Rows copied in another job's pane and pasted here: new attributes
    // with the source's definitions, after the row pasted on.
    void copiesRowsFromAnotherJobsPane()
    {
        MakeJob(m_otherJob, QStringLiteral("altro.db"));
        VdbDatabase *other = &m_otherJob;
        other->Execute(QStringLiteral("UPDATE [CategorieStandardAttributi] SET [Codice]='SUP', [UMisura]='m', "
                                      "[FormulaCalcolo]='valore*2' WHERE [Codice]='QTA'"));
        const QStringList source = definitions(*other);
        {
            std::unique_ptr<DemoCategorieHost> otherHost = Show(other);
            VCategorieStandardAttributiViewWnd *otherPane = attributePane(*otherHost);
            QVERIFY(otherPane);
            VGridView *rows = otherPane->GetGridView();
            VCategorieStandardAttributiView &a = *otherPane->GetView();
            clickCategory(*otherHost, QStringLiteral("01"));
            QTRY_VERIFY(otherPane->isEnabled());
            const int code = a.ColFind(VCategorieStandardAttributiView::ColCodice);
            clickCell(rows, rowShowing(a, VCategorieStandardAttributiView::ColCodice, QStringLiteral("SUP")), code);
            clickCell(rows, rowShowing(a, VCategorieStandardAttributiView::ColCodice, QStringLiteral("CL")), code,
                      Qt::ShiftModifier);
            QCOMPARE(a.GetSelectedRows(), (QList<int>{1, 2}));
            QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
        }
        const QStringList before = definitions(*m_db);
        VGridView *rows = pane()->GetGridView();
        const int code = attributes().ColFind(VCategorieStandardAttributiView::ColCodice);
        clickCategory(QStringLiteral("02"));
        QTRY_VERIFY(pane()->isEnabled());
        clickCell(rows, attributeRow(QStringLiteral("NOTE")), code);
        VPromptScript prompt;
        QTest::keyClick(rows, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QCOMPARE(definitions(*m_db), (QStringList{before[0], before[1], source[0], source[1], before[2]}));
        QCOMPARE(attributes().RowGetCount(), 5);
        QCOMPARE(attributes().CellGetText(3, code), QStringLiteral("SUP"));
    }

    // A new attribute typed on the last row starts as a decimal with the
    // default number format and gets its column in the category view; a
    // new unit leaves the view's columns as they are, a new code rebuilds
    // them.
    void definitionsTypedAndWhatTheViewFollows()
    {
        clickCategory(QStringLiteral("01"));
        QTRY_VERIFY(pane()->isEnabled());
        VGridView *rows = pane()->GetGridView();
        const int code = attributes().ColFind(VCategorieStandardAttributiView::ColCodice);
        const int unit = attributes().ColFind(VCategorieStandardAttributiView::ColUMisura);
        const auto type = [this](int row, int col, const QString &text) {
            VGridView *grid = pane()->GetGridView();
            clickCell(grid, row, col);
            QTest::keyClick(grid, Qt::Key_F2);
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != grid);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), grid);
            // Leaving the row stores it.
            QTest::keyClick(grid, row > 1 ? Qt::Key_Up : Qt::Key_Down);
        };
        type(attributes().RowGetAppend(), code, QStringLiteral("SUP"));
        VCategorieStandardAttributiTable stored(m_db);
        stored.Open(static_cast<unsigned char>(0));
        const VdbBookmark sup = stored.FindCodice(QStringLiteral("SUP"));
        QVERIFY(!sup.IsNull());
        stored.MoveBookmark(sup);
        QCOMPARE(int(stored.m_TipoDato.GetValue()), int(VCategorieStandardAttributiTable::Decimale));
        VCategorieStandardAttributiTable::DataExtra extra;
        stored.GetDataExtra(extra);
        QCOMPARE(extra.format, VNumberNumber());
        QCOMPARE(attributes().CellGetText(attributeRow(QStringLiteral("SUP")), attributes().ColFind(VCategorieStandardAttributiView::ColTipo)),
                 QStringLiteral("Numerico decimale"));
        const auto titles = [this] {
            QStringList out;
            for (int c = view().ColFind(VCategorieStandardView::ColAttributi); c >= 0 && c < view().ColGetCount(); ++c)
                out << view().ColGet(c).title;
            return out;
        };
        // Shown by no column until the view is told to show it.
        QVERIFY(!titles().contains(QStringLiteral("SUP")));
        const int vista = attributes().ColFind(VCategorieStandardAttributiView::ColVisCatStd);
        clickCell(rows, attributeRow(QStringLiteral("SUP")), vista);
        QTest::keyClick(rows, Qt::Key_F2);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != rows);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), rows);
        QTest::keyClick(rows, Qt::Key_Up);
        QCOMPARE(attributes().CellGetText(attributeRow(QStringLiteral("SUP")), vista), QStringLiteral("Nella vista"));
        QVERIFY2(titles().contains(QStringLiteral("SUP")), qPrintable(titles().join(QLatin1Char(','))));

        type(attributeRow(QStringLiteral("QTA")), unit, QStringLiteral("m³"));
        QVERIFY(titles().contains(QStringLiteral("QTA - Quantità m²")));
        type(attributeRow(QStringLiteral("QTA")), code, QStringLiteral("QT"));
        QVERIFY2(titles().contains(QStringLiteral("QT - Quantità m³")), qPrintable(titles().join(QLatin1Char(','))));
        // The category stays current through the rebuilds, and the keys
        // stay in the pane.
        QVERIFY(pane()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), rows);
        QVERIFY(paneTitle().contains(QStringLiteral("[01]")));
    }

    // Removing attributes asks first, No by default: their values go from
    // every archive with them.
    void removesAttributeOnlyWhenAsked()
    {
        clickCategory(QStringLiteral("01"));
        QTRY_VERIFY(pane()->isEnabled());
        m_db->Execute(QStringLiteral("INSERT INTO [CategorieStandardAttributiValore] ([IdArchivio],[IdCategoriaStandard],"
                                     "[IdCategorieStandardAttributo],[ValoreTesto]) SELECT 1, c.[Id], a.[Id], 'nota' FROM "
                                     "[CategorieStandard] c, [CategorieStandardAttributi] a WHERE a.[Codice]='NOTE'"));
        const auto values = [this] {
            long n = 0;
            m_db->Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandardAttributiValore]"),
                         QStringLiteral("[ValoreTesto]='nota'"));
            return n;
        };
        QCOMPARE(values(), 7L);
        VGridView *rows = pane()->GetGridView();
        const int code = attributes().ColFind(VCategorieStandardAttributiView::ColCodice);
        VPromptScript prompt;
        clickCell(rows, attributeRow(QStringLiteral("NOTE")), code);
        QTest::keyClick(rows, Qt::Key_Delete);
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Eliminare gli attributi selezionati? I loro valori spariscono da tutti gli archivi.")});
        QCOMPARE(prompt.Types().last(), unsigned(VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2));
        QVERIFY(attributeRow(QStringLiteral("NOTE")));
        QCOMPARE(values(), 7L);
        prompt.Answer(VPrompt::IDYES);
        clickCell(rows, attributeRow(QStringLiteral("NOTE")), code);
        QTest::keyClick(rows, Qt::Key_Delete);
        QVERIFY(!attributeRow(QStringLiteral("NOTE")));
        QCOMPARE(values(), 0L);
        QCOMPARE(definitions(*m_db).size(), 2);
    }

    // Rows of the first subdivision's pane pasted into the second's, on the
    // same job: new attributes of the second subdivision, the first's kept.
    void copiesRowsIntoAnotherSubdivision()
    {
        {
            VCategorieStandardTable categories(m_db);
            categories.Open(static_cast<unsigned char>(1));
            categories.AddNewLast(0);
            categories.m_Codice = QStringLiteral("S1");
            categories.m_ViewText = QStringLiteral("Strutture");
            VCategorieStandardTable::AddPertinenza(m_db, kArchivio, categories.Update(), 1, 0);
        }
        clickCategory(QStringLiteral("01"));
        QTRY_VERIFY(pane()->isEnabled());
        VGridView *rows = pane()->GetGridView();
        clickCell(rows, attributeRow(QStringLiteral("QTA")), attributes().ColFind(VCategorieStandardAttributiView::ColCodice));
        QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);

        m_host->GetArchive()->SelectFrame(2);
        VCategorieStandardView *second = VCategorieStandardView::GetView(m_host->GetArchive(), 1);
        auto *secondPane = dynamic_cast<VCategorieStandardAttributiViewWnd *>(
            VCategorieStandardFrames::GetAttributiWindow(m_host->GetArchive(), 1));
        QVERIFY(second && secondPane);
        QTRY_VERIFY(secondPane->isVisible());
        auto *secondGrid = dynamic_cast<VCategorieStandardViewWnd *>(
            m_host->GetArchive()->GetView(VCategorieStandardFrames::GetFrameInfo(1), VCategorieStandardFrames::GetViewClass(1)));
        QVERIFY(secondGrid);
        clickCell(secondGrid->GetGridView(), rowShowing(*second, VCategorieStandardView::ColCodice, QStringLiteral("S1")),
                  second->ColFind(VCategorieStandardView::ColCodice));
        QTRY_VERIFY(secondPane->isEnabled());
        VCategorieStandardAttributiView &a = *secondPane->GetView();
        QCOMPARE(a.RowGetCount(), 0);
        clickCell(secondPane->GetGridView(), a.RowGetAppend(), a.ColFind(VCategorieStandardAttributiView::ColCodice));
        VPromptScript prompt;
        QTest::keyClick(secondPane->GetGridView(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QCOMPARE(a.RowGetCount(), 1);
        QCOMPARE(a.CellGetText(1, a.ColFind(VCategorieStandardAttributiView::ColCodice)), QStringLiteral("QTA"));
        long count = 0;
        m_db->Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandardAttributi]"),
                     QStringLiteral("[Codice]='QTA' AND [Suddivisione]=1 AND [FormulaCalcolo]='valore*importo'"));
        QCOMPARE(count, 1L);
        QCOMPARE(definitions(*m_db).size(), 3);
    }

    // The type column of a pane opened on the archive shows on a file
    // database to everyone; on a server database whose rights are in force
    // to an administrator and to the archive's owner only.
    void typeColumnByUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("rights");
        QTest::addColumn<bool>("shownOnServer");
        QTest::newRow("amministratore") << "capo" << true << true;
        QTest::newRow("proprietario") << "luigi" << true << true;
        QTest::newRow("impiegato") << "mario" << true << false;
        QTest::newRow("impiegato, senza diritti") << "mario" << false << true;
    }
    void typeColumnByUser()
    {
        QFETCH(QString, user);
        QFETCH(bool, rights);
        QFETCH(bool, shownOnServer);
        // The archive is the user's alone.
        m_host.reset();
        // On a file database no login says who is who; on the server the
        // user is the login of the connection.
        std::optional<OfficeDirectory> people;
        QString name = user;
        VdbDatabase *db = m_db;
        VdbDatabase login;
        if (VTestEngine::IsServer()) {
            VTestServer &server = VTestServer::Instance();
            const QString database = VdbConnectionString(m_db->GetName()).GetInitialCatalog();
            server.CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
            name = server.CreateLogin(user, user == QLatin1String("capo") ? QStringList{"QuarzelAdmin"} : QStringList{});
            server.GrantAll(database, name);
            login.Open(server.Connection(database, name));
            db = &login;
        } else {
            people.emplace();
            people->m_user = user;
        }
        // luigi owns the archive; with rights in force the user may open
        // and write it.
        m_db->Execute(QStringLiteral("UPDATE [Dedezov] SET [Owner]=? WHERE [Id]=?"),
                      {user == QLatin1String("luigi") ? name : QStringLiteral("luigi"), qlonglong(kArchivio)});
        if (rights)
            for (int permission : {5, 1})
                m_db->Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[Archive],[Component],"
                                             "[Permission],[Access],[IdArchivio]) VALUES (?,1,1,0,?,1,NULL)"),
                              {name, permission});
        const bool shown = !VTestEngine::IsServer() || shownOnServer;
        {
            CategorieTestArchivio archive;
            QVERIFY(archive.Open(db, kArchivio, 0));
            VCategorieStandardAttributiViewWnd pane(0);
            pane.Attach(&archive);
            pane.resize(900, 200);
            pane.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pane));
            QCOMPARE(pane.GetView()->ColFind(VCategorieStandardAttributiView::ColTipo) >= 0, shown);
            QCOMPARE(pane.GetGridView()->model()->columnCount(), shown ? 7 : 6);
            QCOMPARE(pane.GetView()->RowGetCount(), 3);
        }
        login.Close();
    }

    // Deleting with the Delete key: an unused category goes; one that a
    // measurement row uses stays, with the message that says where.
    void deletesOnlyUnusedCategories()
    {
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        clickCategory(QStringLiteral("02.02"));
        QTest::keyClick(grid(), Qt::Key_Delete);
        QVERIFY2(prompt.Texts().size() == 1, qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QCOMPARE(categoryId(QStringLiteral("02.02")), 0L);
        QVERIFY(!categoryRow(QStringLiteral("02.02")));

        const long used = categoryId(QStringLiteral("01.01"));
        m_db->Execute(QStringLiteral("INSERT INTO [Misure] ([IdComputo],[IdArchivio],[IdCategoriaStandard1]) VALUES (?,?,?)"),
                      {qlonglong(kArchivio), qlonglong(kArchivio), qlonglong(used)});
        prompt.Answer(VPrompt::IDYES);
        clickCategory(QStringLiteral("01.01"));
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(prompt.Texts().size(), 3);
        QVERIFY2(prompt.Texts().last().startsWith(QStringLiteral("Impossibile eliminare la categoria standard \"01.01\"")),
                 qPrintable(prompt.Texts().last()));
        QVERIFY(prompt.Texts().last().contains(QStringLiteral("compare nelle misure")));
        QCOMPARE(categoryId(QStringLiteral("01.01")), used);
        QVERIFY(categoryRow(QStringLiteral("01.01")));
    }

    // A check that the database cannot run (a measurement table of another
    // make, without the category columns) says so, and the row stays.
    void failedDeleteCheckIsShown()
    {
        m_db->Execute(QStringLiteral("CREATE TABLE [MisureForfait] ([Id] INTEGER, [IdArchivio] INTEGER)"));
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        clickCategory(QStringLiteral("02.02"));
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(prompt.Texts().size(), 2);
        // The engine's reason names the column (a server folds it to lower
        // case); the statement stays in the log.
        QVERIFY2(prompt.Texts().last().contains(QStringLiteral("IdCategoriaStandard1"), Qt::CaseInsensitive), qPrintable(prompt.Texts().last()));
        QVERIFY2(!prompt.Texts().last().contains(QStringLiteral("SELECT")), qPrintable(prompt.Texts().last()));
        QVERIFY(categoryId(QStringLiteral("02.02")));
        QVERIFY(categoryRow(QStringLiteral("02.02")));
    }
};
VTEST_ENGINE_CLASS(tst_VCategorieStandardAttributiPane)
#include "tst_VCategorieStandardAttributiPane.moc"
