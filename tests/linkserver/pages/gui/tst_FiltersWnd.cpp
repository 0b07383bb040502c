// The filter window of the article pages on the screen: the pane of the
// open archive's family shows over the whole window, and clicks in it
// filter that family's database page.
#include "vtest.h"
#include "../PagesFixture.h"

#include "CAssignDataPages.h"
#include "CFiltersWnd.h"

#include "VFilterComboBox.h"
#include "VFilterView.h"

#include <QtTest>

namespace {

struct Window {
    Window()
    {
        f.site.SetFilterPanes(&wnd.GetPanes());
        wnd.resize(320, 480);
    }
    ~Window() { f.site.SetFilterPanes(nullptr); }
    void Show()
    {
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    }
    // Which panes are visible, by control id.
    QList<unsigned> Visible() const
    {
        QList<unsigned> out;
        for (int pane = 0; pane < CFilterPanes::PaneCount; ++pane)
            if (wnd.GetView(pane) && wnd.GetView(pane)->isVisible())
                out << CFilterPanes::kPaneIds[pane];
        return out;
    }
    QStringList Codes() { return pages::gridCodes(pages.GetArticoliBD().GetGrid()); }
    VFilterNode Node(VFilterView &view, VFilterNode parent, const QString &text)
    {
        VFilterViewModel &m = *view.GetModel();
        for (VFilterNode n = m.GetChildItem(parent); n; n = m.GetNextSiblingItem(n))
            if (m.GetItemText(n) == text)
                return n;
        return 0;
    }
    // A real click on a node's check box, the node scrolled into view.
    void ClickButton(VFilterView &view, VFilterNode node)
    {
        view.GetModel()->EnsureVisible(node);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.LayoutOf(node).button.center());
    }
    void ClickLabel(VFilterView &view, VFilterNode node)
    {
        view.GetModel()->EnsureVisible(node);
        const VFilterView::Layout layout = view.LayoutOf(node);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(layout.labelLeft + 12, layout.row.center().y()));
    }

    pages::Fixture f;
    CAssignDataPages pages{&f.site};
    CFiltersWnd wnd;
};

} // namespace

class tst_FiltersWnd : public QObject {
    Q_OBJECT
private slots:
    void paneOfTheOpenFamilyShows();
    void clicksFilterThePriceList();
    void phaseTypeChosenInTheList();
};

void tst_FiltersWnd::paneOfTheOpenFamilyShows()
{
    Window w;
    // Resizing before the panes exist moves nothing.
    w.wnd.resize(300, 400);
    QVERIFY(w.wnd.Create(QStringLiteral("Nessun filtro disponibile"), &w.pages));
    w.Show();
    QVERIFY(w.Visible().isEmpty());
    QCOMPARE(w.wnd.text(), QStringLiteral("Nessun filtro disponibile"));

    w.pages.OpenArchivio(1, 0, w.f.banks.demo().IdElenco(1));
    QCOMPARE(w.Visible(), QList<unsigned>{143});
    QCOMPARE(w.wnd.GetView(CFilterPanes::PaneElenco)->geometry(), w.wnd.rect());
    w.pages.OpenArchivio(1, 5, w.f.banks.demo().IdSicurezza());
    QCOMPARE(w.Visible(), QList<unsigned>{145});
    w.wnd.resize(260, 300);
    QCOMPARE(w.wnd.GetView(CFilterPanes::PaneSicurezza)->geometry(), w.wnd.rect());
    // The price list chosen again: its pane, filled once.
    w.pages.OpenArchivio(1, 0, w.f.banks.demo().IdElenco(1));
    QCOMPARE(w.Visible(), QList<unsigned>{143});
    QCOMPARE(w.wnd.GetView(CFilterPanes::PaneElenco)->GetModel()->GetFilterItems().size(), 7);
    // A type no page shows hides them all.
    w.pages.OpenArchivio(1, 8, 1);
    QVERIFY(w.Visible().isEmpty());
    QVERIFY(!w.wnd.GetPanes().IsFilled(CFilterPanes::PaneCapitolati));
}

void tst_FiltersWnd::clicksFilterThePriceList()
{
    Window w;
    QVERIFY(w.wnd.Create(QString(), &w.pages));
    w.Show();
    w.pages.OpenArchivio(1, 0, w.f.banks.demo().IdElenco(1));
    const QStringList all = w.Codes();
    VFilterView &view = *w.wnd.GetView(CFilterPanes::PaneElenco);
    CAggregazioniFilter &item = w.wnd.GetPanes().GetElencoAggregazioni();
    VFilterViewModel &pane = *view.GetModel();
    pane.Expand(w.wnd.GetPanes().GetElencoCapitoli().GetRootItem(), false);
    pane.Expand(w.wnd.GetPanes().GetElencoCapitoliStandard().GetRootItem(), false);
    pane.Expand(item.GetRootItem(), true);

    const VFilterNode impianti = w.Node(view, item.GetRootItem(), QStringLiteral("AG03 - Impianti"));
    QVERIFY(impianti);
    w.ClickButton(view, impianti);
    QCOMPARE(pane.GetCheck(impianti), 1);
    const QStringList filtered = w.Codes();
    QVERIFY(filtered.contains(QStringLiteral("B.02.001")));
    QVERIFY(!filtered.contains(QStringLiteral("A.02.005")));

    // The null entry ticked in union, then "Intersezione" picked in the
    // node's list: the null entry goes off and stays off.
    const VFilterNode nulla = item.GetNullNode();
    w.ClickButton(view, nulla);
    QCOMPARE(pane.GetCheck(nulla), 1);
    w.ClickLabel(view, item.GetRootItem());
    auto *combo = qobject_cast<VFilterComboBox *>(view.GetInPlaceWidget());
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 0);
    QTest::keyClick(combo, Qt::Key_Down);
    QTRY_COMPARE(item.GetFilterData()->GetMode(), int(CAggregazioniFilterData::Intersezione));
    QCOMPARE(pane.GetCheck(nulla), 0);
    w.ClickButton(view, nulla);
    QCOMPARE(pane.GetCheck(nulla), 0);

    // Unticked: every article again.
    w.ClickButton(view, impianti);
    QCOMPARE(w.Codes(), all);
}

void tst_FiltersWnd::phaseTypeChosenInTheList()
{
    Window w;
    QVERIFY(w.wnd.Create(QString(), &w.pages));
    w.Show();
    w.pages.OpenArchivio(1, 5, w.f.banks.demo().IdSicurezza());
    VFilterView &view = *w.wnd.GetView(CFilterPanes::PaneSicurezza);
    CSicurezzaTipologiaFilterTree &tipo = w.wnd.GetPanes().GetSicurezzaTipo();
    CPageTreeModel &tree = *w.pages.GetSicurezzaBD().GetModel();
    QVERIFY(pages::findItem(tree, QStringLiteral("M02 Armatura delle pareti dello scavo")));

    w.ClickLabel(view, tipo.GetRootItem());
    auto *combo = qobject_cast<VFilterComboBox *>(view.GetInPlaceWidget());
    QVERIFY(combo);
    // Down to "Rischio", the sixth type in display order.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QTRY_COMPARE(tipo.GetFilterData()->m_nTipo, 4);
    QCOMPARE(view.GetModel()->GetCheck(tipo.GetRootItem()), 1);
    QVERIFY(pages::findItem(tree, QStringLiteral("R03 Seppellimento e sprofondamento")));
    QVERIFY(!pages::findItem(tree, QStringLiteral("M02 Armatura delle pareti dello scavo")));
    // The check box off: every phase again.
    w.ClickButton(view, tipo.GetRootItem());
    QCOMPARE(tipo.GetFilterData()->m_bApplied, 0);
    QVERIFY(pages::findItem(tree, QStringLiteral("M02 Armatura delle pareti dello scavo")));
}

VTEST_CLASS(tst_FiltersWnd)
#include "tst_FiltersWnd.moc"
