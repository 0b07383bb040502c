// The assign-data road of each family through the pages as the dialog holds
// them: the dialog opens a demo archive by its type, an item is dragged from
// the database page onto the selected element, and the element's
// assignment text (what OK writes into the result file) names that item.
#include "vtest.h"
#include "VArchiviBancheDati.h"
#include "PagesFixture.h"

#include "CAssignDataPages.h"
#include "CPagesRecords.h"

#include "VGridDataObject.h"

#include <QtTest>

namespace {

using pages::Fixture;

QStringList topItems(CPageTreeModel &model)
{
    QStringList out;
    for (int item = model.GetChildItem(0); item; item = model.GetNextSiblingItem(item))
        out << model.GetItemText(item);
    return out;
}

// Drags a tree item of a database page and drops it on its assigned page.
bool dragTreeItem(CTreeBDPage &bd, CTreeSelsPage &sels, const QString &text)
{
    const std::unique_ptr<VDataObject> data = pages::dragged(bd, text);
    if (!data)
        return false;
    sels.OnDrop(*data, CTreeSelsPage::DragEnterEffect(false));
    return true;
}

// Copies a price-list row and drops it below the rows of the selected grid.
bool dragArticolo(CArticoliGrid &from, CSelectedArtsGrid &to, const QString &code)
{
    from.RowExpandAll(0);
    for (int row = 1; row <= from.RowGetCount(); ++row) {
        if (from.CellGetText(row, from.ColFind(CArticoliGrid::ColCodice)) != code)
            continue;
        from.SetSelection({{row, row}});
        VGridDataObject data;
        from.RowCopy(data);
        if (!to.RowHasData(data))
            return false;
        data.SetTargetRow(to.RowGetCount() + 1);
        data.SetDropEffect(VGridDataObject::effectCopy);
        to.RowDataLoad(data);
        return true;
    }
    return false;
}

} // namespace

class tst_AssignDataPages : public QObject {
    Q_OBJECT
private slots:
    void dragOntoElement_data();
    void dragOntoElement();
    void typesWithoutPage();
    void banksNamedAlikeEverywhere_data();
    void banksNamedAlikeEverywhere();
};

// A reference data bank has one name: the pages' details and the archive
// library's windows (the summaries' database list, the import's
// destinations) call it the same.
void tst_AssignDataPages::banksNamedAlikeEverywhere_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "Banca dati Varnel Corp";
    QTest::newRow("2") << 2 << "Banca dati Utente";
}

void tst_AssignDataPages::banksNamedAlikeEverywhere()
{
    QFETCH(int, bank);
    QFETCH(QString, name);
    Fixture f;
    QCOMPARE(f.site.GetBancaDatiName(quint8(bank)), name);
    QCOMPARE(VArchiviBancaDatiName(static_cast<unsigned char>(bank - 1)), name);
}

void tst_AssignDataPages::dragOntoElement_data()
{
    QTest::addColumn<int>("archiveType");
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("top");   // top items of the database page
    QTest::addColumn<QString>("dragged");   // code or item text
    QTest::addColumn<QString>("assigned");  // the element's text of the family, %1 the item's key

    QTest::newRow("price list") << 0 << int(CAssignDataSite::FamilyElenco) << QStringList{"A", "B", "C"}
                                << "A.02.005" << QStringLiteral("[1!A!1!§1|%1| | | | | |* #.##0,00");
    QTest::newRow("specification") << 4 << int(CAssignDataSite::FamilyCapitolati)
                                   << QStringList{"Art. 1 Qualità e provenienza dei materiali",
                                                  "Art. 2 Modalità di esecuzione delle opere", "Art. 3 Impianti"}
                                   << "1.2 Laterizi" << QStringLiteral("[1!C!1!§1|%1");
    QTest::newRow("safety") << 5 << int(CAssignDataSite::FamilySicurezza)
                            << QStringList{"G01 Allestimento del cantiere", "G02 Strutture"} << "R02 Caduta dall'alto"
                            << QStringLiteral("[1!S!1!§1|%1");
    QTest::newRow("maintenance") << 7 << int(CAssignDataSite::FamilyManutenzione)
                                 << QStringList{"01 Strutture portanti", "02 Chiusure", "03 Impianti di sicurezza"}
                                 << "03.01 Estintori portatili" << QStringLiteral("[1!M!1!§1|%1");
}

void tst_AssignDataPages::dragOntoElement()
{
    QFETCH(int, archiveType);
    QFETCH(int, family);
    QFETCH(QStringList, top);
    QFETCH(QString, dragged);
    QFETCH(QString, assigned);
    Fixture f;
    f.site.SelectElement(0);
    CAssignDataPages pages(&f.site);
    pages.UpdateSelection();
    const long id = archiveType == 0 ? f.banks.demo().IdElenco(1)
                    : archiveType == 4 ? f.banks.demo().IdCapitolati(1)
                    : archiveType == 5 ? f.banks.demo().IdSicurezza()
                                       : f.banks.demo().IdManutenzione();
    QCOMPARE(pages.OpenArchivio(1, archiveType, id), family);
    QCOMPARE(f.site.filterViewsFilled, QList<int>{family});
    CQrzElemInfo &elem = f.site.elementi[0];
    QString key;
    switch (family) {
    case CAssignDataSite::FamilyElenco: {
        CArticoliBDPage &bd = pages.GetArticoliBD();
        CArticoliGrid &grid = bd.GetGrid();
        QStringList shown;
        for (int row = 1; row <= grid.RowGetCount(); ++row)
            shown << grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColCodice));
        QCOMPARE(shown, top);
        // The chosen price table goes with the dragged row.
        bd.SelectPrezzi(3);
        QVERIFY(dragArticolo(grid, pages.GetArticoliSels().GetGrid(), dragged));
        QCOMPARE(elem.artInfos.size(), 1);
        QCOMPARE(elem.artInfos.at(0).codice, dragged);
        QCOMPARE(elem.artInfos.at(0).prezzoTable, qint32(bd.GetIdPrezzi()));
        QCOMPARE(elem.artInfos.at(0).prezzo, 9.0);
        QCOMPARE(pages.GetArticoliSels().GetGrid().RowGetCount(), 1);
        key = QStringLiteral("%1|%2").arg(f.banks.demo().IdArticoloDieci()).arg(bd.GetIdPrezzi());
        assigned = assigned.arg(key);
        QCOMPARE(elem.GetArtInfosString(), assigned);
        break;
    }
    case CAssignDataSite::FamilyCapitolati:
        QCOMPARE(topItems(*pages.GetCapitolatiBD().GetModel()), top);
        QVERIFY(dragTreeItem(pages.GetCapitolatiBD(), pages.GetCapitolatiSels(), dragged));
        QCOMPARE(elem.capInfos.size(), 1);
        QCOMPARE(elem.capInfos.at(0).itemText, dragged);
        QCOMPARE(pages.GetCapitolatiSels().GetModel()->GetCount(), 1);
        assigned = assigned.arg(elem.capInfos.at(0).codeInternal);
        QCOMPARE(elem.capInfos.at(0).codeInternal, f.banks.demo().CodiciCapitolati(1).at(2));
        QCOMPARE(elem.GetCapInfosString(), assigned);
        break;
    case CAssignDataSite::FamilySicurezza:
        QCOMPARE(topItems(*pages.GetSicurezzaBD().GetModel()), top);
        QVERIFY(dragTreeItem(pages.GetSicurezzaBD(), pages.GetSicurezzaSels(), dragged));
        QCOMPARE(elem.sicInfos.size(), 1);
        QCOMPARE(elem.sicInfos.at(0).itemText, dragged);
        QCOMPARE(pages.GetSicurezzaSels().GetModel()->GetCount(), 1);
        assigned = assigned.arg(elem.sicInfos.at(0).codeInternal);
        QCOMPARE(elem.GetSicInfosString(), assigned);
        break;
    case CAssignDataSite::FamilyManutenzione:
        QCOMPARE(topItems(*pages.GetManutenzioneBD().GetModel()), top);
        QVERIFY(dragTreeItem(pages.GetManutenzioneBD(), pages.GetManutenzioneSels(), dragged));
        QCOMPARE(elem.manInfos.size(), 1);
        QCOMPARE(elem.manInfos.at(0).itemText, dragged);
        QCOMPARE(pages.GetManutenzioneSels().GetModel()->GetCount(), 1);
        assigned = assigned.arg(elem.manInfos.at(0).codeInternal);
        QCOMPARE(elem.manInfos.at(0).codeInternal, f.banks.demo().CodiciManutenzione().at(15));
        QCOMPARE(elem.GetManInfosString(), assigned);
        break;
    }
    // The whole text OK writes holds the family's part.
    QVERIFY(elem.GetInfosString().contains(assigned));
    // Another element is left alone.
    QVERIFY(f.site.elementi[1].artInfos.isEmpty() && f.site.elementi[1].capInfos.isEmpty()
            && f.site.elementi[1].sicInfos.isEmpty() && f.site.elementi[1].manInfos.isEmpty());
}

void tst_AssignDataPages::typesWithoutPage()
{
    // Archive types that no page shows hide every filter pane.
    Fixture f;
    CAssignDataPages pages(&f.site);
    QCOMPARE(pages.OpenArchivio(1, 3, 1), -1);
    QCOMPARE(f.site.filterViewShown, 255);
    QVERIFY(f.site.filterViewsFilled.isEmpty());
}

VTEST_CLASS(tst_AssignDataPages)
#include "tst_AssignDataPages.moc"
