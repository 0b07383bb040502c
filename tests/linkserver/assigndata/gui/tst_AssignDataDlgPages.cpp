// The article pages inside the assign-data dialog, for each family: the
// demo archive picked in the archive tree shows in its page and filter
// pane, an item dragged from the database page onto the selected element
// becomes its row, and OK writes that family's assignment text for the
// element in the result file, the rest of the file unchanged.
#include "vtest.h"
#include "VTestWorkWait.h"

#include "DialogFixture.h"
#include "DragDropTest.h"

#include "CArticoliBDPageView.h"
#include "CArticoliPageView.h"
#include "CArticoliSelsPageView.h"
#include "CAssignDataFindAllDlg.h"
#include "CAssignDataFamilyPage.h"
#include "CAssignDataDlgSite.h"
#include "CAssignDataPages.h"
#include "CFiltersWnd.h"
#include "CPageTreeView.h"
#include "CSelectedArtsGridView.h"
#include "CTreeBDPageView.h"
#include "CTreeSelsPageView.h"

#include "CEmptyHint.h"

#include "VArchive.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VFilterView.h"
#include "CFilterRevitElements.h"
#include "VFilterViewModel.h"
#include "VGridDataObject.h"
#include "VGridView.h"
#include "VPromptScript.h"

#include "VDockPane.h"
#include "VDockPaneHost.h"

#include <QComboBox>
#include <QMainWindow>
#include <QTabBar>
#include <QHeaderView>
#include <QScrollBar>
#include <QProgressBar>
#include <QPushButton>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using namespace assign;
using namespace dialogfixture;

namespace {

// Reads column 0 of the top-level rows alone, in model order, so for a tree the result is the same
// whether its nodes are open or not. In the article grid the opened articles are root rows too,
// which is why pickDragOk compares the list before it expands the grid.
QStringList topTexts(const QAbstractItemModel *model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

// What a database page drags for one of its items, through the page's own
// drag data.
std::unique_ptr<VDataObject> dragged(CTreeBDPage &page, const QString &text)
{
    // The lookup walks the page's model, not its view, so the item is found whether or not the
    // tree shows it.
    CPageTreeModel &model = *page.GetModel();
    // A depth-first search that tests an item, then everything below it, before its next sibling.
    // The number 0 means the root when passed as parent and "no item" when returned. A
    // std::function captured by reference lets the lambda call itself.
    std::function<int(int)> find = [&](int parent) {
        for (int item = model.GetChildItem(parent); item; item = model.GetNextSiblingItem(item)) {
            if (model.GetItemText(item) == text)
                return item;
            if (const int below = find(item))
                return below;
        }
        return 0;
    };
    const int item = find(0);
    // The item is tested first, so FillDragData is never asked about item 0. An unknown text and a
    // page that gives no data both end in a null result, which the caller has to check before it
    // drops.
    auto source = std::make_unique<VDataSource>();
    if (!item || !page.FillDragData(*source, long(model.GetItemData(item))))
        return nullptr;
    // Takes ownership of the created mime data, which has to live on after the source is destroyed
    // at the end of this function.
    auto mime = std::shared_ptr<QMimeData>(source->CreateMimeData());
    // Attach gets a bare pointer, so the returned object carries a share of the mime data itself.
    // Without that member the data would be deleted on return and the drop would read freed
    // memory.
    struct Held : VDataObject {
        std::shared_ptr<QMimeData> mime;
    };
    auto data = std::make_unique<Held>();
    data->mime = mime;
    data->Attach(mime.get());
    return data;
}

} // namespace

// Each test, and each row of a test with data, starts from new demo banks, a new copy of the
// exchange file and a loaded dialog made by init. A test that closes the dialog waits for m_dialog
// to turn null and only then looks at the file; cleanup deals with tests that leave the dialog
// open.
class tst_AssignDataDlgPages : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;
    // The exchange file of m_dialog. OK rewrites it in place and cancelling deletes it, so tests
    // read it or check that it is gone once the dialog has closed.
    QString m_path;

    // The result file of a dialog on the same exchange file closed with OK
    // straight away.
    void untouchedResult(QByteArray &result)
    {
        // A second copy under another name, because m_path already holds the result to compare
        // with. It comes from the same demo file and banks, so the two results can differ only by
        // what the test did in its dialog.
        const QString path = exchangeCopy(*m_banks, QStringLiteral("elementi-ok.txt"));
        // The pointer turns null when the dialog is destroyed, and that is the sign that the file
        // can be read. If the wait fails the function returns early with the result empty, and the
        // caller's comparison of line counts fails in turn.
        QPointer<CAssignDataDlg> dialog = new CAssignDataDlg(m_banks->app.get(), path);
        dialog->show();
        dialog->Load();
        dialog->OnButtonOk();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, VTestWorkWaitMs(5000));
        result = readAll(path);
    }
    // A guarded pointer, since the dialog destroys itself after OK, cancel or Escape. A plain
    // pointer would dangle in cleanup and could not be waited on.
    QPointer<CAssignDataDlg> m_dialog;

private slots:
    // QtTest runs this once before the first init, so both installs are done before any dialog of
    // this class is built.
    void initTestCase()
    {
        CAssignDataFindAllDlg::Install();
        CAssignDataFamilyPage::Install();
    }
    void init()
    {
        // The banks come first: the exchange file is copied from their demo data and the dialog is
        // given their application object.
        m_banks = std::make_unique<DemoBanks>();
        m_path = exchangeCopy(*m_banks);
        m_dialog = new CAssignDataDlg(m_banks->app.get(), m_path);
        m_dialog->show();
        // The tests click at real positions and check what is visible, so the window has to be on
        // screen before they start.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        // The tests pick elements in the tree as soon as init returns, so the file is loaded here
        // and not in each of them.
        m_dialog->Load();
    }
    void cleanup()
    {
        // Deleting a null pointer does nothing, so this also suits tests whose dialog has already
        // closed. The dialog goes before the banks because it was built on their application
        // object.
        delete m_dialog.data();
        m_banks.reset();
    }

    // QtTest pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, with init and cleanup around every run. A renamed slot needs its partner renamed as
    // well.
    void pickDragOk_data();
    void pickDragOk();
    void filterPaneFiltersThePage();
    void fillShowsProgress();
    void goesToAnAssignedItem();
    void closesWithPagesOpen();
    void filterWindowBeforeAnyPane();
    void workAreaOnASmallScreen();
    void dropOnAGroupSaysWhy_data();
    void dropOnAGroupSaysWhy();
    void escapeAsksOnlyAfterAnAssignment_data();
    void escapeAsksOnlyAfterAnAssignment();
};

// Each row names a pane, an item to drag and the exact effect on the result file. Rows that differ
// only in the mouse column expect the same result, so the drag with real events and the direct
// call through the pages are held to one outcome.
void tst_AssignDataDlgPages::pickDragOk_data()
{
    QTest::addColumn<long>("pane");
    QTest::addColumn<int>("filterPane");  // the filter pane that shows
    QTest::addColumn<QStringList>("top"); // what the database page shows first
    QTest::addColumn<QString>("item");    // code or item text dragged
    QTest::addColumn<bool>("mouse");      // dragged with the mouse, or through the pages
    QTest::addColumn<QString>("assigned"); // the element's text, %1 the item's key
    // The lines of the result that change (all in the element's block, the
    // first its assignment text) and the texts of the others.
    QTest::addColumn<QList<int>>("changedLines");
    // One text fewer than changedLines: the first changed line is compared with the assignment
    // text, so texts.at(0) belongs to changedLines.at(1), and so on.
    QTest::addColumn<QStringList>("texts");
    const QList<int> artLines{8, 9, 10};
    const QStringList artTexts{"A.02.005", "Prezzario regionale opere edili 2024"};
    const QList<int> capLines{8, 11, 12};
    const QStringList capTexts{"1.2 Laterizi", "1.2 - Laterizi"};

    // The one %1 takes two fields here. With an article id of 57 and a price table id of 3 the key
    // is "57|3", and the text begins "[1!A!1!§1|57|3|". In the rows of the other families %1 is a
    // single code.
    QTest::newRow("price list, mouse") << long(CAssignDataDlg::PaneArticoli) << int(CFilterPanes::PaneElenco)
                                       << QStringList{"A", "B", "C"} << "A.02.005" << true
                                       << QStringLiteral("[1!A!1!§1|%1| | | | | |* #.##0,00") << artLines << artTexts;
    QTest::newRow("price list") << long(CAssignDataDlg::PaneArticoli) << int(CFilterPanes::PaneElenco)
                                << QStringList{"A", "B", "C"} << "A.02.005" << false
                                << QStringLiteral("[1!A!1!§1|%1| | | | | |* #.##0,00") << artLines << artTexts;
    QTest::newRow("specification, mouse") << long(CAssignDataDlg::PaneCapitolati) << int(CFilterPanes::PaneCapitolati)
                                          << QStringList{"Art. 1 Qualità e provenienza dei materiali",
                                                         "Art. 2 Modalità di esecuzione delle opere", "Art. 3 Impianti"}
                                          << "1.2 Laterizi" << true << QStringLiteral("[1!C!1!§1|%1") << capLines << capTexts;
    QTest::newRow("specification") << long(CAssignDataDlg::PaneCapitolati) << int(CFilterPanes::PaneCapitolati)
                                   << QStringList{"Art. 1 Qualità e provenienza dei materiali",
                                                  "Art. 2 Modalità di esecuzione delle opere", "Art. 3 Impianti"}
                                   << "1.2 Laterizi" << false << QStringLiteral("[1!C!1!§1|%1") << capLines << capTexts;
    // Only the assignment line changes for safety and maintenance items, so their list of other
    // texts is empty and the last loop of pickDragOk has nothing to compare.
    QTest::newRow("safety") << long(CAssignDataDlg::PaneSicurezza) << int(CFilterPanes::PaneSicurezza)
                            << QStringList{"G01 Allestimento del cantiere", "G02 Strutture"} << "R02 Caduta dall'alto"
                            << false << QStringLiteral("[1!S!1!§1|%1") << QList<int>{8} << QStringList();
    QTest::newRow("maintenance") << long(CAssignDataDlg::PaneManutenzione) << int(CFilterPanes::PaneManutenzione)
                                 << QStringList{"01 Strutture portanti", "02 Chiusure", "03 Impianti di sicurezza"}
                                 << "03.01 Estintori portatili" << false << QStringLiteral("[1!M!1!§1|%1") << QList<int>{8} << QStringList();
}

// Picks an element, opens the family's archive, drags one item across and checks the element's
// record in memory; then it presses OK and compares the file line by line with that of an
// untouched dialog. The element has to be picked before the drag, because a drop is refused while
// a group is selected.
void tst_AssignDataDlgPages::pickDragOk()
{
    QFETCH(long, pane);
    QFETCH(int, filterPane);
    QFETCH(QStringList, top);
    QFETCH(QString, item);
    QFETCH(bool, mouse);
    QFETCH(QString, assigned);
    QFETCH(QList<int>, changedLines);
    QFETCH(QStringList, texts);
    const DemoData &demo = m_banks->demo();
    CAssignDataPages &pages = m_dialog->GetPages();

    // The first element of the file, which has nothing of its own.
    CTreeCtrlElementi *elements = m_dialog->GetShortcutPane()->GetElementTree();
    // Picking the element comes first, as it decides where the dropped item is assigned.
    clickItem(elements, findItem(elements->model(), QStringLiteral("ID: 200000")));
    // A reference to the record inside the dialog's model, so the checks after the drop see the
    // change without fetching it again. It must not be used once OK has been pressed, since the
    // dialog it was reached through is then destroyed.
    CQrzElemInfo &elem = m_dialog->GetModel().GetContent().elementi[0];
    QCOMPARE(elem.elemNumber, QStringLiteral("200000"));
    // Starting from an empty assignment makes the later count of one row and the exact text the
    // work of this drag alone.
    QVERIFY(elem.GetInfosString().isEmpty());

    // The family's demo archive picked in the archive tree.
    const long id = pane == CAssignDataDlg::PaneArticoli ? demo.IdElenco(1)
                    : pane == CAssignDataDlg::PaneCapitolati ? demo.IdCapitolati(1)
                    : pane == CAssignDataDlg::PaneSicurezza ? demo.IdSicurezza()
                                                             : demo.IdManutenzione();
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    // All four demo archives are looked up in bank 1, and GetOpenArchivio must report that bank
    // and the same id further down.
    const QModelIndex archive = m_dialog->GetModel().GetArchivi()->Find(1, id);
    QVERIFY(archive.isValid());
    clickItem(archives, archive);
    QCOMPARE(archives->currentIndex(), archive);
    CAssignDataPage *page = m_dialog->GetPage(pane);
    QVERIFY(page);
    // Waited for and not just checked once, as the page may need a turn of the event loop to come
    // to the front.
    QTRY_VERIFY(page->GetFrame()->isVisible());
    quint8 bank = 0;
    long open = 0;
    QVERIFY(page->GetOpenArchivio(bank, open));
    QCOMPARE(int(bank), 1);
    QCOMPARE(open, id);
    // Its filter pane, and only that one, shows.
    auto *filters = m_dialog->findChild<CFiltersWnd *>();
    QVERIFY(filters && filters->isVisible());
    // Compares every pane with the expected one, so a pane left showing beside the right one fails
    // the test as well.
    for (int p = 0; p < CFilterPanes::PaneCount; ++p)
        QCOMPARE(filters->GetView(p)->isVisible(), p == filterPane);

    auto *frame = qobject_cast<CPageFrameView *>(page->GetFrame());
    QVERIFY(frame);
    QString key;
    if (pane == CAssignDataDlg::PaneArticoli) {
        // The cast is not checked at run time. It holds because this branch runs for PaneArticoli
        // only, whose frame is the article page view.
        auto *view = static_cast<CArticoliPageView *>(frame);
        QTRY_VERIFY(view->GetBDView() && view->GetSelsView());
        VGridView *source = view->GetBDView()->GetGridView();
        CArticoliBDPage &bd = pages.GetArticoliBD();
        // The list with its own price table chosen.
        QCOMPARE(view->GetBDView()->GetCombo()->currentText(), bd.GetPrezzi().at(bd.GetCurSel()).nome);
        // The combo's text and the page's price table id must come from the same entry of the
        // list. That id becomes the second half of the expected key below.
        QCOMPARE(bd.GetIdPrezzi(), bd.GetPrezzi().at(bd.GetCurSel()).id);
        QCOMPARE(topTexts(source->model()), top);
        CArticoliGrid &grid = bd.GetGrid();
        // The articles lie below the top chapters A, B and C, so the grid is opened before the
        // code is looked for.
        grid.RowExpandAll(1);
        int row = 1;
        // Grid rows count from 1 to RowGetCount. The bound is tested before the cell is read, and
        // a missing code leaves row one past the end, which the check after the loop catches.
        while (row <= grid.RowGetCount() && grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColCodice)) != item)
            ++row;
        QVERIFY(row <= grid.RowGetCount());
        if (mouse) {
            QModelIndex index;
            // The mouse needs a place on screen, so the item is looked up again as an index of the
            // view's model. The loop stops at the first match.
            for (int r = 0; r < source->model()->rowCount() && !index.isValid(); ++r)
                if (source->model()->index(r, 0).data().toString() == item)
                    index = source->model()->index(r, 0);
            QVERIFY(index.isValid());
            // Scrolled into view before its rectangle is taken; the press would otherwise land
            // outside the viewport.
            source->scrollTo(index);
            VGridView *target = view->GetSelsView()->GetGridView();
            // Has to exist before the drag starts: its constructor installs the transfer whose
            // handler sends the enter, move and drop events while dragFrom is still running. Its
            // destructor puts the previous transfer back at the end of the branch.
            dragdrop::DropOn drop(target->viewport(), target->viewport()->rect().center());
            dragdrop::dragFrom(source->viewport(), source->visualRect(index).center());
            QVERIFY(drop.dropped);
        } else {
            // The same transfer without a mouse: the selected row is copied into a data object,
            // the list of assigned articles is asked whether it takes it, then loads it.
            grid.SetSelection({{row, row}});
            VGridDataObject data;
            grid.RowCopy(data);
            CSelectedArtsGrid &to = pages.GetArticoliSels().GetGrid();
            QVERIFY(to.RowHasData(data));
            // One past the last row means append. The list is empty here, so the target is row 1.
            data.SetTargetRow(to.RowGetCount() + 1);
            // No drag has settled an effect in this branch, so the data object is told to copy
            // before it is loaded.
            data.SetDropEffect(VGridDataObject::effectCopy);
            to.RowDataLoad(data);
        }
        QCOMPARE(elem.artInfos.size(), 1);
        QCOMPARE(elem.artInfos.at(0).codice, item);
        QCOMPARE(view->GetSelsView()->GetGridView()->model()->rowCount(), 1);
        // Built from the demo data's article id and the page's current price table, not from the
        // record under test, so a wrong id in the record cannot confirm itself.
        key = QStringLiteral("%1|%2").arg(demo.IdArticoloDieci()).arg(bd.GetIdPrezzi());
    } else {
        CTreeBDPageView *bdView = frame->findChild<CTreeBDPageView *>();
        CTreeSelsPageView *selsView = frame->findChild<CTreeSelsPageView *>();
        QTRY_VERIFY(bdView && selsView);
        CPageTreeView *source = bdView->GetTree();
        QCOMPARE(topTexts(source->model()), top);
        // The branches return references to different classes. Casting each to the common base
        // gives the expression one type, and the rest of the code can serve all three families.
        CTreeBDPage &bd = pane == CAssignDataDlg::PaneCapitolati ? static_cast<CTreeBDPage &>(pages.GetCapitolatiBD())
                          : pane == CAssignDataDlg::PaneSicurezza ? static_cast<CTreeBDPage &>(pages.GetSicurezzaBD())
                                                                  : static_cast<CTreeBDPage &>(pages.GetManutenzioneBD());
        CTreeSelsPage &sels = pane == CAssignDataDlg::PaneCapitolati ? static_cast<CTreeSelsPage &>(pages.GetCapitolatiSels())
                              : pane == CAssignDataDlg::PaneSicurezza ? static_cast<CTreeSelsPage &>(pages.GetSicurezzaSels())
                                                                      : static_cast<CTreeSelsPage &>(pages.GetManutenzioneSels());
        if (mouse) {
            // An item in a closed branch has no rectangle to press on, so the whole tree is opened
            // first. findItem then takes the first text that starts with the wanted one.
            source->expandAll();
            QModelIndex index = findItem(source->model(), item);
            QVERIFY(index.isValid());
            source->scrollTo(index);
            CPageTreeView *target = selsView->GetTree();
            dragdrop::DropOn drop(target->viewport(), QPoint(20, 5));
            dragdrop::dragFrom(source->viewport(), source->visualRect(index).center());
            QVERIFY(drop.dropped);
        } else {
            // Null when the text is not in the page or the page gives no drag data for it, so it
            // is checked before it is dereferenced.
            const std::unique_ptr<VDataObject> data = dragged(bd, item);
            QVERIFY(data);
            sels.OnDrop(*data, CTreeSelsPage::DragEnterEffect(false));
        }
        QCOMPARE(selsView->GetTree()->model()->rowCount(), 1);
        if (pane == CAssignDataDlg::PaneCapitolati) {
            QCOMPARE(elem.capInfos.size(), 1);
            // Position 2 of the demo chapter codes is the code of "1.2 Laterizi", as position 15
            // of the maintenance codes below is that of "03.01 Estintori portatili". A change in
            // the order of the demo data has to be followed here.
            key = demo.CodiciCapitolati(1).at(2);
            QCOMPARE(elem.capInfos.at(0).codeInternal, key);
        } else if (pane == CAssignDataDlg::PaneSicurezza) {
            QCOMPARE(elem.sicInfos.size(), 1);
            // The safety key is taken from the record itself, then checked to be one of the demo
            // codes. The other families compare with a fixed position in their lists.
            key = elem.sicInfos.at(0).codeInternal;
            QVERIFY(demo.CodiciSicurezza().contains(key));
        } else {
            QCOMPARE(elem.manInfos.size(), 1);
            key = demo.CodiciManutenzione().at(15);
            QCOMPARE(elem.manInfos.at(0).codeInternal, key);
        }
    }
    // Kept as a string of its own, because the record is gone when the file is compared after OK.
    const QString text = assigned.arg(key);
    QCOMPARE(elem.GetInfosString(), text);

    // OK: the result is what OK writes without the drag but for that
    // element's assignment line.
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    // The dialog's end shows that OK has finished its work. Before that the file could still be
    // the old one.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
    QByteArray untouched;
    untouchedResult(untouched);
    const QList<QByteArray> before = lines(untouched);
    const QList<QByteArray> after = lines(readAll(m_path));
    // The comparison below goes by line number, so both files must have the same number of lines.
    // An added or lost line stops the test here.
    QCOMPARE(after.size(), before.size());
    QList<int> changed;
    for (int i = 0; i < after.size(); ++i)
        if (after.at(i) != before.at(i))
            changed << i;
    // Both the missing and the unexpected changes fail here. Passing it also makes the positions
    // used in the next lines valid.
    QCOMPARE(changed, changedLines);
    // The file holds one byte per character: the "§" of the assignment text is the single byte A7,
    // not the two bytes it takes in UTF-8. Hence toLatin1 for every expected text.
    QCOMPARE(after.at(changed.at(0)), text.toLatin1());
    for (int i = 1; i < changed.size(); ++i)
        QCOMPARE(after.at(changed.at(i)), texts.at(i - 1).toLatin1());
}

// A click in the dialog's filter pane filters the open price list; the
// filter stays applied while the archive closes with the dialog.
void tst_AssignDataDlgPages::filterPaneFiltersThePage()
{
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, m_banks->demo().IdElenco(1)));
    CArticoliGrid &grid = m_dialog->GetPages().GetArticoliBD().GetGrid();
    // Opens the whole grid on each call, so that rows a filter change leaves closed are still
    // listed. Called before and after the click, it gives two lists that can be compared.
    const auto codes = [&grid] {
        grid.RowExpandAll(0);
        QStringList out;
        for (int row = 1; row <= grid.RowGetCount(); ++row)
            out << grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColCodice));
        return out;
    };
    const QStringList all = codes();
    // Both codes must be there at first; otherwise the absence of one after the click would say
    // nothing about the filter.
    QVERIFY(all.contains(QStringLiteral("A.02.005")) && all.contains(QStringLiteral("B.02.001")));

    auto *filters = m_dialog->findChild<CFiltersWnd *>();
    QVERIFY(filters);
    VFilterView &view = *filters->GetView(CFilterPanes::PaneElenco);
    QVERIFY(view.isVisible());
    CFilterPanes &panes = filters->GetPanes();
    VFilterViewModel &pane = *view.GetModel();
    // Two other sections are closed and the one with the wanted entry is opened, so that the entry
    // has a place in the view's layout.
    pane.Expand(panes.GetElencoCapitoli().GetRootItem(), false);
    pane.Expand(panes.GetElencoCapitoliStandard().GetRootItem(), false);
    CAggregazioniFilter &aggregazioni = panes.GetElencoAggregazioni();
    pane.Expand(aggregazioni.GetRootItem(), true);
    VFilterNode impianti = 0;
    // Node 0 means none, so the search ends at the first match or after the last child, and the
    // check below tells the two apart.
    for (VFilterNode n = pane.GetChildItem(aggregazioni.GetRootItem()); n && !impianti; n = pane.GetNextSiblingItem(n))
        if (pane.GetItemText(n) == QLatin1String("AG03 - Impianti"))
            impianti = n;
    QVERIFY(impianti);
    // Scrolls first and asks for the layout afterwards, since the click uses the position of the
    // check button in the viewport.
    pane.EnsureVisible(impianti);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.LayoutOf(impianti).button.center());
    QCOMPARE(pane.GetCheck(impianti), 1);
    const QStringList filtered = codes();
    QVERIFY(filtered.contains(QStringLiteral("B.02.001")));
    QVERIFY(!filtered.contains(QStringLiteral("A.02.005")));

    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
}

// A page filling its tree moves the dialog's progress bar to the end, which
// is empty again afterwards.
void tst_AssignDataDlgPages::fillShowsProgress()
{
    QProgressBar *bar = m_dialog->GetProgress();
    int highest = 0;
    // The bar is empty again by the time the click returns, so its peak can only be seen through
    // the signal. The connection therefore has to be made before the archive is picked.
    connect(bar, &QProgressBar::valueChanged, this, [&highest](int value) { highest = qMax(highest, value); });
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, m_banks->demo().IdManutenzione()));
    // With no items the peak and the maximum could both be 0 and agree without any progress shown.
    QVERIFY(m_dialog->GetPages().GetManutenzioneBD().GetModel()->GetCount() > 0);
    QCOMPARE(bar->maximum(), m_dialog->GetPages().GetManutenzioneBD().GetModel()->GetCount());
    QCOMPARE(highest, bar->maximum());
    QCOMPARE(bar->value(), bar->minimum());
    // The lambda writes to a local variable, while the bar lives on until cleanup. Left connected,
    // a later change of value would write to a variable that no longer exists.
    disconnect(bar, nullptr, this, nullptr);
}

// A page going to an assigned item through the dialog: the item's archive
// becomes the dialog's current one, its page comes to the front and the
// item is selected there.
void tst_AssignDataDlgPages::goesToAnAssignedItem()
{
    const DemoData &demo = m_banks->demo();
    // Starts with every field cleared and gets only the bank, the archive and the code: these
    // three are enough to find the item.
    CQrzElemInfo::CQrzCapInfo cap{};
    cap.bancaDati = 1;
    cap.idArchivio = qint32(demo.IdCapitolati(1));
    cap.codeInternal = demo.CodiciCapitolati(1).at(2);
    CAssignDataSite &site = m_dialog->GetPagesSite();
    QVERIFY(site.ShowCapInBD(cap));
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    QCOMPARE(archives->currentIndex(), m_dialog->GetModel().GetArchivi()->Find(1, demo.IdCapitolati(1)));
    QTRY_VERIFY(m_dialog->GetPage(CAssignDataDlg::PaneCapitolati)->GetFrame()->isVisible());
    CPageTreeModel &model = *m_dialog->GetPages().GetCapitolatiBD().GetModel();
    QCOMPARE(model.GetItemText(model.GetCaretItem()), QStringLiteral("1.2 Laterizi"));
    // An item of an archive the dialog does not list is not found, and the
    // page keeps its archive.
    cap.idArchivio = 999999;
    // The bank and the code are still good, so the refusal comes from the archive's id alone.
    QVERIFY(!site.ShowCapInBD(cap));
    quint8 bank = 0;
    long open = 0;
    QVERIFY(m_dialog->GetPage(CAssignDataDlg::PaneCapitolati)->GetOpenArchivio(bank, open));
    QCOMPARE(open, demo.IdCapitolati(1));
}

// Cancel with an archive of every family open closes them all, the pages
// after their windows.
void tst_AssignDataDlgPages::closesWithPagesOpen()
{
    const DemoData &demo = m_banks->demo();
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    // Opens the four archives one after another. Each page has to keep its own while the next one
    // comes to the front, which the loop below checks before the dialog is cancelled.
    for (long id : {demo.IdElenco(1), demo.IdCapitolati(1), demo.IdSicurezza(), demo.IdManutenzione()})
        clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, id));
    for (long pane : {CAssignDataDlg::PaneArticoli, CAssignDataDlg::PaneCapitolati, CAssignDataDlg::PaneSicurezza,
                      CAssignDataDlg::PaneManutenzione}) {
        quint8 bank = 0;
        long id = 0;
        // The pane's number goes into the message, as the loop would not otherwise show which page
        // had no archive open.
        QVERIFY2(m_dialog->GetPage(pane)->GetOpenArchivio(bank, id), qPrintable(QString::number(pane)));
    }
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
    QVERIFY(!QFile::exists(m_path));
}

// The filter window is there before any pane asks for it, and goes with a
// dialog that never showed.
void tst_AssignDataDlgPages::filterWindowBeforeAnyPane()
{
    // A file of its own, because the dialog made by init is still open on m_path.
    const QString path = exchangeCopy(*m_banks, QStringLiteral("elementi-nascosto.txt"));
    auto *dialog = new CAssignDataDlg(m_banks->app.get(), path);
    // Guarded, so that it turns null if the window is destroyed along with the dialog. That is
    // what the last check looks for.
    QPointer<CFiltersWnd> window = dialog->GetPagesSite().GetFiltersWnd();
    QVERIFY(window);
    delete dialog;
    QVERIFY(!window);
}

// At its first size on a 1366 x 768 screen: the filter pane takes no room
// until an archive with filters opens, then shows their names whole; the
// grid of the element's articles keeps its quantity in view, the
// description no narrower than its title and wider by what the measures'
// titles do not need.
void tst_AssignDataDlgPages::workAreaOnASmallScreen()
{
    // The screen's rectangle is passed in, so the test gives the same size on whatever display it
    // runs.
    m_dialog->resize(CAssignDataDlg::FirstSize(QRect(0, 0, 1366, 768)));
    VDockPane *filtersPane = m_dialog->GetPaneHost()->FindPane(CAssignDataDlg::PaneFiltri);
    QVERIFY(filtersPane);
    // isHidden asks whether the pane itself was hidden; not being visible could also be due to a
    // parent that is not shown.
    QTRY_VERIFY(filtersPane->isHidden());
    CTreeCtrlElementi *elements = m_dialog->GetShortcutPane()->GetElementTree();
    // This element is picked for the articles it already has: the grid must have rows before its
    // columns can be measured.
    clickItem(elements, findItem(elements->model(), QStringLiteral("ID: 200002")));
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, m_banks->demo().IdElenco(1)));
    QTRY_VERIFY(filtersPane->isVisible());
    QAbstractItemView *view = m_dialog->findChild<CFiltersWnd *>()->GetView(CFilterPanes::PaneElenco);
    // The size hint of column 0 is the width its entries ask for. Once the viewport is at least
    // that wide, no filter name is cut.
    QTRY_VERIFY2(view->sizeHintForColumn(0) <= view->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(view->sizeHintForColumn(0)).arg(view->viewport()->width())));

    auto *grid = m_dialog->GetPage(CAssignDataDlg::PaneArticoli)->GetFrame()->findChild<CSelectedArtsGridView *>();
    QVERIFY(grid);
    QTRY_VERIFY(grid->isVisible() && grid->model()->rowCount() > 0);
    // Finds a column by its title, so the test does not depend on the order of the columns; -1
    // when no title matches.
    const auto column = [grid](const QString &title) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    };
    const int quantity = column(QStringLiteral("Quantità"));
    const int description = column(QStringLiteral("Descrizione"));
    QVERIFY(quantity >= 0 && description >= 0);
    QHeaderView *head = grid->header();
    // The right edge of the quantity must lie within the viewport: at position 500 with a width of
    // 80 it needs at least 580. Positions are counted from the start of the header, so the scroll
    // bar is also checked to stand at 0.
    QTRY_VERIFY2(head->sectionPosition(quantity) + head->sectionSize(quantity) <= grid->viewport()->width(),
                 qPrintable(QStringLiteral("%1 + %2 in %3")
                                .arg(head->sectionPosition(quantity))
                                .arg(head->sectionSize(quantity))
                                .arg(grid->viewport()->width())));
    QVERIFY(head->sectionSize(description) >= head->sectionSizeHint(description));
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    // The description is cut: the measures before the quantity lend it the
    // room their long titles take above a few digits, down to their cells;
    // a shortened title is whole in its tip.
    const int descriptionCells = static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(description);
    // The measures have to give up room only while the description lacks it. If it fitted whole,
    // the checks of the loop below would have no ground.
    QVERIFY2(head->sectionSize(description) < descriptionCells, "the case needs a cut description");
    for (const QString &title : {QStringLiteral("Parti Uguali"), QStringLiteral("Lunghezza"), QStringLiteral("Larghezza")}) {
        const int measure = column(title);
        QVERIFY(measure >= 0);
        // The section's hint is the room its title asks for, and the cells' hint is the lower
        // limit. With a title of 90 and cells of 40, any width from 40 to 89 passes.
        QVERIFY2(head->sectionSize(measure) < head->sectionSizeHint(measure),
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(title).arg(head->sectionSize(measure)).arg(head->sectionSizeHint(measure))));
        QVERIFY(head->sectionSize(measure) >= static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(measure));
    }
    const int lunghezza = column(QStringLiteral("Lunghezza"));
    // The middle of the section in the header viewport's coordinates, where the help event is
    // expected to find its column.
    const QPoint at(head->sectionViewportPosition(lunghezza) + head->sectionSize(lunghezza) / 2, head->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, head->viewport()->mapToGlobal(at));
    QApplication::sendEvent(head->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Lunghezza"));
    // The tip belongs to the whole application, so it is taken down here and does not stay for the
    // next test.
    QToolTip::hideText();
}

// With a group of the element tree selected, the list of assigned items
// says to pick an element or a type; an item dragged onto it with the mouse
// is refused with a message that says why, and nothing is assigned; with an
// element picked, the empty list says to drag items onto it.
void tst_AssignDataDlgPages::dropOnAGroupSaysWhy_data()
{
    QTest::addColumn<long>("pane");
    QTest::addColumn<QString>("item");
    QTest::newRow("price list") << long(CAssignDataDlg::PaneArticoli) << "A.02.005";
    QTest::newRow("specification") << long(CAssignDataDlg::PaneCapitolati) << "1.2 Laterizi";
    QTest::newRow("maintenance") << long(CAssignDataDlg::PaneManutenzione) << "03.01 Estintori portatili";
}

void tst_AssignDataDlgPages::dropOnAGroupSaysWhy()
{
    QFETCH(long, pane);
    QFETCH(QString, item);
    const DemoData &demo = m_banks->demo();
    CTreeCtrlElementi *elements = m_dialog->GetShortcutPane()->GetElementTree();
    // The first item whose text starts with "Muri" is a group, neither an element nor a type, so
    // there is nothing for a dropped item to be assigned to.
    const QModelIndex walls = findItem(elements->model(), QStringLiteral("Muri"));
    QVERIFY(walls.isValid());
    clickItem(elements, walls);
    const long id = pane == CAssignDataDlg::PaneArticoli ? demo.IdElenco(1)
                    : pane == CAssignDataDlg::PaneCapitolati ? demo.IdCapitolati(1)
                                                             : demo.IdManutenzione();
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, id));
    CAssignDataPage *page = m_dialog->GetPage(pane);
    QVERIFY(page);
    QTRY_VERIFY(page->GetFrame()->isVisible());
    QWidget *frame = page->GetFrame();
    // The source item and the list of assigned items.
    QAbstractItemView *source = nullptr;
    // Held as plain item views, the base that grids and trees share, so that the drag and the
    // checks below are written once for all the rows.
    QAbstractItemView *target = nullptr;
    QModelIndex index;
    if (pane == CAssignDataDlg::PaneArticoli) {
        auto *view = static_cast<CArticoliPageView *>(frame);
        QTRY_VERIFY(view->GetBDView() && view->GetSelsView());
        m_dialog->GetPages().GetArticoliBD().GetGrid().RowExpandAll(1);
        source = view->GetBDView()->GetGridView();
        target = view->GetSelsView()->GetGridView();
        for (int r = 0; r < source->model()->rowCount() && !index.isValid(); ++r)
            if (source->model()->index(r, 0).data().toString() == item)
                index = source->model()->index(r, 0);
    } else {
        CTreeBDPageView *bdView = frame->findChild<CTreeBDPageView *>();
        CTreeSelsPageView *selsView = frame->findChild<CTreeSelsPageView *>();
        QTRY_VERIFY(bdView && selsView);
        bdView->GetTree()->expandAll();
        source = bdView->GetTree();
        target = selsView->GetTree();
        index = findItem(source->model(), item);
    }
    QVERIFY(index.isValid());
    // The hint is a child of the list it covers. The same object is asked again at the end, when
    // its text has to follow the new selection.
    auto *hint = target->findChild<CEmptyHint *>();
    QVERIFY(hint);
    QVERIFY(hint->IsShown());
    QVERIFY2(hint->GetText().startsWith(QStringLiteral("Selezionare un elemento o un tipo")), qPrintable(hint->GetText()));

    // Gathers the assignment texts of all elements, so an item assigned to some other element than
    // the expected ones would show up as well.
    const auto infos = [this] {
        QStringList out;
        for (const CQrzElemInfo &e : m_dialog->GetModel().GetContent().elementi)
            out << e.GetInfosString();
        return out;
    };
    const QStringList before = infos();
    // Set up before the drag so that it catches the message the refusal brings. No answer is
    // queued.
    VPromptScript prompt;
    source->scrollTo(index);
    {
        // The braces end the drop target's life before the checks, so the previous transfer is
        // back in place when an element is clicked further down.
        dragdrop::DropOn drop(target->viewport(), QPoint(20, 5));
        dragdrop::dragFrom(source->viewport(), source->visualRect(index).center());
    }
    // A single message for the whole drag, although the list gets up to three events: enter, move
    // and drop.
    QCOMPARE(prompt.Texts().size(), 1);
    QVERIFY2(prompt.Texts().at(0).startsWith(QStringLiteral("Le voci si assegnano a un elemento o a un tipo")),
             qPrintable(prompt.Texts().at(0)));
    QCOMPARE(infos(), before);
    QCOMPARE(target->model()->rowCount(), 0);

    // An element without items: the list says to drag them here.
    clickItem(elements, findItem(elements->model(), QStringLiteral("ID: 200000")));
    QTRY_VERIFY(hint->GetText().startsWith(QStringLiteral("Nessuna voce assegnata")));
    QVERIFY(hint->IsShown());
}

// What the user does in the dialog without assigning anything leaves it
// unchanged: Escape closes it without a question. An item dragged onto an
// element is an assignment: Escape asks first.
namespace {
// The walks travel through the test's data as int and are turned back into this type in the
// switch, since QtTest needs no registration for a column of int.
enum Walk { ElemBelowItsType, EveryElem, TypeNode, ExpandEverything, Grouping, PageTabs, ArchivesOpen, LevelFilter, DragArticle };
} // namespace

void tst_AssignDataDlgPages::escapeAsksOnlyAfterAnAssignment_data()
{
    QTest::addColumn<int>("walk");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Finestre, Finestra fissa, its type opened, an element clicked") << int(ElemBelowItsType) << false;
    QTest::newRow("every element clicked") << int(EveryElem) << false;
    QTest::newRow("a type clicked") << int(TypeNode) << false;
    QTest::newRow("every node opened") << int(ExpandEverything) << false;
    QTest::newRow("grouping changed") << int(Grouping) << false;
    QTest::newRow("pages switched") << int(PageTabs) << false;
    QTest::newRow("an archive of each page opened, elements clicked") << int(ArchivesOpen) << false;
    QTest::newRow("a level filter checked and cleared") << int(LevelFilter) << false;
    QTest::newRow("an article dragged onto an element") << int(DragArticle) << true;
}

// Carries out one walk, then presses Escape and counts the questions. Most cases check that their
// walk took effect, because an Escape without a question after clicks that missed would prove
// nothing.
void tst_AssignDataDlgPages::escapeAsksOnlyAfterAnAssignment()
{
    QFETCH(int, walk);
    QFETCH(bool, asks);
    const DemoData &demo = m_banks->demo();
    CTreeCtrlElementi *tree = m_dialog->GetShortcutPane()->GetElementTree();
    QAbstractItemModel *model = tree->model();
    QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
    // A click on each element the tree shows, opening its parents.
    const auto clickEveryElement = [&] {
        // The demo file holds twelve elements, numbered 200000 to 200011. Each one is looked up
        // afresh, so the lambda also works after the tree has been grouped in another way.
        for (int number = 200000; number < 200012; ++number) {
            const QModelIndex element = findItem(model, QStringLiteral("ID: %1").arg(number));
            QVERIFY(element.isValid());
            clickItem(tree, element);
            QCOMPARE(tree->currentIndex(), element);
        }
    };
    switch (Walk(walk)) {
    case ElemBelowItsType: {
        // Each level clicked and opened with the right arrow, as a person
        // goes down the tree; then one element of the type clicked.
        QModelIndex node = findItem(model, QStringLiteral("Finestre"));
        QVERIFY(node.isValid());
        // Three steps down: "Finestre", "Finestra fissa" and the type. After the third, node is
        // the first child of the type, which the check below confirms to be an element.
        for (int depth = 0; depth < 3; ++depth) {
            clickItem(tree, node);
            QTest::keyClick(tree, Qt::Key_Right);
            QVERIFY(tree->isExpanded(node));
            node = model->index(0, 0, node);
        }
        QVERIFY(node.data().toString().startsWith(QStringLiteral("ID: ")));
        clickItem(tree, node);
        QCOMPARE(tree->currentIndex(), node);
        break;
    }
    case EveryElem: clickEveryElement(); break;
    case TypeNode: {
        // The type is reached as the parent of one of its elements, so its own text need not be
        // known here.
        const QModelIndex type = findItem(model, QStringLiteral("ID: 200009")).parent();
        clickItem(tree, type);
        QCOMPARE(tree->currentIndex(), type);
        break;
    }
    case ExpandEverything:
        // "*" opens every node below the current one, each top node in turn.
        for (int r = 0; r < model->rowCount(); ++r) {
            clickItem(tree, model->index(r, 0));
            QTest::keyClick(tree, Qt::Key_Asterisk);
        }
        // Looks at the node above the last element as a sample that the key has opened the deeper
        // levels too.
        QVERIFY(tree->isExpanded(findItem(model, QStringLiteral("ID: 200011")).parent()));
        break;
    case Grouping: {
        QComboBox *combo = m_dialog->GetGroupingCombo();
        combo->setFocus();
        // Two steps down from the first entry lead to index 2, which the check confirms before the
        // elements are clicked in the new grouping.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 2);
        clickEveryElement();
        break;
    }
    // Both walks need the four archives open. ArchivesOpen then clicks the elements and leaves the
    // switch; PageTabs goes on to the tabs.
    case PageTabs:
    case ArchivesOpen: {
        for (long id : {demo.IdElenco(1), demo.IdCapitolati(1), demo.IdSicurezza(), demo.IdManutenzione()})
            clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, id));
        if (walk == ArchivesOpen) {
            clickEveryElement();
            break;
        }
        QTabBar *tabs = nullptr;
        // The work area may hold several tab bars. The wanted one is visible and has four tabs,
        // one for each page opened above.
        for (QTabBar *bar : m_dialog->findChild<QMainWindow *>(QStringLiteral("workArea"))->findChildren<QTabBar *>())
            if (bar->isVisible() && bar->count() == 4)
                tabs = bar;
        QVERIFY(tabs);
        clickItem(tree, findItem(model, QStringLiteral("ID: 200010")));
        for (int i : {0, 1, 2, 3, 0}) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QCOMPARE(tabs->currentIndex(), i);
        }
        break;
    }
    case LevelFilter: {
        // Found by name, because the dialog has other views of this class: the panes of its filter
        // window.
        auto *view = m_dialog->findChild<VFilterView *>(QStringLiteral("elementFilters"));
        QVERIFY(view && view->isVisible());
        CFilterRevitElements &filtri = m_dialog->GetModel().GetFiltri();
        // The level of the first element, 200000, is the one checked, so that element stays in the
        // tree and can be clicked while the filter is on.
        const QString level = std::as_const(m_dialog->GetModel()).GetContent().elementi.first().levelId;
        const VFilterNode node = filtri.GetNode(CFilterRevitElements::Livello, level);
        QVERIFY(node);
        view->GetModel()->Expand(filtri.GetSection(CFilterRevitElements::Livello).GetRootItem(), true, false);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->LayoutOf(node).button.center());
        QCOMPARE(view->GetModel()->GetCheck(node), 1);
        clickItem(tree, findItem(model, QStringLiteral("ID: 200000")));
        // The button's place is asked for again and not kept from the first click, as the layout
        // may have moved in between.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->LayoutOf(node).button.center());
        QCOMPARE(view->GetModel()->GetCheck(node), 0);
        break;
    }
    case DragArticle: {
        clickItem(tree, findItem(model, QStringLiteral("ID: 200000")));
        clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, demo.IdElenco(1)));
        auto *view = qobject_cast<CArticoliPageView *>(m_dialog->GetPage(CAssignDataDlg::PaneArticoli)->GetFrame());
        QVERIFY(view);
        QTRY_VERIFY(view->GetBDView() && view->GetSelsView());
        m_dialog->GetPages().GetArticoliBD().GetGrid().RowExpandAll(1);
        VGridView *source = view->GetBDView()->GetGridView();
        QModelIndex index;
        for (int r = 0; r < source->model()->rowCount() && !index.isValid(); ++r)
            if (source->model()->index(r, 0).data().toString() == QLatin1String("A.02.005"))
                index = source->model()->index(r, 0);
        QVERIFY(index.isValid());
        source->scrollTo(index);
        VGridView *target = view->GetSelsView()->GetGridView();
        dragdrop::DropOn drop(target->viewport(), target->viewport()->rect().center());
        dragdrop::dragFrom(source->viewport(), source->visualRect(index).center());
        QVERIFY(drop.dropped);
        // Confirms that the drop reached the element's record; only then is the question expected
        // on Escape the result of an assignment.
        QCOMPARE(std::as_const(m_dialog->GetModel()).GetContent().elementi.at(0).artInfos.size(), 1);
        break;
    }
    }
    // The walk itself must not have closed the dialog, or the wait at the end would pass without
    // Escape having done anything.
    QVERIFY(m_dialog && m_dialog->isVisible());
    // Created after the walk, so it counts only what Escape brings up. The queued yes agrees to
    // closing without saving and stays unused in the rows that expect no question.
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    // Sent to the tree and not to the dialog, as it is the tree the user has been working in; the
    // key has to find its way up from there.
    QTest::keyClick(tree, Qt::Key_Escape);
    QCOMPARE(prompt.Texts().size(), asks ? 1 : 0);
    if (asks)
        QVERIFY2(prompt.Texts().at(0).contains(QStringLiteral("Chiudere senza salvare?")), qPrintable(prompt.Texts().at(0)));
    // With or without the question, the dialog ends as cancelled: it is destroyed and the exchange
    // file is deleted.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
    QVERIFY(!QFile::exists(m_path));
}

VTEST_CLASS(tst_AssignDataDlgPages)
#include "tst_AssignDataDlgPages.moc"
