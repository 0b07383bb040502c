// The page of the assigned price-list articles: its controls by node kind
// and its commands on the element array and the type map.
#include "vtest.h"
#include "PagesFixture.h"

#include "CArticoliSelsPage.h"

#include "VPromptScript.h"

#include <QtTest>

namespace {

using pages::articolo;
using pages::Fixture;
using Page = CArticoliSelsPage;

// Checks the article page against an in-memory site: its control states, and what its commands
// leave in the site's element array and type map. Tests that use a page put records and a
// selection into the site first, then build the page and call its handlers directly. Questions are
// answered in advance through a VPromptScript, which also records their texts. Articles are
// compared through ids(), which reduces a record list to its idArticolo values in order, so one
// comparison covers count, content and order. The _data functions supply rows to the test of the
// same name.
QList<qint32> ids(const CQrzElemInfo &e)
{
    QList<qint32> out;
    for (const auto &a : e.artInfos)
        out << a.idArticolo;
    return out;
}

// The fixture's elements and E7 without type in category 20, each with
// article 99; the selected element holds `rows` instead.
void selectAmongSeven(Fixture &f, int selected, const QList<CQrzElemInfo::CQrzArtInfo> &rows)
{
    // Appended last, so it gets index 6, which the data tables rely on.
    f.site.elementi.append(pages::elemento(QStringLiteral("E7"), QString(), 20));
    // 99 works as a marker: an untouched element still reads {99}, a replaced one reads only the
    // new rows, and an extended one reads 99 followed by the added rows.
    for (CQrzElemInfo &e : f.site.elementi)
        e.artInfos = {articolo(99)};
    // This has to follow the loop, which would otherwise overwrite the rows with 99.
    f.site.elementi[selected].artInfos = rows;
    f.site.SelectElement(selected);
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, if there is one. Because Q_OBJECT is used in a .cpp, the .moc include must stay below
// the class.
class tst_CArticoliSelsPage : public QObject {
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void usaTipo_data();
    void usaTipo();
    void applyToElements_data();
    void applyToElements();
    void applyToTypes();
    void addChosenRows_data();
    void addChosenRows();
    void addChosenRowsOnType();
    void articlesCheckedForTarget();
    void showInBD();
};

void tst_CArticoliSelsPage::controls_data()
{
    // 6 selects an element, 5 a type, and 1 to 4 are passed to SelectGroup().
    QTest::addColumn<int>("kind");
    // The flags are positional: they must keep the order in which controls() builds its list
    // `got`.
    QTest::addColumn<QList<bool>>("enabled"); // 6034 6035 6064 6070 6078
    QTest::addColumn<int>("hideChecked");
    QTest::newRow("element") << 6 << QList<bool>{false, true, true, true, false} << 0;
    // For a type the box to hide the amount is ticked and disabled at once, so the user cannot
    // untick it.
    QTest::newRow("type") << 5 << QList<bool>{false, false, true, false, false} << 1;
    for (int kind = 1; kind <= 4; ++kind)
        QTest::newRow(qPrintable(QStringLiteral("group %1").arg(kind))) << kind << QList<bool>{false, false, false, false, false} << 0;
}

void tst_CArticoliSelsPage::controls()
{
    QFETCH(int, kind);
    QFETCH(QList<bool>, enabled);
    QFETCH(int, hideChecked);
    Fixture f;
    // One article gives the grid a row 1, which the chosen range and the focus below refer to in
    // the element case.
    f.site.elementi[0].artInfos = {articolo(1)};
    if (kind == 6)
        f.site.SelectElement(0);
    else if (kind == 5)
        f.site.SelectTipo(QStringLiteral("T1"));
    else
        f.site.SelectGroup(kind);
    Page page(&f.site);
    page.UpdateSelection();
    // Collected before any row is chosen or focused, which is why the first and last flags are
    // false even for an element that has an article.
    const QList<bool> got{page.IsEnabled(Page::IdShowInBD), page.IsEnabled(Page::IdUsaTipo), page.IsEnabled(Page::IdApplica),
                          page.IsEnabled(Page::IdNascondiImporto), page.IsEnabled(Page::IdAggiungi)};
    QCOMPARE(got, enabled);
    QCOMPARE(page.GetCheck(Page::IdNascondiImporto), hideChecked);
    // Chosen rows enable "add to the filtered elements" for an element only.
    page.GetGrid().SetSelection({{1, 1}});
    QCOMPARE(page.IsEnabled(Page::IdAggiungi), kind == 6);
    // The focused row enables going to the article.
    if (kind == 6) {
        QVERIFY(page.GetGrid().MoveFocus(1, 0));
        QVERIFY(page.IsEnabled(Page::IdShowInBD));
    }
}

void tst_CArticoliSelsPage::usaTipo_data()
{
    QTest::addColumn<int>("check");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("inherit");
    // Both rows untick a box that starts ticked, and only the answer differs: yes leaves
    // inheritArt at 0, no leaves it at 1.
    QTest::newRow("untick, yes") << 0 << int(VPrompt::IDYES)
                                 << "All'Elemento non saranno riferiti gli articoli associati al Tipo.\r\nContinuare?" << 0;
    QTest::newRow("untick, no") << 0 << int(VPrompt::IDNO)
                                << "All'Elemento non saranno riferiti gli articoli associati al Tipo.\r\nContinuare?" << 1;
}

void tst_CArticoliSelsPage::usaTipo()
{
    QFETCH(int, check);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(int, inherit);
    Fixture f;
    // The element must inherit at the start, or unticking would change nothing and the "no" case
    // could not be told from the "yes" case.
    f.site.elementi[0].inheritArt = 1;
    f.site.SelectElement(0);
    Page page(&f.site);
    page.UpdateSelection();
    QCOMPARE(page.GetCheck(Page::IdUsaTipo), 1);
    VPromptScript prompt;
    // The answer is queued before the handler runs, because the question is asked inside the call.
    prompt.Answer(answer);
    page.OnUsaTipo(check);
    QCOMPARE(prompt.Texts(), QStringList{question});
    // The mask keeps only the bits for the set of buttons, so an icon or default button in the
    // flags does not affect the comparison.
    QCOMPARE(prompt.Types().at(0) & VPrompt::MB_TYPEMASK, unsigned(VPrompt::MB_YESNO));
    QCOMPARE(f.site.elementi[0].inheritArt, inherit);
    // "No" puts the check box back.
    QCOMPARE(page.GetCheck(Page::IdUsaTipo), inherit);
}

void tst_CArticoliSelsPage::applyToElements_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("changed"); // element indexes that get the articles
    QTest::addColumn<QString>("question");

    // The wording depends on whether the selected element has a type: with one the command
    // compares types, without one it falls back to categories.
    const QString byType = QStringLiteral("Tutti gli Elementi filtrati del Tipo corrente saranno impostati come il presente "
                                          "elemento.\r\nLe eventuali associazioni già presenti saranno sostituite.\r\n\r\n"
                                          "Applicare le associazioni a tutti gli Elementi filtrati del Tipo corrente?");
    const QString byCategory = QStringLiteral(
        "Tutti gli Elementi filtrati della Categoria corrente saranno impostati come il presente elemento.\r\nLe eventuali "
        "associazioni già presenti saranno sostituite.\r\n\r\nApplicare le associazioni a tutti gli Elementi filtrati della "
        "Categoria corrente?");
    // E1..E3 of type T1 (E3 of another category), E4 of type T2 in E1's
    // category, E5 without type in category 20, E6 without type nor
    // category, E7 without type in category 20; E2 is filtered out.
    QTest::newRow("same type, not the filtered out") << 0 << QList<int>{2} << byType;
    // Index 4 is E5, which has no type, so category 20 decides, and E7 at index 6 is the other
    // element without type in it.
    QTest::newRow("without type: same category") << 4 << QList<int>{6} << byCategory;
    // Nothing to compare: nothing changes, instead of reading past a list.
    QTest::newRow("without type nor category") << 5 << QList<int>{} << byCategory;
}

void tst_CArticoliSelsPage::applyToElements()
{
    QFETCH(int, selected);
    QFETCH(QList<int>, changed);
    QFETCH(QString, question);
    Fixture f;
    selectAmongSeven(f, selected, {articolo(1), articolo(2)});
    // The other elements hold 1, so a 0 found on one of them shows that the flag was copied along
    // with the articles.
    f.site.elementi[selected].inheritArt = 0;
    // Hides E2, which shares type T1 with E1 and would otherwise be changed too. This is why the
    // first data row expects only index 2.
    f.site.SetElemVisible([](int i) { return i != 1; });
    Page page(&f.site);
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    page.OnApplica();
    QCOMPARE(prompt.Texts(), QStringList{question});
    // Goes over all the elements except the selected one, so an element changed by mistake is
    // caught as well as one that was missed.
    for (int i = 0; i < f.site.elementi.size(); ++i) {
        if (i == selected)
            continue;
        const bool want = changed.contains(i);
        QCOMPARE(ids(f.site.elementi.at(i)), (want ? QList<qint32>{1, 2} : QList<qint32>{99}));
        QCOMPARE(f.site.elementi.at(i).inheritArt, want ? 0 : 1);
    }
    // One refresh for the whole command, however many elements changed. The count is 1 even in the
    // data row where none matches.
    QCOMPARE(f.site.invalidated, 1);
    // "No" changes nothing.
    VPromptScript no;
    no.Answer(VPrompt::IDNO);
    // With a different article in the source, a command that went on despite "no" would leave {3}
    // in the targets instead of {1, 2}.
    f.site.elementi[selected].artInfos = {articolo(3)};
    page.OnApplica();
    for (int i : changed)
        QCOMPARE(ids(f.site.elementi.at(i)), (QList<qint32>{1, 2}));
}

void tst_CArticoliSelsPage::applyToTypes()
{
    Fixture f;
    // T3 of another family, T4 of the same family but no visible element.
    f.site.elementi.append(pages::elemento(QStringLiteral("E7"), QStringLiteral("T3"), 10, QStringLiteral("Porta")));
    f.site.elementi.append(pages::elemento(QStringLiteral("E8"), QStringLiteral("T4"), 10));
    for (const QString &t : {QStringLiteral("T3"), QStringLiteral("T4")}) {
        // Types are stored as CQrzElemInfo records too. T4 gets the family "Muro di base", so only
        // its hidden element can keep it from being changed.
        CQrzElemInfo tipo = pages::elemento(t, QString(), 0, t == QStringLiteral("T3") ? QStringLiteral("Porta") : QStringLiteral("Muro di base"));
        f.site.tipi.insert(t, tipo);
    }
    // Index 7 is E8, the only element of type T4.
    f.site.SetElemVisible([](int i) { return i != 7; });
    f.site.tipi[QStringLiteral("T1")].artInfos = {articolo(5)};
    f.site.SelectTipo(QStringLiteral("T1"));
    Page page(&f.site);
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    page.OnApplica();
    QCOMPARE(prompt.Texts().size(), 1);
    QVERIFY(prompt.Texts().at(0).startsWith(QStringLiteral("Tutti i Tipi degli elementi filtrati della Famiglia corrente")));
    // T2 qualifies through E4, which is visible. Reading with value() does not insert a missing
    // key, as operator[] would.
    QCOMPARE(ids(f.site.tipi.value(QStringLiteral("T2"))), QList<qint32>{5});
    QCOMPARE(ids(f.site.tipi.value(QStringLiteral("T3"))), QList<qint32>{});
    QCOMPARE(ids(f.site.tipi.value(QStringLiteral("T4"))), QList<qint32>{});
    // The elements themselves keep theirs.
    QCOMPARE(ids(f.site.elementi.at(3)), QList<qint32>{});
}

void tst_CArticoliSelsPage::addChosenRows_data()
{
    QTest::addColumn<int>("selected");
    // addChosenRows() hides no element, so E2 at index 1 counts here, unlike in
    // applyToElements_data().
    QTest::addColumn<QList<int>>("changed"); // element indexes that get rows 1 and 3
    QTest::addColumn<QString>("question");

    const QString byType = QStringLiteral("Il comando aggiunge le righe/voci selezionate nel riquadro, agli Elementi "
                                          "filtrati appartenenti allo stesso Tipo");
    const QString byCategory = QStringLiteral("Il comando aggiunge le righe/voci selezionate nel riquadro, agli Elementi "
                                              "filtrati appartenenti alla stessa Categoria");
    // E1..E3 of type T1, E4 of type T2, E5 and E7 without type in category
    // 20, E6 without type nor category.
    QTest::newRow("same type") << 0 << QList<int>{1, 2} << byType;
    QTest::newRow("without type: same category") << 4 << QList<int>{6} << byCategory;
    // Nothing to compare: nothing changes, instead of reading past a list.
    QTest::newRow("without type nor category") << 5 << QList<int>{} << byCategory;
}

void tst_CArticoliSelsPage::addChosenRows()
{
    QFETCH(int, selected);
    QFETCH(QList<int>, changed);
    QFETCH(QString, question);
    Fixture f;
    selectAmongSeven(f, selected, {articolo(1), articolo(2), articolo(3)});
    Page page(&f.site);
    // The chosen ranges below refer to grid rows, so the page must take up the selected element
    // first.
    page.UpdateSelection();
    // Two ranges with a gap: row 2 lies between them and must not be copied.
    page.GetGrid().SetSelection({{1, 1}, {3, 3}});
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    page.OnAggiungi();
    QCOMPARE(prompt.Texts(), QStringList{question});
    for (int i = 0; i < f.site.elementi.size(); ++i) {
        // The rows are added behind the existing article, giving {99, 1, 3}, whereas OnApplica()
        // replaces the list.
        if (i != selected)
            QCOMPARE(ids(f.site.elementi.at(i)), (changed.contains(i) ? QList<qint32>{99, 1, 3} : QList<qint32>{99}));
    }
    // Nothing chosen: no question, nothing added.
    page.GetGrid().SetSelection({});
    VPromptScript none;
    page.OnAggiungi();
    QVERIFY(none.Texts().isEmpty());
}

void tst_CArticoliSelsPage::addChosenRowsOnType()
{
    // Rows chosen while a type is selected: the question, then nothing.
    Fixture f;
    f.site.tipi[QStringLiteral("T1")].artInfos = {articolo(1)};
    f.site.SelectTipo(QStringLiteral("T1"));
    Page page(&f.site);
    page.UpdateSelection();
    page.GetGrid().SetSelection({{1, 1}});
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    page.OnAggiungi();
    QCOMPARE(prompt.Texts().size(), 1);
    // No element had an article at the start, so an empty list proves that nothing was added.
    for (const CQrzElemInfo &e : f.site.elementi)
        QVERIFY(e.artInfos.isEmpty());
}

void tst_CArticoliSelsPage::articlesCheckedForTarget()
{
    CQrzElemInfo source = pages::elemento(QStringLiteral("S"), QString(), 1);
    source.inheritArt = 0;
    // Has a dimension that names a parameter, and also a formula and a quantity, which must not
    // survive the copy.
    CQrzElemInfo::CQrzArtInfo byLength = articolo(1, QStringLiteral("\"Lunghezza\""), QStringLiteral("5,00"));
    byLength.quantita = 5;
    // Has no dimensions, so its formula and its quantity of 160 are expected to arrive unchanged.
    CQrzElemInfo::CQrzArtInfo byFormula = articolo(2, QString(), QStringLiteral("\"Peso\"*2"));
    byFormula.quantita = 160;
    CQrzElemInfo::CQrzArtInfo byMissing = articolo(3, QStringLiteral("\"Spessore\""));
    CQrzElemInfo::CQrzArtInfo equalParts = articolo(4);
    equalParts.partiUguali = QStringLiteral("\"Nessuno\"");
    source.artInfos = {byLength, byFormula, byMissing, equalParts};
    CQrzElemInfo target = pages::elemento(QStringLiteral("T"), QString(), 1);
    // Article 9 must disappear, which shows that the list is replaced and not extended.
    target.artInfos = {articolo(9)};
    CArticoliSelsPage::SetArticoliOfElem(target, source);
    // The article whose length gives no number here is left out; the
    // equal parts are never evaluated.
    QCOMPARE(ids(target), (QList<qint32>{1, 2, 4}));
    QCOMPARE(target.inheritArt, 0);
    // With dimensions: quantity 0 and no formula; without: as they were.
    QCOMPARE(target.artInfos.at(0).quantita, 0.0);
    QCOMPARE(target.artInfos.at(0).formula, QString());
    QCOMPARE(target.artInfos.at(1).quantita, 160.0);
    QCOMPARE(target.artInfos.at(1).formula, QStringLiteral("\"Peso\"*2"));
    // Starts as false, so a true afterwards can only come from the call.
    bool dims = false;
    // Index 2 counts in the source's list and is the article with "Spessore". The check refuses it
    // and still reports that it has dimensions.
    QVERIFY(!CArticoliSelsPage::CheckArticoloForElem(source, 2, target, dims));
    QVERIFY(dims);
}

void tst_CArticoliSelsPage::showInBD()
{
    Fixture f;
    f.site.elementi[0].artInfos = {articolo(1), articolo(2)};
    f.site.SelectElement(0);
    QList<qint32> shown;
    // The hook records the article it is asked to show, so the test sees both whether it was
    // called and for which article.
    f.site.onShowArt = [&](const CQrzElemInfo::CQrzArtInfo &a) {
        shown << a.idArticolo;
        return true;
    };
    Page page(&f.site);
    page.UpdateSelection();
    // Rows exist but none has the focus, so the hook must not be called.
    page.OnShowInBD();
    QVERIFY(shown.isEmpty());
    // Grid rows count from 1, so row 2 is the record at index 1, article 2.
    QVERIFY(page.GetGrid().MoveFocus(2, 0));
    page.OnShowInBD();
    QCOMPARE(shown, QList<qint32>{2});
}

VTEST_CLASS(tst_CArticoliSelsPage)
#include "tst_CArticoliSelsPage.moc"
