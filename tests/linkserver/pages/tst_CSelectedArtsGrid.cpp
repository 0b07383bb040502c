// The selected-articles grid: rows of the selected element or type, the
// expressions evaluated over the element's parameters, edits, removal,
// drops and pastes of articles, the parameter menu and the details.
#include "vtest.h"

#include "CAssignDataSiteMemory.h"
#include "CPagesRecords.h"
#include "CSelectedArtsGrid.h"

#include "VArchive.h"
#include "VGridDataObject.h"
#include "VPromptScript.h"

#include <QtTest>

namespace {

using Art = CQrzElemInfo::CQrzArtInfo;

// Checks a CSelectedArtsGrid on an in-memory site with one element and its type. GridSetup builds
// both records and selects the element. Tests then write articles into the records, call
// UpdateRowsState() to bring the grid in line, and act through cells, selections or data objects.
// Results are read from both sides, the text of the cells and the records in the site, since the
// grid writes its edits and computed quantities back there. After a change of selection or a
// direct write to the records, the rows must be updated again before cells are read.
CQrzElemInfo::CQrzParamInfo gridParam(const QString &name, double value)
{
    CQrzElemInfo::CQrzParamInfo p;
    p.name = name;
    p.value = value;
    return p;
}

// Builds an article that displays fully without further setup. Its price of 10 keeps amounts easy
// to follow: a quantity of 3 gives 30. The quantity itself is not set here, so a test that needs
// one in the record sets it or lets the grid compute it.
Art gridRow(qint32 id, const QString &lunghezza = {}, const QString &formula = {})
{
    Art a;
    a.bancaDati = 1;
    a.idArchivio = 3;
    a.idArticolo = id;
    a.prezzoTable = 0;
    a.codice = QStringLiteral("C%1").arg(id);
    a.descrizione = QStringLiteral("Articolo %1").arg(id);
    a.unita = QStringLiteral("m");
    a.prezzo = 10;
    // The formats use a point for thousands and a comma for decimals, so 10 reads "€ 10,00".
    a.prezzoFormat = QStringLiteral("€ #.##0,00");
    a.qtaFormat = QStringLiteral("#.##0,00");
    a.tipologiaName = QStringLiteral("Prezzi");
    a.lunghezza = lunghezza;
    a.formula = formula;
    return a;
}

// One element E1 of type T1 with its parameters, a type T1, and a grid on them.
struct GridSetup {
    // The grid receives the site's address while the site is still empty. The records and the
    // selection follow in the body, so the rows appear only after UpdateRowsState().
    GridSetup()
        : grid(&site)
    {
        CQrzElemInfo e;
        e.elemKey = QStringLiteral("E1");
        e.name = QStringLiteral("Muro 1");
        e.typeKey = QStringLiteral("T1");
        e.family = QStringLiteral("Muro di base");
        // These values are the basis of the expected results below: "Area"*2 gives 25 and "Peso"/4
        // gives 20.
        e.params = {gridParam(QStringLiteral("Area"), 12.5), gridParam(QStringLiteral("Lunghezza"), 5), gridParam(QStringLiteral("Peso"), 80)};
        site.elementi = {e};
        // The type starts as a copy of the element, so it has the same family and parameters; only
        // key and name differ.
        CQrzElemInfo t = e;
        t.elemKey = QStringLiteral("T1");
        t.name = QStringLiteral("Muro 30 cm");
        site.tipi.insert(QStringLiteral("T1"), t);
        site.SelectElement(0);
    }
    CQrzElemInfo &elem() { return site.elementi[0]; }
    // Cells are addressed by column position, while the tests name columns by id, so each access
    // goes through this conversion.
    int col(int id) const { return grid.ColFind(id); }
    QString text(int row, int id) { return grid.CellGetText(row, col(id)); }
    // Writes to the element whatever is selected, so the rows show these articles only while the
    // element is the selection.
    void show(const QList<Art> &arts)
    {
        elem().artInfos = arts;
        grid.UpdateRowsState();
    }

    // The site must stay declared before the grid: members are constructed in this order and
    // destroyed in reverse, so the grid's pointer to the site is valid for the grid's whole life.
    CAssignDataSiteMemory site;
    CSelectedArtsGrid grid;
};

// Serializes articles the way a drag or a copy offers them: the records one after another, then an
// end mark. The flag picks the record kind, whole grid rows or plain articles, and must agree with
// the MIME type the bytes are stored under.
QByteArray gridStream(const QList<Art> &arts, bool grid)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    for (const Art &a : arts)
        grid ? CPagesRecords::WriteRiga(ar, a) : CPagesRecords::WriteArticolo(ar, a);
    CPagesRecords::WriteEnd(ar);
    // The archive is still open when the bytes are returned, so anything it has buffered must be
    // written out first.
    ar.Flush();
    return bytes;
}

} // namespace

class tst_CSelectedArtsGrid : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowSelection_data();
    void rowsFollowSelection();
    void staticCells();
    void displayedQuantity_data();
    void displayedQuantity();
    void editDimension();
    void editQuantity();
    void editRefused_data();
    void editRefused();
    void typeRows();
    void removeRows();
    void drop_data();
    void drop();
    void dropDamaged();
    void copyThenPaste();
    void parameterMenu();
    void details();
};

void tst_CSelectedArtsGrid::rowsFollowSelection_data()
{
    // 6 is the element, 5 the type, 0 nothing; another value is passed to SelectGroup().
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("amountShown");
    QTest::newRow("element") << 6 << 2 << true << true;
    QTest::newRow("type") << 5 << 1 << true << false;
    QTest::newRow("group") << 3 << 0 << false << false;
    QTest::newRow("nothing") << 0 << 0 << false << false;
}

void tst_CSelectedArtsGrid::rowsFollowSelection()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(bool, editable);
    QFETCH(bool, amountShown);
    GridSetup s;
    // Two articles here and one on the type, so the row count alone tells which list the grid is
    // showing: 2, 1 or 0.
    s.elem().artInfos = {gridRow(1), gridRow(2)};
    s.site.tipi[QStringLiteral("T1")].artInfos = {gridRow(3)};
    if (kind == 5)
        s.site.SelectTipo(QStringLiteral("T1"));
    else if (kind == 0)
        s.site.SelectNothing();
    else if (kind != 6)
        s.site.SelectGroup(kind);
    s.grid.UpdateRowsState();
    QCOMPARE(s.grid.RowGetCount(), rows);
    QCOMPARE(bool(s.grid.RowGetAttrib() & VGridCore::attrEdit), editable);
    QCOMPARE(!s.grid.ColGet(s.col(CSelectedArtsGrid::ColImporto)).IsHidden(), amountShown);
    // No append row: articles come by drop and paste.
    QVERIFY(!s.grid.HasAppendRow());
}

void tst_CSelectedArtsGrid::staticCells()
{
    GridSetup s;
    Art a = gridRow(1, QString(), QStringLiteral("3"));
    a.quantita = 3;
    // A dropped article carries its chapters' lines before its own text.
    Art dropped = gridRow(2);
    dropped.descrizione = QStringLiteral("Opere edili\r\nMurature\r\nArticolo 2");
    s.show({a, dropped});
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColCodice), QStringLiteral("C1"));
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColDescrizione), QStringLiteral("Articolo 1"));
    QCOMPARE(s.text(2, CSelectedArtsGrid::ColDescrizione), QStringLiteral("Articolo 2"));
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColUM), QStringLiteral("m"));
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColPrezzo), QStringLiteral("€ 10,00"));
    // Price 10 times quantity 3.
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColImporto), QStringLiteral("€ 30,00"));
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColTipologia), QStringLiteral("Prezzi"));
    // The column title carries the total. The second article has no quantity and adds nothing, so
    // the total equals the first row's amount.
    QCOMPARE(s.grid.ColGet(s.col(CSelectedArtsGrid::ColImporto)).title, QStringLiteral("Importo: €30,00"));
    // Fields that come from the price list are read only, while the dimensions belong to the
    // assignment and can be edited.
    QVERIFY(!s.grid.CellCanEdit(1, s.col(CSelectedArtsGrid::ColCodice)));
    QVERIFY(s.grid.CellCanEdit(1, s.col(CSelectedArtsGrid::ColLunghezza)));
}

void tst_CSelectedArtsGrid::displayedQuantity_data()
{
    QTest::addColumn<QString>("lunghezza");
    QTest::addColumn<QString>("altezza");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("shown");
    // QCOMPARE allows a tiny relative difference between doubles, so a product such as 5 * 0.3
    // need not be exactly 1.5.
    QTest::addColumn<double>("quantita");

    // Area is 12.5, so the result is 25.
    QTest::newRow("formula over a parameter") << QString() << QString() << "\"Area\"*2" << "25,00" << 25.0;
    QTest::newRow("formula with a decimal comma") << QString() << QString() << "2,5" << "2,50" << 2.5;
    // The quantity of a row with dimensions is their product.
    QTest::newRow("dimensions") << "\"Lunghezza\"" << "0,3" << QString() << "1,50" << 1.5;
    // An expression that cannot be evaluated shows as zero, unlike the next row, where nothing is
    // written and the cell stays blank.
    QTest::newRow("a parameter the element lacks") << QString() << QString() << "\"Manca\"" << "0,00" << 0.0;
    QTest::newRow("nothing written") << QString() << QString() << QString() << QString() << 0.0;
}

void tst_CSelectedArtsGrid::displayedQuantity()
{
    QFETCH(QString, lunghezza);
    QFETCH(QString, altezza);
    QFETCH(QString, formula);
    QFETCH(QString, shown);
    QFETCH(double, quantita);
    GridSetup s;
    // The record gets no quantity here, so the value checked at the end can only have been
    // computed and stored by the grid.
    Art a = gridRow(1, lunghezza, formula);
    a.altezza = altezza;
    s.show({a});
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColQuantita), shown);
    // What is shown is what the record holds.
    QCOMPARE(s.elem().artInfos.at(0).quantita, quantita);
}

void tst_CSelectedArtsGrid::editDimension()
{
    // A length on a row whose formula is set: the quantity is the product
    // of the dimensions, and the formula becomes that number.
    GridSetup s;
    Art a = gridRow(1, QString(), QStringLiteral("3"));
    // The equal parts multiply the product as well: 2 * 5 * 100.5 = 1005.
    a.partiUguali = QStringLiteral("2");
    // Three decimals and a result above a thousand make the displayed text and the stored formula
    // differ in their separators.
    a.qtaFormat = QStringLiteral("#.##0,000");
    s.show({a});
    QVERIFY(s.grid.CellSetEdit(1, s.col(CSelectedArtsGrid::ColLunghezza), QStringLiteral("\"Lunghezza\"*100,5")));
    const Art &stored = s.elem().artInfos.at(0);
    QCOMPARE(stored.lunghezza, QStringLiteral("\"Lunghezza\"*100,5"));
    // The old formula 3 plays no part once a dimension is present.
    QCOMPARE(stored.quantita, 1005.0);
    // No thousands separator: the number reads back as it was.
    QCOMPARE(stored.formula, QStringLiteral("1005,000"));
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColQuantita), QStringLiteral("1.005,000"));
    // Read again after the cell text was produced, because showing a quantity also writes it to
    // the record; the value must survive that.
    QCOMPARE(s.elem().artInfos.at(0).quantita, 1005.0);
    // The article's use of the parameter is recorded.
    QVERIFY(s.site.GetAssignedParams()->IsParamAssigned(1, 3, 1, QStringLiteral("Lunghezza")));
    // The quantity of a row with dimensions is not typed.
    QVERIFY(!s.grid.CellCanEdit(1, s.col(CSelectedArtsGrid::ColQuantita)));
}

void tst_CSelectedArtsGrid::editQuantity()
{
    GridSetup s;
    s.show({gridRow(1), gridRow(2)});
    // Peso is 80, so the quantity becomes 20 and, at a price of 10, the amount 200. Row 2 is the
    // record at index 1.
    QVERIFY(s.grid.CellSetEdit(2, s.col(CSelectedArtsGrid::ColQuantita), QStringLiteral("\"Peso\"/4")));
    QCOMPARE(s.elem().artInfos.at(1).formula, QStringLiteral("\"Peso\"/4"));
    QCOMPARE(s.elem().artInfos.at(1).quantita, 20.0);
    QCOMPARE(s.text(2, CSelectedArtsGrid::ColImporto), QStringLiteral("€ 200,00"));
    // The first row has no formula, so the total is the second row's amount alone.
    QCOMPARE(s.grid.ColGet(s.col(CSelectedArtsGrid::ColImporto)).title, QStringLiteral("Importo: €200,00"));
    // The editor offers the expression in the row's notation.
    QCOMPARE(s.grid.CellGetEdit(2, s.col(CSelectedArtsGrid::ColQuantita)).toString(), QStringLiteral("\"Peso\"/4"));
}

void tst_CSelectedArtsGrid::editRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // On an element the names are checked against its parameters, and the message must name the
    // one that was not found.
    QTest::newRow("unknown parameter") << int(CSelectedArtsGrid::ColQuantita) << "\"Manca\"*2" << "Manca";
    QTest::newRow("syntax") << int(CSelectedArtsGrid::ColLunghezza) << "2*(3" << QString();
    // The exchange file's separators cannot be escaped there.
    const QPair<const char *, const char *> bad[] = {{"field separator", "2|3"}, {"list mark", "[2"},
                                                     {"header separator", "2!"}, {"item mark", "2\u00A73"},
                                                     {"line break", "2\n3"}};
    // The rows share one expected text: the message lists the forbidden characters. The literals
    // hold UTF-8 bytes, so they are decoded explicitly to keep the section sign a single
    // character.
    for (const auto &b : bad)
        QTest::newRow(b.first) << int(CSelectedArtsGrid::ColLarghezza) << QString::fromUtf8(b.second) << "[ ! | \u00A7";
}

void tst_CSelectedArtsGrid::editRefused()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    GridSetup s;
    // Both a length and a formula are set, so a refused edit that still cleared or recomputed
    // something would show in the final comparison.
    Art a = gridRow(1, QStringLiteral("2"), QStringLiteral("3"));
    s.show({a});
    // A copy, not a reference, or the comparison at the end would compare the element with itself.
    const CQrzElemInfo before = s.elem();
    VPromptScript prompt;
    QVERIFY(!s.grid.CellSetEdit(1, s.col(column), text));
    QCOMPARE(prompt.Texts().size(), 1);
    // QVERIFY2 prints the actual message if the check fails.
    QVERIFY2(prompt.Texts().at(0).contains(message), qPrintable(prompt.Texts().at(0)));
    QCOMPARE(s.elem().GetArtInfosString(), before.GetArtInfosString());
}

void tst_CSelectedArtsGrid::typeRows()
{
    // A type: expressions shown as written, only checked, never evaluated.
    GridSetup s;
    // Written with a decimal point but shown with a comma: the text is converted to the row's
    // notation without being evaluated.
    s.site.tipi[QStringLiteral("T1")].artInfos = {gridRow(1, QString(), QStringLiteral("2.5*\"Area\""))};
    s.site.SelectTipo(QStringLiteral("T1"));
    s.grid.UpdateRowsState();
    QVERIFY(s.grid.ColGet(s.col(CSelectedArtsGrid::ColImporto)).IsHidden());
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColQuantita), QStringLiteral("2,5*\"Area\""));
    // A parameter no element has yet passes the syntax check.
    QVERIFY(s.grid.CellSetEdit(1, s.col(CSelectedArtsGrid::ColLunghezza), QStringLiteral("\"Futuro\"")));
    // Copied by value, because value() returns a temporary that is gone after this statement.
    Art stored = s.site.tipi.value(QStringLiteral("T1")).artInfos.at(0);
    QCOMPARE(stored.lunghezza, QStringLiteral("\"Futuro\""));
    // A dimension empties the formula; the quantity cell of such a row is blank.
    QCOMPARE(stored.formula, QString());
    QCOMPARE(stored.quantita, 0.0);
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColQuantita), QString());
    VPromptScript prompt;
    // The syntax check still applies to a type: an operator without its right operand is refused
    // with one message.
    QVERIFY(!s.grid.CellSetEdit(1, s.col(CSelectedArtsGrid::ColAltezza), QStringLiteral("2*")));
    QCOMPARE(prompt.Texts().size(), 1);
    // An element shown with the amount hidden behaves as a type.
    s.site.SelectElement(0);
    // The element now has a formula it could evaluate to 12.5, so seeing the expression below
    // proves that evaluation is off.
    s.elem().artInfos = {gridRow(2, QString(), QStringLiteral("\"Area\""))};
    // Takes effect on the rows with the UpdateRowsState() that follows.
    s.grid.SetHideImporto(1);
    s.grid.UpdateRowsState();
    QVERIFY(s.grid.ColGet(s.col(CSelectedArtsGrid::ColImporto)).IsHidden());
    QCOMPARE(s.text(1, CSelectedArtsGrid::ColQuantita), QStringLiteral("\"Area\""));
}

void tst_CSelectedArtsGrid::removeRows()
{
    GridSetup s;
    QList<Art> arts;
    // Quantities 1 to 5 at a price of 10 give amounts from 10 to 50, so the total tells which rows
    // are left.
    for (int i = 1; i <= 5; ++i) {
        Art a = gridRow(i, QString(), QString::number(i));
        a.quantita = i;
        arts << a;
    }
    s.show(arts);
    VPromptScript prompt;
    // Queued in advance in case the removal asks for confirmation during the call.
    prompt.Answer(VPrompt::IDYES);
    // A range includes both ends, so rows 2, 3 and 4 are chosen and three are removed.
    s.grid.SetSelection({{2, 4}});
    QCOMPARE(s.grid.RowRemoveSelection(), 3);
    QCOMPARE(s.elem().artInfos.size(), 2);
    QCOMPARE(s.elem().artInfos.at(0).idArticolo, 1);
    // Articles 1 and 5 must remain. If the indexes shifted during the removal, a different record
    // would be left here.
    QCOMPARE(s.elem().artInfos.at(1).idArticolo, 5);
    QCOMPARE(s.grid.RowGetCount(), 2);
    // What remains is 10 from the first article and 50 from the fifth.
    QCOMPARE(s.grid.ColGet(s.col(CSelectedArtsGrid::ColImporto)).title, QStringLiteral("Importo: €60,00"));
}

void tst_CSelectedArtsGrid::drop_data()
{
    QTest::addColumn<bool>("gridFormat");
    // 0 is no effect, 1 copy and 2 move.
    QTest::addColumn<int>("effect");
    // A grid row counted from 1. With two rows present, 3 means below the last one.
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("ids");
    // The length found at index 1 after the drop, which belongs to article 7 or to article 2
    // depending on the case.
    QTest::addColumn<QString>("secondLength");

    // Two rows (1 and 2, the second with a length); two articles dropped (7, 8).
    QTest::newRow("copy inserts before the row") << false << 1 << 2 << QList<int>{1, 7, 8, 2} << QString();
    // Article 7 takes the place of article 2 but keeps the length written there, and article 8 is
    // inserted after it.
    QTest::newRow("move replaces, keeping the expressions") << false << 2 << 2 << QList<int>{1, 7, 8} << "\"Lunghezza\"";
    QTest::newRow("below the last row appends in order") << false << 1 << 3 << QList<int>{1, 2, 7, 8} << "\"Lunghezza\"";
    // A grid row brings its own expressions, so the length is article 7's "4" and not the one of
    // the replaced row.
    QTest::newRow("a grid row replaces whole") << true << 2 << 2 << QList<int>{1, 7, 8} << "4";
    QTest::newRow("no effect: nothing") << false << 0 << 2 << QList<int>{1, 2} << "\"Lunghezza\"";
}

void tst_CSelectedArtsGrid::drop()
{
    QFETCH(bool, gridFormat);
    QFETCH(int, effect);
    QFETCH(int, target);
    QFETCH(QList<int>, ids);
    QFETCH(QString, secondLength);
    GridSetup s;
    s.show({gridRow(1), gridRow(2, QStringLiteral("\"Lunghezza\""))});
    // Only the grid format is expected to deliver this length; when plain articles are copied in,
    // article 7 arrives without one.
    Art a7 = gridRow(7, QStringLiteral("4"));
    Art a8 = gridRow(8);
    VGridDataObject data;
    data.SetData(gridFormat ? CSelectedArtsGrid::MimeGrid() : CSelectedArtsGrid::MimeArticoli(),
                 gridStream({a7, a8}, gridFormat));
    // Both formats must be recognized before anything is loaded.
    QVERIFY(s.grid.RowHasData(data));
    data.SetTargetRow(target);
    data.SetDropEffect(effect);
    s.grid.RowDataLoad(data);
    QList<int> got;
    for (const Art &a : s.elem().artInfos)
        got << a.idArticolo;
    QCOMPARE(got, ids);
    QCOMPARE(s.elem().artInfos.at(1).lunghezza, secondLength);
    // The rows must follow the records without a separate UpdateRowsState().
    QCOMPARE(s.grid.RowGetCount(), ids.size());
}

void tst_CSelectedArtsGrid::dropDamaged()
{
    GridSetup s;
    s.show({gridRow(1)});
    QByteArray bytes = gridStream({gridRow(7), gridRow(8)}, false);
    // Cuts the end of the stream but leaves the record of article 7 whole, so a loader that stored
    // records while reading would already have added it.
    bytes.chop(7);
    VGridDataObject data;
    data.SetData(CSelectedArtsGrid::MimeArticoli(), bytes);
    // Target and effect are valid, so only the damaged data can stop the drop.
    data.SetTargetRow(1);
    data.SetDropEffect(VGridDataObject::effectCopy);
    VPromptScript prompt;
    // 0 means that no row was loaded.
    QCOMPARE(s.grid.RowDataLoad(data), 0);
    QCOMPARE(prompt.Texts(), QStringList{"Errore deserializzando gli articoli"});
    // Not even the first, whole record was taken.
    QCOMPARE(s.elem().artInfos.size(), 1);
}

void tst_CSelectedArtsGrid::copyThenPaste()
{
    GridSetup s;
    Art a = gridRow(1, QStringLiteral("\"Lunghezza\""), QStringLiteral("5,00"));
    a.quantita = 5;
    // An arbitrary value in a field that is not shown, to prove that copying carries it along.
    a.spare = 42;
    s.show({a, gridRow(2)});
    // RowCopy() takes the chosen rows, so article 2 stays out of the copied data.
    s.grid.SetSelection({{1, 1}});
    VGridDataObject copied;
    s.grid.RowCopy(copied);
    QVERIFY(copied.HasFormat(CSelectedArtsGrid::MimeGrid()));
    // Pasted onto the type: the same row, field by field.
    s.site.SelectTipo(QStringLiteral("T1"));
    s.grid.UpdateRowsState();
    // The type has no articles yet, so row 1 is the place below the last row and the paste
    // appends.
    copied.SetTargetRow(1);
    copied.SetDropEffect(VGridDataObject::effectCopy);
    s.grid.RowDataLoad(copied);
    // Binding to a member of the temporary keeps the whole temporary alive as long as the
    // reference, so the list stays valid to the end of the test.
    const QList<Art> &onType = s.site.tipi.value(QStringLiteral("T1")).artInfos;
    QCOMPARE(onType.size(), 1);
    QCOMPARE(onType.at(0).GetInfoString(), a.GetInfoString());
    QCOMPARE(onType.at(0).spare, 42);
    QCOMPARE(onType.at(0).quantita, 5.0);
    QCOMPARE(onType.at(0).descrizione, a.descrizione);
}

void tst_CSelectedArtsGrid::parameterMenu()
{
    GridSetup s;
    s.show({gridRow(1), gridRow(2)});
    // Turns the menu into comparable strings: "id:text" for a parameter, and "-" for an item with
    // id 0, which is a separator.
    auto texts = [](const QList<CSelectedArtsGrid::ParamMenuItem> &menu) {
        QStringList out;
        for (const auto &item : menu)
            out << (item.id ? QStringLiteral("%1:%2").arg(item.id).arg(item.text) : QStringLiteral("-"));
        return out;
    };
    // The ids follow the order of the element's parameters, counted from 1, and the values are
    // shown with three decimals.
    QCOMPARE(texts(s.grid.GetParamMenu(1)),
             (QStringList{"1:' Area\t[~12.500]", "2:' Lunghezza\t[~5.000]", "3:  Peso\t[~80.000]"}));
    // The parameters the article already uses come first.
    QVERIFY(s.grid.CellSetEdit(2, s.col(CSelectedArtsGrid::ColQuantita), QStringLiteral("\"Peso\"")));
    // An id stays with its parameter when the order changes: Peso moves to the top, before a
    // separator, and is still 3. It is not repeated in the lower part.
    QCOMPARE(texts(s.grid.GetParamMenu(2)),
             (QStringList{"3:  Peso\t[~80.000]", "-", "1:' Area\t[~12.500]", "2:' Lunghezza\t[~5.000]"}));
    // The text to insert is the name in double quotes, the form in which expressions refer to a
    // parameter.
    QCOMPARE(CSelectedArtsGrid::ParamText(QStringLiteral("Peso")), QStringLiteral("\"Peso\""));
}

void tst_CSelectedArtsGrid::details()
{
    GridSetup s;
    // The element stores only the phase id F1; the details must show the name it stands for here.
    s.site.SetFasi({{QStringLiteral("F1"), QStringLiteral("Nuova costruzione")}});
    s.elem().creationPhaseId = QStringLiteral("F1");
    s.elem().revitCats = {{1, QStringLiteral("Muri")}, {2, QStringLiteral("Muri di base")}};
    // Naming Lunghezza in a dimension is what makes that parameter stand out in the third body.
    Art a = gridRow(1, QStringLiteral("\"Lunghezza\""));
    a.idArchivio = 0;
    s.show({a});
    // Moving the focus to a row is what fills the details; no other call is made.
    QVERIFY(s.grid.MoveFocus(1, 0));
    QCOMPARE(s.site.detailsTitle, QStringLiteral("Dettagli Riferimento:"));
    const QStringList bodies = s.site.detailsBodies;
    QCOMPARE(bodies.size(), 3);
    // Compared whole, so the order of the entries is fixed too. The type appears by the name in
    // its own record, "Muro 30 cm", and not by its key T1.
    QCOMPARE(bodies.at(0), QStringLiteral("<LineBreak/><Bold>Fase Costruzione:</Bold><LineBreak/><Italic>Nuova costruzione</Italic>"
                                          "<LineBreak/><Bold>Categoria:</Bold><LineBreak/><Italic>Muri - Muri di base</Italic>"
                                          "<LineBreak/><Bold>Famiglia:</Bold><LineBreak/><Italic>Muro di base</Italic>"
                                          "<LineBreak/><Bold>Tipo:</Bold><LineBreak/><Italic>Muro 30 cm</Italic>"
                                          "<LineBreak/><Bold>Elemento:</Bold><LineBreak/><Italic>Muro 1</Italic>"));
    QCOMPARE(bodies.at(1), QStringLiteral("<LineBreak/><Bold>Codice:</Bold><LineBreak/><Italic>C1</Italic>"
                                          "<LineBreak/><Bold>Descrizione:</Bold><LineBreak/><Italic>Articolo 1</Italic>"
                                          "<LineBreak/><Bold>UM:</Bold><LineBreak/><Italic>m</Italic>"
                                          "<LineBreak/><Bold>Prezzo:</Bold><LineBreak/><Italic>€ 10,00</Italic>"
                                          "<LineBreak/><Bold>Tipologia:</Bold><LineBreak/><Italic>Prezzi</Italic>"));
    // The parameter the row names is marked red.
    QVERIFY(bodies.at(2).startsWith(QStringLiteral("<LineBreak/><Bold>Parametri e Valori:</Bold>")));
    QVERIFY(bodies.at(2).contains(QStringLiteral("<Run Background='#ff6666'>Lunghezza: </Run>")));
    // The row does not name Peso, so it appears without the coloured run, followed by its value.
    QVERIFY(bodies.at(2).contains(QStringLiteral("<LineBreak/>Peso: <Italic>\t[~80.000]</Italic>")));
}

VTEST_CLASS(tst_CSelectedArtsGrid)
#include "tst_CSelectedArtsGrid.moc"
