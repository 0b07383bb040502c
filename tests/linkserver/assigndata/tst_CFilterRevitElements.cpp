/*
 * Runs the element filters against one fixed model of four elements and compares the positions
 * that stay visible. Each test builds the content first, then attaches a view model, and calls
 * AddSections, which creates the nodes that nodeOf or GetNode later look up. Clicks on those nodes
 * and committed texts are the input. UpdateApplied comes after the last change and before
 * IsFiltered or IsElemVisible is asked. The last test goes through CAssignDataModel instead, where
 * OnFilterChanged carries the change into the tree captions.
 */
#include "vtest.h"

#include "AssignFixture.h"
#include "CAssignDataModel.h"
#include "CFilterRevitElements.h"

#include "VFilterViewModel.h"

#include <QtTest>

using namespace assign;
using F = CFilterRevitElements;

// The element filters on a pane without a screen: sections filled from the
// model, checks taken as the user gives them, elements tested.
class tst_CFilterRevitElements : public QObject {
    Q_OBJECT

    // Four elements with every kind of value the filters look at.
    static CAssignDataContent model()
    {
        // The expected lists in elementsShown_data are positions in c.elementi, and the ids "0" to
        // "3" equal those positions. Changing an element here, or their order, changes the
        // expected results of many rows at once.
        CAssignDataContent c;
        c.fasi.infos = {{QStringLiteral("P1"), QStringLiteral("Nuova")}, {QStringLiteral("P2"), QStringLiteral("Esistente")}};
        c.livelli.infos = {{QStringLiteral("L1"), QStringLiteral("Terra"), 0, 0}, {QStringLiteral("L2"), QStringLiteral("Primo"), 0, 0}};
        c.worksets.infos = {{QStringLiteral("W1"), QStringLiteral("0"), QStringLiteral("Strutture")},
                            {QStringLiteral("W2"), QStringLiteral("0"), QStringLiteral("Impianti")}};
        c.materiali.infos = {{QStringLiteral("M1"), QStringLiteral("0"), QStringLiteral("Cls")},
                             {QStringLiteral("M2"), QStringLiteral("0"), QStringLiteral("Acciaio")}};
        CQrzDocParInfos::CQrzDocParInfo lotto;
        lotto.name = QStringLiteral("Lotto");
        // The third value is empty on purpose: it must not become a choice of its own, because
        // elements without a value are found under Nessuno.
        lotto.values = {{0, QStringLiteral("A")}, {0, QStringLiteral("B")}, {0, QString()}};
        c.parametri.infos = {lotto};
        // Builds an element of family F without name or categories. Unknown ids such as level LX
        // or material M9 are passed like known ones, since some rows depend on an id that the
        // lists above do not hold.
        auto e = [](const char *n, const char *phase, const char *level, const char *workset, const char *lottoValue,
                    QStringList materials, const char *type) {
            CQrzElemInfo x = elem(QString::fromLatin1(n), {}, QStringLiteral("F"), {}, QString::fromLatin1(type),
                                  QString::fromLatin1(level), QString::fromLatin1(phase));
            x.workset = QString::fromLatin1(workset);
            // A null pointer leaves the parameter out, while "" stores it with an empty value.
            // Both cases are needed: e1 has the empty value, e2 has no entry, and the Nessuno row
            // expects both.
            if (lottoValue)
                x.elmParams.insert(QStringLiteral("Lotto"), {QStringLiteral("Lotto"), QString::fromLatin1(lottoValue)});
            x.materials = materials;
            return x;
        };
        // e0 has no article of its own. It counts as assigned only through its type T1, whose
        // single article has 1 equal part.
        CQrzElemInfo e0 = e("0", "P1", "L1", "W1", "A", {QStringLiteral("M1")}, "T1");
        CQrzElemInfo e1 = e("1", "P2", "L1", "W2", "", {QStringLiteral("M1"), QStringLiteral("M9")}, "T2");
        // e1 holds one article of quantity 0 and one of quantity 2, so it has to appear under both
        // quantity choices.
        CQrzElemInfo::CQrzArtInfo zero = art(1, 1);
        zero.formula = QStringLiteral("0");
        CQrzElemInfo::CQrzArtInfo two = art(1, 2);
        two.partiUguali = QStringLiteral("2");
        e1.artInfos = {zero, two};
        CQrzElemInfo e2 = e("2", "P1", "LX", "W1", nullptr, {}, "");
        // The quoted name in the formula refers to a parameter of the element. With Lunghezza = 3
        // the quantity is 3 * 2 = 6, so e2 belongs to the elements with a quantity other than 0.
        CQrzElemInfo::CQrzArtInfo byLength = art(1, 3, QStringLiteral("A.01"), QStringLiteral("\"Lunghezza\"*2"));
        byLength.descrizione = QStringLiteral("Muratura in laterizio");
        e2.artInfos = {byLength};
        // One blank entry has to exist before params[0] can be given its name and value.
        e2.params = {{}};
        e2.params[0].name = QStringLiteral("Lunghezza");
        e2.params[0].value = 3;
        e2.capInfos = {cap(QStringLiteral("{C}"))};
        CQrzElemInfo e3 = e("3", "P1", "L1", "W1", "B", {QStringLiteral("M2")}, "T2");
        // No parameter called Manca exists in this model, so the formula cannot find a value and
        // the quantity counts as 0.
        e3.artInfos = {art(1, 4, {}, QStringLiteral("\"Manca\""))};
        c.elementi = {e0, e1, e2, e3};
        CQrzElemInfo t1 = tipo(QStringLiteral("T1"), QStringLiteral("30 cm"));
        CQrzElemInfo::CQrzArtInfo one = art(1, 5);
        one.partiUguali = QStringLiteral("1");
        t1.artInfos = {one};
        CQrzElemInfo t2 = tipo(QStringLiteral("T2"), QStringLiteral("Tubo"));
        // Only T2 carries a safety entry. e1 and e3 use that type and have none of their own, so
        // they are found only if the filter also looks at the type.
        CQrzElemInfo::CQrzSicInfo sic;
        sic.codeInternal = QStringLiteral("{S}");
        t2.sicInfos = {sic};
        c.tipi.insert(QStringLiteral("T1"), t1);
        c.tipi.insert(QStringLiteral("T2"), t2);
        return c;
    }

    // "section:key", "lotto:value", "quantita:key" or "section" alone (its top node).
    static VFilterNode nodeOf(F &filtri, const QString &name)
    {
        // Maps the words used in the test rows to sections. A word that is missing here would give
        // a default-constructed Section from value(), not an error, so a new word needs an entry.
        static const QHash<QString, F::Section> sections = {
            {QStringLiteral("creazione"), F::FaseCreazione}, {QStringLiteral("demolizione"), F::FaseDemolizione},
            {QStringLiteral("livello"), F::Livello},         {QStringLiteral("workset"), F::Workset},
            {QStringLiteral("parametri"), F::Parametri},     {QStringLiteral("articoli"), F::Articoli},
            {QStringLiteral("capitolati"), F::Capitolati},   {QStringLiteral("sicurezza"), F::Sicurezza},
            {QStringLiteral("manutenzione"), F::Manutenzione}, {QStringLiteral("materiali"), F::Materiali}};
        // Splits at the first colon: "creazione:P2" gives "creazione" and "P2". Without a colon
        // the key is empty, and the section's root node is returned at the end.
        const QString part = name.section(u':', 0, 0);
        const QString key = name.section(u':', 1);
        // The values of a parameter and the two quantities are kept in the keys of their own
        // sub-filters, so they are looked up there and not through GetNode. An unknown key gives a
        // default node, which the QVERIFY2 in elementsShown catches.
        if (part == QLatin1String("lotto"))
            return filtri.GetSubFilter(QStringLiteral("Lotto"))->keys.value(key);
        if (part == QLatin1String("quantita"))
            return filtri.GetQuantita().keys.value(key);
        const F::Section section = sections.value(part);
        return key.isEmpty() ? filtri.GetSection(section).GetRootItem() : filtri.GetNode(section, key);
    }

    static QList<int> visible(F &filtri, int count)
    {
        // The positions come out in ascending order, so the expected lists have to be written in
        // ascending order too.
        QList<int> out;
        for (int i = 0; i < count; ++i) {
            if (filtri.IsElemVisible(i))
                out << i;
        }
        return out;
    }

private slots:
    void elementsShown_data()
    {
        // The column names and types must match the QFETCH calls in elementsShown, which runs once
        // for each row added here.
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QStringList>("texts"); // code, description, parameter
        QTest::addColumn<QList<int>>("shown");
        const QStringList none{QString(), QString(), QString()};
        QTest::newRow("nothing checked") << QStringList{} << none << QList<int>{0, 1, 2, 3};
        // No element has a demolition phase, so all four match Nessuno. The filter still counts as
        // active: elementsShown expects IsFiltered to be true although nothing is hidden.
        QTest::newRow("no demolitions: Nessuno keeps all") << QStringList{QStringLiteral("demolizione:NessunoId")} << none
                                                            << QList<int>{0, 1, 2, 3};
        QTest::newRow("a creation phase") << QStringList{QStringLiteral("creazione:P2")} << none << QList<int>{1};
        // e2 stands on LX, which is not in the list of levels, so a check on L1 drops it and keeps
        // 0, 1 and 3.
        QTest::newRow("a level leaves out an unknown level") << QStringList{QStringLiteral("livello:L1")} << none
                                                             << QList<int>{0, 1, 3};
        QTest::newRow("a workset") << QStringList{QStringLiteral("workset:W2")} << none << QList<int>{1};
        QTest::newRow("an empty or missing value is Nessuno") << QStringList{QStringLiteral("lotto:NessunoId")} << none
                                                               << QList<int>{1, 2};
        QTest::newRow("a parameter value") << QStringList{QStringLiteral("lotto:A")} << none << QList<int>{0};
        // A check on the parameter's own node covers its values and Nessuno together, so e0 (A),
        // e3 (B), e1 (empty) and e2 (missing) all pass.
        QTest::newRow("a whole parameter") << QStringList{QStringLiteral("parametri:Lotto")} << none << QList<int>{0, 1, 2, 3};
        // e1, e2 and e3 have articles of their own and e0 gets one from T1, so no element is left
        // as not assigned.
        QTest::newRow("not assigned: the type's articles count") << QStringList{QStringLiteral("articoli:ArtNonAssegnatoId")}
                                                                 << none << QList<int>{};
        // The result is the union of the two quantity rows below: {1, 3} and {0, 1, 2} give all
        // four.
        QTest::newRow("assigned checks both quantities") << QStringList{QStringLiteral("articoli:ArtAssegnatoId")} << none
                                                         << QList<int>{0, 1, 2, 3};
        // e1 passes by its article with formula "0", although its other article is 2. e3 passes
        // because Manca has no value.
        QTest::newRow("quantity 0: a missing parameter counts 0")
            << QStringList{QStringLiteral("quantita:ArtQuantitaZeroId")} << none << QList<int>{1, 3};
        // The quantities that let elements pass are 1 for e0 through its type, 2 for e1 and 6 for
        // e2. e3 has only its 0.
        QTest::newRow("quantity not 0") << QStringList{QStringLiteral("quantita:ArtQuantitaNonZeroId")} << none
                                        << QList<int>{0, 1, 2};
        QTest::newRow("specifications assigned") << QStringList{QStringLiteral("capitolati:ArtAssegnatoId")} << none
                                                 << QList<int>{2};
        QTest::newRow("safety through the type") << QStringList{QStringLiteral("sicurezza:ArtAssegnatoId")} << none
                                                 << QList<int>{1, 3};
        // e0 and e1 both use M1, but e1 also lists M9, which the model does not know, and that
        // alone rejects it.
        QTest::newRow("a material; one unknown material rejects") << QStringList{QStringLiteral("materiali:M1")} << none
                                                                  << QList<int>{0};
        // Sections combine with "and": P1 holds 0, 2 and 3, quantity 0 holds 1 and 3, and only 3
        // is in both.
        QTest::newRow("two sections at once") << QStringList{QStringLiteral("creazione:P1"), QStringLiteral("quantita:ArtQuantitaZeroId")}
                                              << none << QList<int>{3};
        QTest::newRow("article code") << QStringList{} << QStringList{QStringLiteral("A.01"), QString(), QString()} << QList<int>{2};
        QTest::newRow("article description, any case")
            << QStringList{} << QStringList{QString(), QStringLiteral("MURATURA"), QString()} << QList<int>{2};
        // The text is looked for in the article formulas. Of the four elements only e2 names
        // Lunghezza in one.
        QTest::newRow("a parameter named in an expression")
            << QStringList{} << QStringList{QString(), QString(), QStringLiteral("Lunghezza")} << QList<int>{2};
    }
    void elementsShown()
    {
        QFETCH(QStringList, checks);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, shown);
        const CAssignDataContent content = model();
        // The pane is declared before the filters that receive its address, so it is destroyed
        // after them.
        VFilterViewModel pane;
        F filtri(content);
        filtri.SetView(&pane);
        filtri.AddSections();
        for (const QString &check : checks) {
            // A misspelt check must stop the row here. Otherwise the click would have no effect
            // and the row could pass for the wrong reason, above all where all elements are
            // expected.
            const VFilterNode node = nodeOf(filtri, check);
            QVERIFY2(node, qPrintable(check));
            pane.ClickButton(node);
            QVERIFY2(pane.GetCheck(node), qPrintable(check));
        }
        // The order follows the texts column: code, description, parameter.
        VFilterText *items[] = {&filtri.GetCodice(), &filtri.GetDescrizione(), &filtri.GetParametro()};
        for (int i = 0; i < 3; ++i) {
            if (!texts[i].isEmpty())
                items[i]->CommitText(texts[i]);
        }
        filtri.UpdateApplied();
        const bool texted = texts != QStringList{QString(), QString(), QString()};
        // Active means that something is checked or typed, not that an element is hidden. The row
        // for Nessuno under demolition has four visible elements and must still report true.
        QCOMPARE(filtri.IsFiltered(), !checks.isEmpty() || texted);
        QCOMPARE(visible(filtri, int(content.elementi.size())), shown);
    }

    // The sections hold the values of the model; one without values is
    // grey and refuses every check.
    void sectionsFromTheModel()
    {
        CAssignDataContent content = model();
        // All elements move to the unknown level before the filters are built, so the level
        // section finds no usable value although the level list itself has two entries.
        for (CQrzElemInfo &e : content.elementi)
            e.levelId = QStringLiteral("LX");
        VFilterViewModel pane;
        F filtri(content);
        filtri.SetView(&pane);
        filtri.AddSections();
        QStringList titles;
        for (VFilterItem *item : pane.GetFilterItems())
            titles << pane.GetItemText(item->GetRootItem());
        QCOMPARE(titles.size(), 13);
        QCOMPARE(titles.first(), QStringLiteral("Fase di Creazione"));
        QCOMPARE(titles.last(), QStringLiteral("Manutenzione"));
        // Both phases are creation phases; no element is demolished.
        QVERIFY(filtri.GetNode(F::FaseCreazione, QStringLiteral("P1")) && filtri.GetNode(F::FaseCreazione, QStringLiteral("P2")));
        QVERIFY(!filtri.GetNode(F::FaseDemolizione, QStringLiteral("P1")));
        QCOMPARE(pane.GetItemText(filtri.GetNode(F::FaseDemolizione, F::NessunoId())), QStringLiteral("Nessuno"));
        // The empty value of the parameter has no choice of its own.
        QCOMPARE(filtri.GetSubFilter(QStringLiteral("Lotto"))->keys.size(), 3);
        // The choice is keyed by the workset's id but shows its name.
        QCOMPARE(pane.GetItemText(filtri.GetNode(F::Workset, QStringLiteral("W2"))), QStringLiteral("Impianti"));
        VFilterRevitElementsTree &livello = filtri.GetSection(F::Livello);
        QVERIFY(!livello.IsEnabled());
        QVERIFY(!pane.GetChildItem(livello.GetRootItem()));
        // The click must leave the check at 0, and the filter must stay inactive afterwards. The
        // workset section shows that the other sections are not affected.
        pane.ClickButton(livello.GetRootItem());
        QCOMPARE(pane.GetCheck(livello.GetRootItem()), 0);
        filtri.UpdateApplied();
        QVERIFY(!filtri.IsFiltered());
        QVERIFY(filtri.GetSection(F::Workset).IsEnabled());
    }

    // The dialog's logic takes a change of the filters into its tree.
    void treeFollowsTheFilters()
    {
        CAssignDataModel data(nullptr, QString());
        // The content has to be in place before AddSections, because the choices are made from its
        // values.
        data.GetContent() = model();
        VFilterViewModel pane;
        data.GetFiltri().SetView(&pane);
        data.GetFiltri().AddSections();
        data.FillElemTree();
        // The four elements share family F and have no category, so one top-level node counts them
        // all.
        QCOMPARE(data.GetTree().GetNodeText(data.GetTree().GetChild(CTreeElemsTree::kRoot, 0)), QStringLiteral("F (4)"));
        pane.ClickButton(data.GetFiltri().GetNode(F::Workset, QStringLiteral("W2")));
        // Only e1 is in W2, so the count falls from 4 to 1. CanOk stays true because it depends on
        // the elements held, not on those shown.
        data.OnFilterChanged();
        QCOMPARE(data.GetTree().GetNodeText(data.GetTree().GetChild(CTreeElemsTree::kRoot, 0)), QStringLiteral("F (1)"));
        QVERIFY(data.CanOk());
    }
};
VTEST_CLASS(tst_CFilterRevitElements)
#include "tst_CFilterRevitElements.moc"
