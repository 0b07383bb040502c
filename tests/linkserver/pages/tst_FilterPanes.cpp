// The filter panes of the article pages without their window: which pane an
// archive type shows, each pane's items filled once, the price list's
// database items bound to the open price list, and the criteria reaching the
// database pages through the site.
#include "vtest.h"
#include "PagesFixture.h"

#include "CAssignDataPages.h"
#include "CFilterPanes.h"

#include "VElenco.h"
#include "VElencoAggregazioniTable.h"
#include "VElencoCapitoliTable.h"
#include "VFilterTextData.h"
#include "VFilterViewModel.h"
#include "VSicurezzaFasiTable.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Site = CAssignDataSite;

// The pages on the demo banks with the four panes, headless, answering for
// the site. The panes go before the items they show.
struct PanesFixture {
    // Order of wiring: the site learns of the panes, the panes of the pages, and then each pane
    // gets a view model that the fixture owns and the panes see as a raw pointer. No archive is
    // open yet, so the panes are attached but still unfilled; opening an archive is what fills
    // one.
    PanesFixture()
    {
        f.site.SetFilterPanes(&panes);
        panes.SetPages(&pages);
        for (int pane = 0; pane < CFilterPanes::PaneCount; ++pane) {
            models[pane] = std::make_unique<VFilterViewModel>();
            panes.SetPane(pane, models[pane].get());
        }
    }
    // The body runs while every member is still alive, so the models go while the panes and the
    // site can still be reached. The site's pointer is cleared because panes is destroyed before
    // f, and the site inside f would otherwise outlive the object it points to.
    ~PanesFixture()
    {
        for (auto &model : models)
            model.reset();
        f.site.SetFilterPanes(nullptr);
    }
    // Gives the demo bank's id for the archive types that the tests open through it. Any other
    // type yields 0, so a test for a new type needs its own case here first.
    long idOf(int archiveType)
    {
        switch (archiveType) {
        case 0: return f.banks.demo().IdElenco(1);
        case 4: return f.banks.demo().IdCapitolati(1);
        case 5: return f.banks.demo().IdSicurezza();
        case 7: return f.banks.demo().IdManutenzione();
        default: return 0;
        }
    }
    VFilterViewModel &pane(int pane) { return *models[pane]; }
    // Collects the top-level texts in sibling order, which makes comparisons sensitive to order as
    // well as content. Node 0 ends the walk, so an unfilled pane gives an empty list.
    QStringList titles(int pane)
    {
        QStringList out;
        VFilterViewModel &m = *models[pane];
        for (VFilterNode n = m.GetRootItem(); n; n = m.GetNextSiblingItem(n))
            out << m.GetItemText(n);
        return out;
    }
    // Lists direct children only; deeper levels are not visited. A node without children gives an
    // empty list.
    QStringList children(int pane, VFilterNode node)
    {
        QStringList out;
        VFilterViewModel &m = *models[pane];
        for (VFilterNode n = m.GetChildItem(node); n; n = m.GetNextSiblingItem(n))
            out << m.GetItemText(n);
        return out;
    }
    QStringList codes() { return pages::gridCodes(pages.GetArticoliBD().GetGrid()); }
    // The node of a pane below a parent with that text; 0 for none.
    VFilterNode node(int pane, VFilterNode parent, const char *text)
    {
        // The text must match exactly and the first match wins. Callers pass the result straight
        // to ClickButton, so a misspelt text turns into a click on node 0 rather than a failure at
        // this point.
        VFilterViewModel &m = *models[pane];
        for (VFilterNode n = m.GetChildItem(parent); n; n = m.GetNextSiblingItem(n))
            if (m.GetItemText(n) == QString::fromUtf8(text))
                return n;
        return 0;
    }
    // Picks an entry of the combo box on an item's node, as the pane
    // commits it.
    void choose(int pane, VFilterNode node, int entry)
    {
        // The selection is stored before OnEditChanged runs, so the handler finds the new entry
        // when it reads the combo box. The entry is a zero-based position in the list, not a type
        // or a mode value as such.
        models[pane]->SetComboBoxSelect(node, entry);
        models[pane]->OnEditChanged(node);
    }

    // The declaration order matters: pages is built from the address of f.site, so f has to come
    // first. Destruction runs the other way: models, pages, panes, then f.
    pages::Fixture f;
    CFilterPanes panes;
    CAssignDataPages pages{&f.site};
    std::array<std::unique_ptr<VFilterViewModel>, CFilterPanes::PaneCount> models;
};

} // namespace

// Qt Test runs each _data slot before the test of the same name and then calls the test once per
// row. Tests that open archives build their own PanesFixture, so ticks, typed texts and filled
// panes do not carry over from one row or test to the next.
class tst_FilterPanes : public QObject {
    Q_OBJECT
private slots:
    void paneOfType_data();
    void paneOfType();
    void fillOnFirstOpen_data();
    void fillOnFirstOpen();
    void typeWithoutPaneHidesAll();
    void aggregationFiltersTheGrid();
    void intersectionKeepsTheNullEntryOff();
    void secondPriceListRebindsTheDatabaseItems();
    void standardChaptersOpenWithTheFirstOpenFlagOnce();
    void closingThePriceListReleasesItsTables();
    void phaseType_data();
    void phaseType();
};

// Types 0, 1 and 2 share the price list pane, and -1 stands for no pane. The gaps at 3, 6 and 8
// are listed as well, so that a pane given to a neighbouring type by mistake shows up.
void tst_FilterPanes::paneOfType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pane");
    QTest::newRow("price list") << 0 << int(CFilterPanes::PaneElenco);
    QTest::newRow("measurements 1") << 1 << int(CFilterPanes::PaneElenco);
    QTest::newRow("measurements 2") << 2 << int(CFilterPanes::PaneElenco);
    QTest::newRow("type 3") << 3 << -1;
    QTest::newRow("specifications") << 4 << int(CFilterPanes::PaneCapitolati);
    QTest::newRow("safety") << 5 << int(CFilterPanes::PaneSicurezza);
    QTest::newRow("type 6") << 6 << -1;
    QTest::newRow("maintenance") << 7 << int(CFilterPanes::PaneManutenzione);
    QTest::newRow("type 8") << 8 << -1;
    QTest::newRow("no archive") << 255 << -1;
}

void tst_FilterPanes::paneOfType()
{
    QFETCH(int, type);
    QFETCH(int, pane);
    QCOMPARE(CFilterPanes::PaneOf(type), pane);
    // Without a pane window nothing shows, whatever the type.
    CFilterPanes panes;
    panes.ShowFilterView(type);
    QCOMPARE(panes.GetShownPane(), -1);
}

// The titles are compared as a whole list, so adding, renaming or moving an item in a pane means
// changing the row here too.
void tst_FilterPanes::fillOnFirstOpen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pane");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("price list") << 0 << int(CFilterPanes::PaneElenco)
                                << QStringList{"Codice", "Descrizione", "Unità di misura", "Capitoli", "Capitoli standard",
                                               "Aggregazioni", "Prezzo"};
    QTest::newRow("specifications") << 4 << int(CFilterPanes::PaneCapitolati) << QStringList{"Codice", "Contenuto"};
    QTest::newRow("safety") << 5 << int(CFilterPanes::PaneSicurezza) << QStringList{"Tipo", "Codice", "Contenuto"};
    QTest::newRow("maintenance") << 7 << int(CFilterPanes::PaneManutenzione)
                                 << QStringList{"Titolo", "Codice", "Contenuto"};
}

void tst_FilterPanes::fillOnFirstOpen()
{
    QFETCH(int, type);
    QFETCH(int, pane);
    QFETCH(QStringList, titles);
    PanesFixture p;
    QSignalSpy shown(&p.panes, &CFilterPanes::shownPaneChanged);
    // The test does not call ShowFilterView before this: opening the archive has to reach the
    // panes by itself. OpenArchivio answers with the type it opened, which is why the result is
    // compared with type.
    QCOMPARE(p.pages.OpenArchivio(1, type, p.idOf(type)), type);
    QCOMPARE(p.titles(pane), titles);
    QCOMPARE(p.panes.GetShownPane(), pane);
    // Only the last emission is checked, so the signal may come more than once during an open as
    // long as it ends on the right pane.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().at(0).toInt(), pane);
    for (int other = 0; other < CFilterPanes::PaneCount; ++other)
        if (other != pane)
            QVERIFY2(!p.panes.IsFilled(other), qPrintable(QString::number(other)));
    // The same archive again: shown again, nothing added twice.
    p.panes.ShowFilterView(255);
    QCOMPARE(p.pages.OpenArchivio(1, type, p.idOf(type)), type);
    // A second fill would append to the first; the safety pane, for instance, would then list six
    // titles instead of three.
    QCOMPARE(p.titles(pane), titles);
    QCOMPARE(p.panes.GetShownPane(), pane);
}

void tst_FilterPanes::typeWithoutPaneHidesAll()
{
    PanesFixture p;
    p.pages.OpenArchivio(1, 0, p.idOf(0));
    QCOMPARE(p.panes.GetShownPane(), int(CFilterPanes::PaneElenco));
    // The spy is made after the first open, so what it records belongs to the switch to type 8.
    QSignalSpy shown(&p.panes, &CFilterPanes::shownPaneChanged);
    // The open itself is refused with -1, yet the pane of the previous archive must still
    // disappear. Leaving it up would offer filters for an archive that is not the one asked for.
    QCOMPARE(p.pages.OpenArchivio(1, 8, 1), -1);
    QCOMPARE(p.panes.GetShownPane(), -1);
    QCOMPARE(shown.last().at(0).toInt(), -1);
    // The loop starts after the price list pane, which the first open has rightly filled.
    for (int pane = CFilterPanes::PaneCapitolati; pane < CFilterPanes::PaneCount; ++pane)
        QVERIFY(!p.panes.IsFilled(pane));
}

void tst_FilterPanes::aggregationFiltersTheGrid()
{
    PanesFixture p;
    p.pages.OpenArchivio(1, 0, p.idOf(0));
    // Taken before anything is ticked, as the reference for both the reduced grid and the full one
    // at the end.
    const QStringList all = p.codes();
    CAggregazioniFilter &item = p.panes.GetElencoAggregazioni();
    QCOMPARE(p.children(CFilterPanes::PaneElenco, item.GetRootItem()),
             (QStringList{"(nessuno)", "AG01 - Opere strutturali", "AG02 - Finiture interne", "AG03 - Impianti",
                          "AG04 - Efficienza energetica"}));
    QCOMPARE(p.pane(CFilterPanes::PaneElenco).GetComboBoxStrings(item.GetRootItem()),
             (QStringList{"Unione", "Intersezione"}));
    // A null result means that the criteria takes no part in the selection. The item is filled and
    // bound here, but with nothing ticked it must not be handed to the database pages.
    QVERIFY(!p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterAggregazioni));

    // A click on "Impianti" reloads the grid with the plant articles only.
    VFilterViewModel &pane = p.pane(CFilterPanes::PaneElenco);
    // The test gives no reload of its own: the click has to travel from the view model through the
    // item and the site to the grid. The same call toggles the box, so repeating it takes the tick
    // away.
    pane.ClickButton(p.node(CFilterPanes::PaneElenco, item.GetRootItem(), "AG03 - Impianti"));
    const QStringList impianti = p.codes();
    QVERIFY(impianti.contains("B.01.001") && impianti.contains("B.02.003"));
    QVERIFY(!impianti.contains("A.02.005"));
    QVERIFY(impianti.size() < all.size());
    QVERIFY(p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterAggregazioni));
    // Unticked again: every article is back.
    pane.ClickButton(p.node(CFilterPanes::PaneElenco, item.GetRootItem(), "AG03 - Impianti"));
    // Compares the complete list, so the articles must return in their first order too, not just
    // in the same number.
    QCOMPARE(p.codes(), all);
    QVERIFY(!p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterAggregazioni));
}

void tst_FilterPanes::intersectionKeepsTheNullEntryOff()
{
    PanesFixture p;
    p.pages.OpenArchivio(1, 0, p.idOf(0));
    CAggregazioniFilter &item = p.panes.GetElencoAggregazioni();
    VFilterViewModel &pane = p.pane(CFilterPanes::PaneElenco);
    // The null entry is the "(nessuno)" line. Its tick is kept in the filter data under key 0, so
    // the test follows the check box and Get(0) side by side; a change to one without the other
    // would show a state that is not the one applied.
    const VFilterNode nulla = item.GetNullNode();
    QVERIFY(nulla);
    pane.ClickButton(nulla);
    QCOMPARE(pane.GetCheck(nulla), 1);
    QVERIFY(item.GetFilterData()->Get(0));

    // The change of mode has to clear a tick that is already there, both in the tree and in the
    // data. Clearing just the box would leave key 0 silently active in the intersection.
    p.choose(CFilterPanes::PaneElenco, item.GetRootItem(), CAggregazioniFilterData::Intersezione);
    QCOMPARE(item.GetFilterData()->GetMode(), int(CAggregazioniFilterData::Intersezione));
    QCOMPARE(pane.GetCheck(nulla), 0);
    QVERIFY(!item.GetFilterData()->Get(0));
    // While in intersection the null entry cannot be ticked.
    pane.ClickButton(nulla);
    QCOMPARE(pane.GetCheck(nulla), 0);
    QVERIFY(!item.GetFilterData()->Get(0));
    // Other entries can.
    const VFilterNode strutturali = p.node(CFilterPanes::PaneElenco, item.GetRootItem(), "AG01 - Opere strutturali");
    pane.ClickButton(strutturali);
    QCOMPARE(pane.GetCheck(strutturali), 1);

    p.choose(CFilterPanes::PaneElenco, item.GetRootItem(), CAggregazioniFilterData::Unione);
    // Going back to union does not bring the old tick back. A click toggles, so ending at 1 shows
    // that the box was still off before it; had the tick been restored, this click would have
    // removed it.
    pane.ClickButton(nulla);
    QCOMPARE(pane.GetCheck(nulla), 1);
    QVERIFY(item.GetFilterData()->Get(0));
}

void tst_FilterPanes::secondPriceListRebindsTheDatabaseItems()
{
    PanesFixture p;
    p.pages.OpenArchivio(1, 0, p.idOf(0));
    CFilterPanes &panes = p.panes;
    // A typed code does not depend on a particular price list, while the aggregation tick and the
    // mode set below do. Setting all three lets the second open show which are kept and which are
    // dropped.
    panes.GetElencoCodice().CommitText(QStringLiteral("B.0"));
    CAggregazioniFilter &aggregazioni = panes.GetElencoAggregazioni();
    p.pane(CFilterPanes::PaneElenco).ClickButton(p.node(CFilterPanes::PaneElenco, aggregazioni.GetRootItem(), "AG03 - Impianti"));
    // Intersection is chosen on purpose: union is what the item returns to, so without this change
    // the reset of the mode could not be seen.
    p.choose(CFilterPanes::PaneElenco, aggregazioni.GetRootItem(), CAggregazioniFilterData::Intersezione);
    QVERIFY(p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterAggregazioni));

    // The other bank's price list.
    const long other = p.f.banks.demo().IdElenco(2);
    QCOMPARE(p.pages.OpenArchivio(2, 0, other), 0);
    VElenco *elenco = p.pages.GetArticoliBD().GetGrid().GetElenco();
    QVERIFY(elenco);
    QCOMPARE(elenco->GetId(), other);
    // The typed code stays; the aggregations are the new list's, nothing
    // ticked, in union again.
    const auto *codice = dynamic_cast<const VFilterTextData *>(p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterCodice));
    // The dynamic_cast gives null both when no code filter is applied and when it is of another
    // class, so this one check covers the two cases.
    QVERIFY(codice);
    QVERIFY(!p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterAggregazioni));
    // QCOMPARE wants both sides of the same type, hence the casts to the base class. The pointers
    // themselves are compared: a table with equal contents that belongs to the first list would
    // not do.
    QCOMPARE(aggregazioni.GetRecordset(), static_cast<VdbRecordset *>(elenco->GetAggregazioniTable()));
    QCOMPARE(aggregazioni.GetArchivio(), static_cast<VArchivi *>(elenco));
    QCOMPARE(aggregazioni.GetFilterData()->GetMode(), int(CAggregazioniFilterData::Unione));
    // Entry 0 is "Unione". The combo box is checked apart from the data because the two could
    // disagree after a rebind.
    QCOMPARE(p.pane(CFilterPanes::PaneElenco).GetComboBoxSelected(aggregazioni.GetRootItem()), 0);
    QCOMPARE(panes.GetElencoCapitoli().GetRecordset(), static_cast<VdbRecordset *>(elenco->GetCapitoliTable()));
    // The standard chapters are bound through the database instead of a table, since their
    // recordset is not kept open between operations.
    QCOMPARE(panes.GetElencoCapitoliStandard().GetDatabase(), elenco->GetDatabase());
    // The code filter "B.0" must still act on the new list. A code such as "B.01.001" passes by
    // its first letter and a bare "A" passes for having no dot, but "A.02.005" would fail.
    for (const QString &code : p.codes())
        QVERIFY2(code.startsWith(QLatin1String("B")) || !code.contains(QLatin1Char('.')), qPrintable(code));
}

void tst_FilterPanes::standardChaptersOpenWithTheFirstOpenFlagOnce()
{
    PanesFixture p;
    CCapitoliStandardFilter &item = p.panes.GetElencoCapitoliStandard();
    // The flag starts at 1 and the first open uses it up. It is read before and after the open,
    // because a value of 0 afterwards proves nothing unless it was set to begin with.
    QCOMPARE(item.IsFirstOpen(), 1);
    p.pages.OpenArchivio(1, 0, p.idOf(0));
    QCOMPARE(item.IsFirstOpen(), 0);
    const QStringList top = p.children(CFilterPanes::PaneElenco, item.GetRootItem());
    // More than two entries means the null entry, "1 - Opere edili" and at least one further
    // chapter, so a list cut off after the first chapter is noticed.
    QVERIFY(top.size() > 2);
    QCOMPARE(top.first(), QStringLiteral("(nessuno)"));
    QCOMPARE(top.at(1), QStringLiteral("1 - Opere edili"));
    // The table is open only for the length of each operation.
    QVERIFY(!item.GetRecordset());
    // Shown but not ticked: not applied.
    QVERIFY(!item.IsApplied());
    QCOMPARE(item.ItemExtraText(item.GetRootItem()), QString());
}

void tst_FilterPanes::closingThePriceListReleasesItsTables()
{
    // The pane outlives the price list (OK, cancel, refresh): its database
    // items must not keep the closed list's tables.
    PanesFixture p;
    p.pages.OpenArchivio(1, 0, p.idOf(0));
    CFilterPanes &panes = p.panes;
    // The code filter serves as the control: it is not bound to the price list, so it must survive
    // the close that removes the aggregation filter.
    panes.GetElencoCodice().CommitText(QStringLiteral("B.0"));
    VFilterViewModel &pane = p.pane(CFilterPanes::PaneElenco);
    pane.ClickButton(p.node(CFilterPanes::PaneElenco, panes.GetElencoAggregazioni().GetRootItem(), "AG03 - Impianti"));
    p.pages.CloseArchivi();
    QVERIFY(!panes.GetElencoCapitoli().GetRecordset());
    QVERIFY(!panes.GetElencoAggregazioni().GetRecordset());
    QVERIFY(!panes.GetElencoAggregazioni().GetArchivio());
    QVERIFY(!panes.GetElencoCapitoliStandard().GetDatabase());
    // The three items have different classes, so they are cast to VFilterItem to share one list.
    // Their root nodes stay in the pane; it is the children read from the closed list that must be
    // gone.
    for (VFilterItem *item : {static_cast<VFilterItem *>(&panes.GetElencoCapitoli()),
                              static_cast<VFilterItem *>(&panes.GetElencoCapitoliStandard()),
                              static_cast<VFilterItem *>(&panes.GetElencoAggregazioni())})
        QCOMPARE(pane.GetChildItem(item->GetRootItem()), VFilterNode(0));
    // The tick set before the close referred to an entry of the closed list, so it must not go on
    // filtering whatever is opened next.
    QVERIFY(!p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterAggregazioni));
    QVERIFY(p.f.site.GetAppliedFilter(Site::FamilyElenco, Site::FilterCodice));
    // Opened again: bound and listed again.
    p.pages.OpenArchivio(1, 0, p.idOf(0));
    // Five children are the null entry plus AG01 to AG04. Ten would mean that the old entries were
    // kept and the new ones added after them.
    QCOMPARE(p.children(CFilterPanes::PaneElenco, panes.GetElencoAggregazioni().GetRootItem()).size(), 5);
    QVERIFY(panes.GetElencoCapitoli().GetRecordset());
}

// An entry is the display order plus one, because the empty entry comes first. Entry 1 is order 0,
// type 17; entry 6 is order 5, type 4; the last entry is order 25, type 15. The tooltip names the
// criteria and not the chosen type, so it is the same text for each of them.
void tst_FilterPanes::phaseType_data()
{
    QTest::addColumn<int>("entry");   // chosen in the drop-down list
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("type");    // the chosen phase type
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("empty entry") << 0 << false << -1 << "";
    QTest::newRow("group phases") << 1 << true << 17 << "Tipo: Tipologia";
    QTest::newRow("risks") << 6 << true << 4 << "Tipo: Tipologia";
    QTest::newRow("last type") << VSicurezzaFasiTable::GetTypeCount() << true << 15 << "Tipo: Tipologia";
}

void tst_FilterPanes::phaseType()
{
    QFETCH(int, entry);
    QFETCH(bool, applied);
    QFETCH(int, type);
    QFETCH(QString, tooltip);
    PanesFixture p;
    p.pages.OpenArchivio(1, 5, p.idOf(5));
    CSicurezzaTipologiaFilterTree &item = p.panes.GetSicurezzaTipo();
    VFilterViewModel &pane = p.pane(CFilterPanes::PaneSicurezza);
    // The empty entry, then every type in display order.
    const QStringList entries = pane.GetComboBoxStrings(item.GetRootItem());
    QCOMPARE(entries.size(), VSicurezzaFasiTable::GetTypeCount() + 1);
    // GetTipi runs parallel to the combo box entries: the type at a position belongs to the text
    // at that position. The -1 at the front pairs with the empty entry, and losing it would shift
    // each choice by one type.
    QCOMPARE(item.GetTipi().size(), entries.size());
    QCOMPARE(item.GetTipi().first(), -1);
    for (int order = 0; order < VSicurezzaFasiTable::GetTypeCount(); ++order)
        QCOMPARE(entries.at(order + 1), VSicurezzaFasiTable::GetName(VSicurezzaFasiTable::s_nFasiTypeFromOrder[order]));

    p.choose(CFilterPanes::PaneSicurezza, item.GetRootItem(), entry);
    // Choosing an entry also works the check box: a real type ticks it, the empty entry leaves it
    // off. Data, box and site have to agree, so each is checked.
    QCOMPARE(bool(item.GetFilterData()->m_bApplied), applied);
    QCOMPARE(item.GetFilterData()->m_nTipo, type);
    QCOMPARE(pane.GetCheck(item.GetRootItem()), applied ? 1 : 0);
    QCOMPARE(p.f.site.GetAppliedFilter(Site::FamilySicurezza, Site::FilterTipo) != nullptr, applied);
    QString text;
    item.GetTooltip(text);
    QCOMPARE(text, tooltip);
    // The safety page shows only the phases of that type (with those above).
    CPageTreeModel &tree = *p.pages.GetSicurezzaBD().GetModel();
    const bool hasRisk = pages::findItem(tree, QStringLiteral("R03 Seppellimento e sprofondamento")) != 0;
    const bool hasMeasure = pages::findItem(tree, QStringLiteral("M02 Armatura delle pareti dello scavo")) != 0;
    // Without a filter both nodes are there. Type 4 keeps the risk R03 and drops the measure M02,
    // type 17 keeps both, and type 15 keeps neither.
    QCOMPARE(hasRisk, !applied || type == 4 || type == 17);
    QCOMPARE(hasMeasure, !applied || type == 17);

    // The check box off: not applied, the type kept; on again without a
    // type: "not assigned".
    pane.ClickButton(item.GetRootItem());
    // The click flips the state left by the choice. For the empty entry this gives the one
    // combination that the list cannot produce: applied, with type -1.
    QCOMPARE(bool(item.GetFilterData()->m_bApplied), !applied);
    QCOMPARE(item.GetFilterData()->m_nTipo, type);
    if (!applied) {
        // Emptied first, so that the text compared can only come from this second call.
        text.clear();
        item.GetTooltip(text);
        QCOMPARE(text, QStringLiteral("Tipo: Non assegnato"));
    }
}

VTEST_CLASS(tst_FilterPanes)
#include "tst_FilterPanes.moc"
