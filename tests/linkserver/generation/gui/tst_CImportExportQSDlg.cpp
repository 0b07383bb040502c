#include "vtest.h"

#include "QuickSetFixture.h"

#include "CMarkupStatic.h"
#include "DemoData.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"

#include "CSelectedArtsGridView.h"
#include "VRegistry.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using namespace fixture;
using namespace qsfixture;

// The quick-set dialog on the demo model, with real keys: what the panes
// show for a row, that no stray key ends it, and its cancel.
class tst_CImportExportQSDlg : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;

    std::unique_ptr<CImportExportQSDlg> Open(int esporta, const QString &quickSet = {})
    {
        const QString input = copyOf(*m_banks, DemoData::QuickSetInputFile(m_banks->path(QString())), QStringLiteral("input.txt"));
        auto dialog = std::make_unique<CImportExportQSDlg>(m_banks->app.get(), input, esporta);
        dialog->SetQuickSetPath(quickSet);
        dialog->show();
        dialog->Load();
        return dialog;
    }

private slots:
    void initTestCase() { m_banks = std::make_unique<DemoBanks>(); }
    // Each case starts from the grid's own widths.
    void init() { VRegistry().DeleteEntry(QStringLiteral("VGridLayout"), CRevitTipiGrid::LayoutName()); }
    void cleanupTestCase() { m_banks.reset(); }

    // A type shows its items in the pickers; a family empties them and the
    // details show the family.
    void rowsAndPickers()
    {
        auto dialog = Open(1);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        CImportExportQSModel &model = dialog->GetModel();
        QTreeView *types = dialog->GetTypesView();
        QCOMPARE(dialog->focusWidget(), types);
        QVERIFY(dialog->GetSaveButton()->isEnabled());
        QCOMPARE(model.GetGrid().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Exp. Articoli"));
        const int tipo = rowOf(dialog.get(), QStringLiteral("Generico - 30 cm"));
        const int famiglia = rowOf(dialog.get(), QStringLiteral("Muro di base"));
        QVERIFY(tipo >= 0 && famiglia >= 0);
        // The first type is current at the start.
        QCOMPARE(model.GetGrid().GetRow(model.GetCurrentRow()).kind, 5);
        types->setCurrentIndex(model.GetGrid().IndexOfRow(tipo));
        QCOMPARE(model.GetArts().RowGetCount(), 2);
        QCOMPARE(model.GetMans().GetModel()->GetCount(), 1);
        QCOMPARE(model.GetSics().GetModel()->GetCount(), 0);
        QVERIFY(model.GetDetails().contains(QStringLiteral("Generico - 30 cm")));
        QVERIFY(model.GetDetails().contains(QStringLiteral(" Manutenzione;")));
        // A box only where the type has items of the kind.
        const QModelIndex art = model.GetGrid().IndexOfRow(tipo, CRevitTipiGrid::ColArticoli);
        const QModelIndex sic = model.GetGrid().IndexOfRow(tipo, CRevitTipiGrid::ColSicurezza);
        QCOMPARE(art.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!sic.data(Qt::CheckStateRole).isValid());
        QTest::keyClick(types, Qt::Key_Up); // up to the family
        QCOMPARE(model.GetCurrentRow(), famiglia);
        QCOMPARE(model.GetArts().RowGetCount(), 0);
        QCOMPARE(model.GetMans().GetModel()->GetCount(), 0);
        QVERIFY(model.GetDetails().contains(QStringLiteral("Famiglia:")));
        QVERIFY(model.GetDetails().contains(QStringLiteral("Muro di base")));
        // Choosing a maintenance unit shows its details.
        types->setCurrentIndex(model.GetGrid().IndexOfRow(tipo));
        const QString typeDetails = model.GetDetails();
        CPageTreeModel *mans = model.GetMans().GetModel();
        mans->SelectItem(mans->GetChildItem(0));
        QVERIFY(model.GetDetails() != typeDetails);
    }

    // Enter, Esc and the close box leave the dialog open; cancel ends it
    // with 0 and writes nothing.
    void onlyTheButtonsEndIt()
    {
        auto dialog = Open(1);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(dialog->GetTypesView(), key);
            QTest::keyClick(dialog.get(), key);
            QVERIFY(dialog->isVisible());
        }
        QVERIFY(!dialog->close());
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->GetResult(), 0);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // Import: its own titles; a quick set without types opens empty with
    // its confirm button off.
    void importOfAnEmptySet()
    {
        QTemporaryDir dir;
        const QString lqs = dir.filePath(QStringLiteral("vuoto.lqs"));
        QVERIFY(writeAll(lqs, crlf({"Lumolink QuickSet File", "100", "0", "0", "0"})));
        auto dialog = Open(0, lqs);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Importa Quick Set"));
        QCOMPARE(dialog->GetSaveButton()->text(), QStringLiteral("Importa"));
        QCOMPARE(dialog->GetModel().GetGrid().headerData(4, Qt::Horizontal).toString(), QStringLiteral("Imp. Manutenzione"));
        QCOMPARE(dialog->GetModel().GetGrid().GetRowCount(), 0);
        QVERIFY(!dialog->GetSaveButton()->isEnabled());
    }

    // Names first: every caption of the types grid is whole in its column,
    // and the titles of the boxes' columns are not cut.
    void theNamesAndTitlesAreWhole()
    {
        auto dialog = Open(1);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTreeView *types = dialog->GetTypesView();
        const CRevitTipiGrid &grid = dialog->GetModel().GetGrid();
        const QFontMetrics fm = types->fontMetrics();
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            const QModelIndex index = grid.IndexOfRow(row);
            // The kind's icon and the text beside it.
            const int needed = types->visualRect(index).left() + 16 + 8 + fm.horizontalAdvance(grid.GetRow(row).caption);
            QVERIFY2(types->header()->sectionSize(CRevitTipiGrid::ColNome) >= needed,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(grid.GetRow(row).caption).arg(types->header()->sectionSize(0)).arg(needed)));
        }
        const QFontMetrics header = types->header()->fontMetrics();
        for (int c = CRevitTipiGrid::ColArticoli; c < CRevitTipiGrid::ColumnCount; ++c) {
            const QString title = grid.headerData(c, Qt::Horizontal).toString();
            QVERIFY2(types->header()->sectionSize(c) >= header.horizontalAdvance(title) + 8, qPrintable(title));
            // The short title's tip says what a tick there does.
            const QString tip = grid.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
            QVERIFY2(tip.startsWith(QStringLiteral("Esporta ")) && tip.endsWith(QStringLiteral(" al tipo")), qPrintable(tip));
        }
        QCOMPARE(grid.headerData(CRevitTipiGrid::ColArticoli, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Esporta gli articoli di elenco prezzi assegnati al tipo"));
        // The types get more room than the items below them.
        QTRY_VERIFY(types->height() > dialog->GetPaneWindow(CImportExportQSDlg::PaneArticoli)->height());
    }

    // The divider of the name column dragged to the right widens it; the
    // dialog ends with Annulla and comes back with the same widths, which
    // are kept as the grid's layout.
    void theColumnLayoutIsKept()
    {
        int widened = 0;
        {
            auto dialog = Open(1);
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QHeaderView *header = dialog->GetTypesView()->header();
            const int before = header->sectionSize(CRevitTipiGrid::ColNome);
            const QPoint divider(header->sectionViewportPosition(0) + before - 1, header->height() / 2);
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, divider);
            QMouseEvent move(QEvent::MouseMove, divider + QPoint(90, 0), header->viewport()->mapToGlobal(divider + QPoint(90, 0)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &move);
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, divider + QPoint(90, 0));
            widened = header->sectionSize(CRevitTipiGrid::ColNome);
            QCOMPARE(widened, before + 90);
            QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }
        QVERIFY(VRegistry().GetProfileString(QStringLiteral("VGridLayout"), CRevitTipiGrid::LayoutName())
                    .startsWith(QStringLiteral("201:%1:0,202:").arg(widened)));
        auto dialog = Open(1);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->GetTypesView()->header()->sectionSize(CRevitTipiGrid::ColNome), widened);
    }

    // The article grid of a type, with the mouse: a click on the type in
    // the types grid lists its articles, a click on an article shows its
    // details; a double click edits nothing; the quantity shows the formula
    // where no dimension is given, and nothing where one is.
    void articlesOfAType()
    {
        auto dialog = Open(1);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTreeView *types = dialog->GetTypesView();
        const int tipo = rowOf(dialog.get(), QStringLiteral("Generico - 30 cm"));
        const QModelIndex cell = dialog->GetModel().GetGrid().IndexOfRow(tipo);
        types->scrollTo(cell);
        QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualRect(cell).center());
        QCOMPARE(dialog->GetModel().GetCurrentRow(), tipo);
        auto *arts = qobject_cast<CSelectedArtsGridView *>(dialog->GetPaneWindow(CImportExportQSDlg::PaneArticoli));
        QVERIFY(arts && arts->isVisible());
        QAbstractItemModel *model = arts->model();
        QCOMPARE(model->rowCount(), 2);
        auto column = [model](const QString &title) {
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->headerData(c, Qt::Horizontal).toString() == title)
                    return c;
            return -1;
        };
        const int codice = column(QStringLiteral("Codice"));
        const int quantita = column(QStringLiteral("Quantità"));
        QVERIFY(codice >= 0 && quantita >= 0);
        QStringList formulas;
        for (int row = 0; row < model->rowCount(); ++row) {
            bool dimension = false;
            for (const char *title : {"Parti Uguali", "Lunghezza", "Larghezza", "Altezza"})
                dimension = dimension || !model->index(row, column(QString::fromUtf8(title))).data().toString().isEmpty();
            if (dimension)
                QVERIFY(model->index(row, quantita).data().toString().isEmpty());
            else
                formulas << model->index(row, quantita).data().toString();
        }
        // The type's article by formula shows it there.
        QCOMPARE(formulas, QStringList{QStringLiteral("12,5*2")});
        const QModelIndex second = model->index(1, codice);
        const QString code = second.data().toString();
        QVERIFY(!code.isEmpty());
        QTest::mouseClick(arts->viewport(), Qt::LeftButton, {}, arts->visualRect(second).center());
        QVERIFY(dialog->GetModel().GetDetails().contains(QStringLiteral("Dettagli Riferimento:")));
        QVERIFY(dialog->GetModel().GetDetails().contains(code));
        QTest::mouseDClick(arts->viewport(), Qt::LeftButton, {}, arts->visualRect(second).center());
        QVERIFY(arts->viewport()->findChildren<QLineEdit *>().isEmpty());
        QCOMPARE(second.data().toString(), code);
    }
};
VTEST_CLASS(tst_CImportExportQSDlg)
#include "tst_CImportExportQSDlg.moc"
