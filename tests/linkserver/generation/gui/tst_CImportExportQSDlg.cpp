#include "vtest.h"

#include "QuickSetFixture.h"

#include "CMarkupStatic.h"
#include "DemoData.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"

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
};
VTEST_CLASS(tst_CImportExportQSDlg)
#include "tst_CImportExportQSDlg.moc"
