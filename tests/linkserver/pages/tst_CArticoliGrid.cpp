// The price-list database page: a demo price list with its price tables,
// its row filter over the filter items, the details of an article, going
// to an article, and the records of copied rows.
#include "vtest.h"
#include "PagesFixture.h"

#include "CAggregazioniFilterData.h"
#include "CArticoliBDPage.h"
#include "CPagesRecords.h"

#include "VElenco.h"
#include "VFilterNumberRangeData.h"
#include "VFilterTextData.h"
#include "VFilterTreeData.h"
#include "VGridDataObject.h"
#include "VArchive.h"

#include <QtTest>

namespace {

using pages::Fixture;

// The codes of every row, all chapters expanded.
QStringList codes(CArticoliGrid &grid)
{
    // The expansion outlasts the call. Tests therefore also call codes() just to open the tree,
    // and drop the list it returns.
    grid.RowExpandAll(0);
    QStringList out;
    for (int row = 1; row <= grid.RowGetCount(); ++row)
        out << grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColCodice));
    return out;
}

int rowOf(CArticoliGrid &grid, const QString &code)
{
    // Looks only at the rows the grid has at this moment, so an article under a collapsed chapter
    // is not found. Rows count from 1, which leaves 0 free to mean "no such row".
    for (int row = 1; row <= grid.RowGetCount(); ++row)
        if (grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColCodice)) == code)
            return row;
    return 0;
}

} // namespace

// Runs the grid against the fixture's site, which supplies the filters and records what the grid
// reports back. The fixture is declared before the grid or page in each test, so it is destroyed
// after them and the site pointer they hold stays valid throughout.
class tst_CArticoliGrid : public QObject {
    Q_OBJECT
private slots:
    void openShowsTreeAndPrices();
    void priceTables();
    void reopen();
    void notAPriceList();
    void rowFilter_data();
    void rowFilter();
    void aggregations_data();
    void aggregations();
    void priceFilterWithoutPriceTable();
    void details();
    void selectArticolo();
    void copyRows();
};

// Follows one opening from the page down to the cells: the price choices, then the collapsed tree,
// then the texts of an article and of a chapter.
void tst_CArticoliGrid::openShowsTreeAndPrices()
{
    Fixture f;
    CArticoliBDPage page(&f.site);
    // The spy has to be connected before OpenArchivio, since the signal is sent during that call.
    QSignalSpy changed(&page, &CArticoliBDPage::prezziChanged);
    page.OpenArchivio(1, f.banks.demo().IdElenco(1));
    CArticoliGrid &grid = page.GetGrid();
    QVERIFY(grid.GetElenco());
    QCOMPARE(changed.size(), 1);
    // The archive's own prices first, then its price tables in their order.
    QStringList names;
    for (const auto &p : page.GetPrezzi())
        names << p.nome;
    QCOMPARE(names, (QStringList{"Prezzi 2024", "Prezzi 2023", "Prezzi comprensivi di manodopera", "Prezzi ribassati del 10%"}));
    QCOMPARE(page.GetCurSel(), 0);
    // Id 0 marks the archive's own prices, which have no price table of their own.
    QCOMPARE(page.GetPrezzi().at(0).id, 0L);
    QCOMPARE(f.site.filterViewsFilled, QList<int>{0});
    // The top chapters, collapsed.
    QCOMPARE(grid.RowGetCount(), 3);
    QCOMPARE(grid.CellGetText(1, grid.ColFind(CArticoliGrid::ColCodice)), QStringLiteral("A"));
    const QStringList all = codes(grid);
    // 44 rows in the whole tree, against 3 while collapsed. The call also expands the chapters,
    // without which rowOf below would not find A.02.005.
    QCOMPARE(all.size(), 13 + 31);
    const int row = rowOf(grid, QStringLiteral("A.02.005"));
    QVERIFY(row);
    QCOMPARE(grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColPrezzo)), QStringLiteral("€ 10,00"));
    QCOMPARE(grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColUnita)), QStringLiteral("h"));
    QVERIFY(grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColDescrizione)).startsWith(QStringLiteral("Nolo di betoniera")));
    // A chapter has no price.
    QCOMPARE(grid.CellGetText(rowOf(grid, QStringLiteral("A.02")), grid.ColFind(CArticoliGrid::ColPrezzo)), QString());
    // Read-only: the assign-data dialog only picks.
    QVERIFY(!grid.CellCanEdit(row, grid.ColFind(CArticoliGrid::ColCodice)));
}

void tst_CArticoliGrid::priceTables()
{
    Fixture f;
    CArticoliBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdElenco(1));
    CArticoliGrid &grid = page.GetGrid();
    // "Prezzi ribassati del 10%": 0.9 of the archive's own price.
    page.SelectPrezzi(3);
    QCOMPARE(grid.GetIdPrezzi(), page.GetPrezzi().at(3).id);
    // SelectPrezzi takes a position in the list, while GetIdPrezzi gives the id found there. Page
    // and grid have to agree on that id, because dragged rows carry it.
    QCOMPARE(page.GetIdPrezzi(), page.GetPrezzi().at(3).id);
    // Nothing has expanded the tree yet, so this may be 0. In that case the next line opens all
    // chapters through codes() and looks again, which also lets the price check after it find the
    // row.
    const int row = rowOf(grid, QStringLiteral("A.02.005"));
    QVERIFY(row || (codes(grid), rowOf(grid, QStringLiteral("A.02.005"))));
    QCOMPARE(grid.CellGetText(rowOf(grid, QStringLiteral("A.02.005")), grid.ColFind(CArticoliGrid::ColPrezzo)),
             QStringLiteral("€ 9,00"));
    // Back to the archive's own prices: price table 0.
    page.SelectPrezzi(0);
    QCOMPARE(grid.GetIdPrezzi(), 0L);
    // Called only to expand the chapters, so that the row is found whatever state the change of
    // prices left the tree in.
    codes(grid);
    QCOMPARE(grid.CellGetText(rowOf(grid, QStringLiteral("A.02.005")), grid.ColFind(CArticoliGrid::ColPrezzo)),
             QStringLiteral("€ 10,00"));
    // An entry out of range changes nothing.
    page.SelectPrezzi(9);
    // The list has four entries, 0 to 3, so position 9 names none and the table chosen before
    // stays.
    QCOMPARE(grid.GetIdPrezzi(), 0L);
}

// Opening an archive that is already open must not load it again, or the user's expanded chapters
// would be lost. Data bank, archive id and price table together decide whether it is the same one.
void tst_CArticoliGrid::reopen()
{
    Fixture f;
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    const long id = f.banks.demo().IdElenco(1);
    // With -1 no price table is asked for and a fresh grid takes the archive's own prices. That is
    // why the later call with 0 counts as the same table.
    QCOMPARE(grid.OpenArchivio(1, id, -1), 1);
    VElenco *first = grid.GetElenco();
    grid.RowExpandAll(0);
    const int rows = grid.RowGetCount();
    // The same archive with the same price table: only the filter view.
    f.site.filterViewShown = -1;
    // The view was set to -1 just before, so the 0 checked below can only come from this second
    // call.
    QCOMPARE(grid.OpenArchivio(1, id, 0), 1);
    // The same pointer shows that the loaded list was kept, and the equal row count that its
    // chapters stayed expanded.
    QCOMPARE(grid.GetElenco(), first);
    QCOMPARE(f.site.filterViewShown, 0);
    QCOMPARE(grid.RowGetCount(), rows);
    // The same id in another data bank is another archive.
    QCOMPARE(grid.OpenArchivio(2, id, -1), 1);
    // A new list may be allocated at the address of the old one, so an equal pointer alone would
    // prove nothing; the data bank then decides.
    QVERIFY(grid.GetElenco() != first || grid.GetBancaDati() == 2);
    QCOMPARE(grid.GetBancaDati(), quint8(2));
}

void tst_CArticoliGrid::notAPriceList()
{
    Fixture f;
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    // A specification archive is opened and dropped again.
    QCOMPARE(grid.OpenArchivio(1, f.banks.demo().IdCapitolati(1), -1), 1);
    QVERIFY(!grid.GetElenco());
    QCOMPARE(grid.RowGetCount(), 0);
    // A data bank without database.
    QCOMPARE(grid.OpenArchivio(7, f.banks.demo().IdElenco(1), -1), 0);
}

void tst_CArticoliGrid::rowFilter_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    // A match comes with the chapters above it, and only with them.
    QTest::newRow("code") << int(CAssignDataSite::FilterCodice) << QStringLiteral("A.02.005")
                          << QStringList{"A", "A.02", "A.02.005"};
    // The word stands in the middle of "Nolo di betoniera a bicchiere", so the filter matches any
    // part of the text and not just its start.
    QTest::newRow("description") << int(CAssignDataSite::FilterDescrizione) << QStringLiteral("betoniera")
                                 << QStringList{"A", "A.02", "A.02.005"};
    QTest::newRow("unit") << int(CAssignDataSite::FilterUnitaMisura) << QStringLiteral("kg")
                          << QStringList{"A", "A.02", "A.02.003"};
    // A matching chapter shows all it holds.
    QTest::newRow("chapter by its text") << int(CAssignDataSite::FilterDescrizione) << QStringLiteral("Impianto elettrico")
                                         << QStringList{"B", "B.02", "B.02.001", "B.02.002", "B.02.003"};
    // Chapters are shown only on account of a match, so without one the grid is empty.
    QTest::newRow("nothing") << int(CAssignDataSite::FilterCodice) << QStringLiteral("ZZZ") << QStringList{};
}

void tst_CArticoliGrid::rowFilter()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    Fixture f;
    VFilterTextData criteria;
    criteria.SetText(text);
    criteria.SetApplied(1);
    // The filter is set before the archive is opened, so the first filling of the grid must
    // already respect it.
    f.site.SetFilter(CAssignDataSite::FamilyElenco, item, &criteria);
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    grid.OpenArchivio(1, f.banks.demo().IdElenco(1), -1);
    QCOMPARE(codes(grid), shown);
    // Without the filter every row is back.
    criteria.SetApplied(0);
    // The site was given the address of the criteria, so it sees the change without a second
    // SetFilter. The grid is not told of it, however, and has to be asked to filter again.
    grid.RowFilterUpdate();
    QCOMPARE(codes(grid).size(), 44);
}

void tst_CArticoliGrid::aggregations_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("names");
    // Ticks the entry for articles that belong to no aggregation.
    QTest::addColumn<bool>("none");
    QTest::addColumn<QStringList>("articles");

    const QStringList isolamenti{"C.03.001", "C.03.002"};
    QTest::newRow("one") << 0 << QStringList{"Efficienza energetica"} << false << isolamenti;
    // "Finiture interne" must not add articles of its own: only those that also belong to
    // "Efficienza energetica" remain, the same two as in the row above.
    QTest::newRow("intersection keeps the articles in both")
        << 1 << QStringList{"Finiture interne", "Efficienza energetica"} << false << isolamenti;
    // The six articles of "Impianti" and the two of "Efficienza energetica", each listed once and
    // in the order of the grid.
    QTest::newRow("union of two")
        << 0 << QStringList{"Impianti", "Efficienza energetica"} << false
        << QStringList{"B.01.001", "B.01.002", "B.01.003", "B.02.001", "B.02.002", "B.02.003", "C.03.001", "C.03.002"};
    QTest::newRow("without aggregation")
        << 0 << QStringList{} << true
        << QStringList{"A.01.001", "A.01.002", "A.01.003", "A.01.004", "C.01.001", "C.01.002"};
    // The null entry joins the union like any other: the six articles without aggregation plus the
    // two of "Efficienza energetica" make eight.
    QTest::newRow("without aggregation or energy")
        << 0 << QStringList{"Efficienza energetica"} << true
        << QStringList{"A.01.001", "A.01.002", "A.01.003", "A.01.004", "C.01.001", "C.01.002", "C.03.001", "C.03.002"};
}

void tst_CArticoliGrid::aggregations()
{
    QFETCH(int, mode);
    QFETCH(QStringList, names);
    QFETCH(bool, none);
    QFETCH(QStringList, articles);
    Fixture f;
    const long archivio = f.banks.demo().IdElenco(1);
    CAggregazioniFilterData criteria;
    criteria.SetMode(mode);
    if (none)
        criteria.Set(0);
    // The rows name the aggregations, and their ids are read from the open data bank, so the test
    // does not depend on the numbers the demo archive was given.
    for (const QString &name : names)
        criteria.Set(qint32(f.lookup(1, QStringLiteral("SELECT Id FROM ElencoAggregazioni WHERE IdArchivio=%1 AND Nome='%2'")
                                            .arg(archivio)
                                            .arg(name))
                                .toInt()));
    f.site.SetFilter(CAssignDataSite::FamilyElenco, CAssignDataSite::FilterAggregazioni, &criteria);
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    grid.OpenArchivio(1, archivio, -1);
    QStringList shown;
    // Matches bring their chapters along, but the expected lists hold articles only. Two dots tell
    // them apart: A.02 has one, A.02.005 has two.
    for (const QString &code : codes(grid))
        if (code.count(QLatin1Char('.')) == 2)
            shown << code;
    QCOMPARE(shown, articles);
}

void tst_CArticoliGrid::priceFilterWithoutPriceTable()
{
    Fixture f;
    VFilterNumberRangeData prezzo;
    prezzo.m_bApplied = 1;
    prezzo.m_bRange = 1;
    prezzo.m_dFrom = 300;
    // The lower bound counts only when it is not marked absent, so both this flag and the value
    // 300 are needed.
    prezzo.m_bFromAbsent = 0;
    f.site.SetFilter(CAssignDataSite::FamilyElenco, CAssignDataSite::FilterPrezzo, &prezzo);
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    const long archivio = f.banks.demo().IdElenco(1);
    grid.OpenArchivio(1, archivio, -1);
    // Three articles reach 300 and come with their chapters. Chapter A holds none, so it
    // disappears altogether.
    QCOMPARE(codes(grid), (QStringList{"B", "B.02", "B.02.003", "C", "C.01", "C.01.001", "C.01.002"}));
    // A price table that does not exist: no price, no row passes.
    grid.OpenArchivio(1, archivio, 9999);
    // The list is open but there is no table to read a price from. A missing price must fail the
    // range, not pass it, and the chapters go with their articles.
    QVERIFY(!grid.GetPrezziTable());
    grid.RowFilterUpdate();
    QCOMPARE(codes(grid), QStringList{});
}

void tst_CArticoliGrid::details()
{
    Fixture f;
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    grid.OpenArchivio(1, f.banks.demo().IdElenco(1), -1);
    // Expands the tree, since MoveFocus needs a row number and rowOf gives 0 for an article that
    // is still hidden.
    codes(grid);
    QVERIFY(grid.MoveFocus(rowOf(grid, QStringLiteral("A.02.005")), 0));
    QCOMPARE(f.site.detailsTitle, QStringLiteral("Dettagli Articolo:"));
    QCOMPARE(f.site.detailsBodies.size(), 1);
    // The chapter part joins the texts of the chapters above the article, outermost first, here
    // those of A and A.02. The price is the formatted text, as in the grid's cell.
    QCOMPARE(f.site.detailsBodies.at(0),
             QStringLiteral("<Bold>Capitolo:</Bold><LineBreak/><Italic>Opere edili<LineBreak/>Calcestruzzi, acciai e "
                            "casseforme</Italic><LineBreak/><Bold>Codice:</Bold><LineBreak/><Italic>A.02.005</Italic>"
                            "<LineBreak/><Bold>Descrizione:</Bold><LineBreak/><Italic>Nolo di betoniera a bicchiere, per "
                            "ora di effettivo impiego</Italic><LineBreak/><Bold>UM:</Bold><LineBreak/><Italic>h</Italic>"
                            "<LineBreak/><Bold>Prezzo:</Bold><LineBreak/><Italic>€ 10,00</Italic>"));
    // A chapter row shows its own data, without price.
    QVERIFY(grid.MoveFocus(rowOf(grid, QStringLiteral("A.02")), 0));
    QVERIFY(!f.site.detailsBodies.at(0).contains(QStringLiteral("Prezzo:")));
    // Texts from the database cannot become markup.
    QSqlQuery q(f.banks.app->GetBancaDatiDatabase(1)->Connection());
    QVERIFY(q.exec(QStringLiteral("UPDATE Elenco SET UnitaMisura='<Bold>x</Bold>' WHERE Codice='A.02.005'")));
    // Opening the same price list again would keep the loaded one, as reopen() checks, and the
    // changed unit would never be read. Another archive in between forces a fresh load.
    grid.OpenArchivio(1, f.banks.demo().IdCapitolati(1), -1); // closes the list
    grid.OpenArchivio(1, f.banks.demo().IdElenco(1), -1);
    codes(grid);
    QVERIFY(grid.MoveFocus(rowOf(grid, QStringLiteral("A.02.005")), 0));
    // The angle brackets of the stored unit are escaped, while the tags that the grid puts around
    // each value stay markup.
    QVERIFY(f.site.detailsBodies.at(0).contains(QStringLiteral("<Italic>&lt;Bold&gt;x&lt;/Bold&gt;</Italic>")));
}

void tst_CArticoliGrid::selectArticolo()
{
    Fixture f;
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    const long archivio = f.banks.demo().IdElenco(1);
    grid.OpenArchivio(1, archivio, -1);
    // Only the top chapters are there, so the article has no row yet and SelectArticolo has to
    // expand its way down to it.
    QCOMPARE(grid.RowGetCount(), 3);
    CQrzElemInfo::CQrzArtInfo art;
    art.bancaDati = 1;
    art.idArchivio = qint32(archivio);
    art.idArticolo = qint32(f.banks.demo().IdArticoloDieci());
    // Data bank, archive and article id are all that is filled in; the row is found without code
    // or text.
    QCOMPARE(grid.SelectArticolo(art), 1);
    // The chapters above it were expanded, the focus is on its row.
    QCOMPARE(grid.CellGetText(grid.GetFocusRow(), grid.ColFind(CArticoliGrid::ColCodice)), QStringLiteral("A.02.005"));
    // Another archive: nothing moves.
    const int focus = grid.GetFocusRow();
    // Any id other than that of the open archive will do. The grid does not switch archives by
    // itself, it returns 0 and keeps its focus.
    art.idArchivio = qint32(archivio + 1000);
    QCOMPARE(grid.SelectArticolo(art), 0);
    QCOMPARE(grid.GetFocusRow(), focus);
    // An article hidden by the filter cannot be gone to.
    VFilterTextData codice;
    codice.SetText(QStringLiteral("B.01"));
    codice.SetApplied(1);
    f.site.SetFilter(CAssignDataSite::FamilyElenco, CAssignDataSite::FilterCodice, &codice);
    grid.RowFilterUpdate();
    // The right archive id is put back, so that only the filter can be the reason for the 0 below:
    // A.02.005 does not match B.01.
    art.idArchivio = qint32(archivio);
    QCOMPARE(grid.SelectArticolo(art), 0);
}

void tst_CArticoliGrid::copyRows()
{
    Fixture f;
    CArticoliGrid grid;
    grid.SetSite(&f.site);
    const long archivio = f.banks.demo().IdElenco(1);
    grid.OpenArchivio(1, archivio, -1);
    codes(grid);
    const int chapter = rowOf(grid, QStringLiteral("A.02"));
    const int article = rowOf(grid, QStringLiteral("A.02.005"));
    // A chapter and an article are selected together, to show that a mixed selection copies its
    // articles only.
    grid.SetSelection({{chapter, chapter}, {article, article}});
    VGridDataObject data;
    grid.RowCopy(data);
    // The article records take the place of the grid's own rows and of text.
    QCOMPARE(data.Formats(), QStringList{grid.GetClipboardMime()});
    QCOMPARE(grid.GetClipboardMime(), QStringLiteral("application/x-varnelcorp-VGridDbLumoArticoli"));
    // Kept in a variable of its own because the archive is given its address and reads from it.
    QByteArray bytes = data.GetData(grid.GetClipboardMime());
    VArchive ar(&bytes, VArchive::load);
    const QList<CQrzElemInfo::CQrzArtInfo> read = CPagesRecords::ReadArticoli(ar);
    // The chapter wrote nothing.
    QCOMPARE(read.size(), 1);
    const CQrzElemInfo::CQrzArtInfo &a = read.at(0);
    QCOMPARE(int(a.bancaDati), 1);
    QCOMPARE(a.idArchivio, qint32(archivio));
    QCOMPARE(a.idArticolo, qint32(f.banks.demo().IdArticoloDieci()));
    // Table 0 stands for the archive's own prices; their name still travels with the record, the
    // same one the page lists first.
    QCOMPARE(a.prezzoTable, 0);
    QCOMPARE(a.tipologiaName, QStringLiteral("Prezzi 2024"));
    QCOMPARE(a.codice, QStringLiteral("A.02.005"));
    // The texts of the chapters above are put before the article's own, outermost first and parted
    // by CR LF, so the record can be understood without its archive.
    QCOMPARE(a.descrizione, QStringLiteral("Opere edili\r\nCalcestruzzi, acciai e casseforme\r\nNolo di betoniera a "
                                           "bicchiere, per ora di effettivo impiego"));
    QCOMPARE(a.unita, QStringLiteral("h"));
    QCOMPARE(a.prezzo, 10.0);
    // The price travels as the bare number 10.0 with its format beside it; the two together give
    // the "€ 10,00" of the grid.
    QCOMPARE(a.prezzoFormat, QStringLiteral("€ #.##0,00"));
    // Only chapters: the end marker alone.
    grid.SetSelection({{chapter, chapter}});
    VGridDataObject only;
    grid.RowCopy(only);
    // The format is offered even when no article was selected, so a reader finds a valid, empty
    // list of four zero bytes.
    QCOMPARE(only.GetData(grid.GetClipboardMime()), QByteArray(4, '\0'));
}

VTEST_CLASS(tst_CArticoliGrid)
#include "tst_CArticoliGrid.moc"
