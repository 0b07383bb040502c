/*
 * Builds element trees from small hand-made contents and compares them as indented text, which
 * shows order, nesting and counts in one list. Each case fills the content through GetContent,
 * sets the grouping or the element filter where it needs one, and then calls FillElemTree, which
 * makes the tree that is read. The last test reads the same kind of tree through the Qt item
 * model, to check that both agree.
 */
#include "vtest.h"

#include "AssignFixture.h"
#include "CAssignDataModel.h"
#include "CTreeElemsTree.h"

#include <QtTest>

using namespace assign;

namespace {

// The tree as text: one line per node in pre-order, two blanks a level.
QStringList dump(const CTreeElemsTree &tree)
{
    // The root has no line of its own, so its children start at depth 0. Captions without a name
    // begin with a blank: at depth 1 such a node reads as two blanks of indent plus " (3)".
    QStringList out;
    // A lambda cannot name itself through auto, so std::function is used to let it call itself for
    // the children.
    std::function<void(int, int)> walk = [&](int node, int depth) {
        for (int c = tree.GetFirstChild(node); c != CTreeElemsTree::kNone; c = tree.GetNextSibling(c)) {
            out << QString(depth * 2, u' ') + tree.GetNodeText(c);
            walk(c, depth + 1);
        }
    };
    walk(CTreeElemsTree::kRoot, 0);
    return out;
}

} // namespace

// Grouping of the elements in the tree: strategies, order and captions.
class tst_CTreeElemsTree : public QObject {
    Q_OBJECT
private slots:
    void grouping_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QList<CQrzElemInfo>>("elements");
        QTest::addColumn<QList<CQrzElemInfo>>("types");
        QTest::addColumn<QStringList>("tree");
        const QString muri = QStringLiteral("Muri");
        const QString fam = QStringLiteral("Muro di base");
        // The type's name "30 cm" is the caption of the type node. Rows that do not pass this list
        // get a nameless type node instead.
        const QList<CQrzElemInfo> t1 = {tipo(QStringLiteral("T1"), QStringLiteral("30 cm"))};

        // Element 1 comes first and is in P2, yet Fase 1 leads, because the groups follow the
        // order of the phase list and not that of the elements.
        QTest::newRow("levels > phases, in the lists' order")
            << int(CAssignDataModel::LivelliFasi)
            << QList<CQrzElemInfo>{elem(QStringLiteral("1"), {}, fam, {muri}, QStringLiteral("T1"), QStringLiteral("L1"), QStringLiteral("P2")),
                                   elem(QStringLiteral("2"), {}, fam, {muri}, QStringLiteral("T1"), QStringLiteral("L1"), QStringLiteral("P1"))}
            << t1
            << QStringList{QStringLiteral("Livello 1 (2)"), QStringLiteral("  Fase 1 (1)"), QStringLiteral("    Muri (1)"),
                           QStringLiteral("      Muro di base (1)"), QStringLiteral("        30 cm (1)"),
                           QStringLiteral("          ID: 2"), QStringLiteral("  Fase 2 (1)"), QStringLiteral("    Muri (1)"),
                           QStringLiteral("      Muro di base (1)"), QStringLiteral("        30 cm (1)"),
                           QStringLiteral("          ID: 1")};
        // Element 3 returns to Fase 1 after element 2 has opened an equal "Muri" under Fase 2. A
        // group therefore has to be found by its parent as well as its name, or element 3 would
        // land under the wrong phase or in a second "Muri".
        QTest::newRow("a group met again after another parent's equal one")
            << int(CAssignDataModel::Fasi)
            << QList<CQrzElemInfo>{elem(QStringLiteral("1"), {}, fam, {muri}, QStringLiteral("T1"), QStringLiteral("L1"), QStringLiteral("P1")),
                                   elem(QStringLiteral("2"), {}, fam, {muri}, QStringLiteral("T1"), QStringLiteral("L1"), QStringLiteral("P2")),
                                   elem(QStringLiteral("3"), {}, fam, {muri}, QStringLiteral("T1"), QStringLiteral("L1"), QStringLiteral("P1"))}
            << t1
            << QStringList{QStringLiteral("Fase 1 (2)"), QStringLiteral("  Muri (2)"), QStringLiteral("    Muro di base (2)"),
                           QStringLiteral("      30 cm (2)"), QStringLiteral("        ID: 1"), QStringLiteral("        ID: 3"),
                           QStringLiteral("Fase 2 (1)"), QStringLiteral("  Muri (1)"), QStringLiteral("    Muro di base (1)"),
                           QStringLiteral("      30 cm (1)"), QStringLiteral("        ID: 2")};
        // X and Y are not in the phase list. Each gets its own nameless node, even though the
        // captions look the same, and both stand before Fase 1. Inside Fase 1 the level list
        // decides again: element 4 on L1 precedes element 1 on L2.
        QTest::newRow("phases > levels; unknown ids first, each apart")
            << int(CAssignDataModel::FasiLivelli)
            << QList<CQrzElemInfo>{elem(QStringLiteral("1"), {}, fam, {}, {}, QStringLiteral("L2"), QStringLiteral("P1")),
                                   elem(QStringLiteral("2"), {}, fam, {}, {}, QStringLiteral("L1"), QStringLiteral("X")),
                                   elem(QStringLiteral("3"), {}, fam, {}, {}, QStringLiteral("L1"), QStringLiteral("Y")),
                                   elem(QStringLiteral("4"), {}, fam, {}, {}, QStringLiteral("L1"), QStringLiteral("P1"))}
            << QList<CQrzElemInfo>{}
            << QStringList{QStringLiteral(" (1)"), QStringLiteral("  Livello 1 (1)"), QStringLiteral("    Muro di base (1)"),
                           QStringLiteral("       (1)"), QStringLiteral("        ID: 2"),
                           QStringLiteral(" (1)"), QStringLiteral("  Livello 1 (1)"), QStringLiteral("    Muro di base (1)"),
                           QStringLiteral("       (1)"), QStringLiteral("        ID: 3"),
                           QStringLiteral("Fase 1 (2)"), QStringLiteral("  Livello 1 (1)"), QStringLiteral("    Muro di base (1)"),
                           QStringLiteral("       (1)"), QStringLiteral("        ID: 4"),
                           QStringLiteral("  Livello 2 (1)"), QStringLiteral("    Muro di base (1)"),
                           QStringLiteral("       (1)"), QStringLiteral("        ID: 1")};
        // Element 1 goes to A > B and element 2 directly to A, so A counts 2 and has both a
        // category and a family as children. B must come before "Muro di base".
        QTest::newRow("categories nest; category nodes before family nodes")
            << int(CAssignDataModel::Nessuno)
            << QList<CQrzElemInfo>{elem(QStringLiteral("1"), {}, fam, {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("T1")),
                                   elem(QStringLiteral("2"), {}, fam, {QStringLiteral("A")}, QStringLiteral("T1"))}
            << t1
            << QStringList{QStringLiteral("A (2)"), QStringLiteral("  B (1)"), QStringLiteral("    Muro di base (1)"),
                           QStringLiteral("      30 cm (1)"), QStringLiteral("        ID: 1"),
                           QStringLiteral("  Muro di base (1)"), QStringLiteral("    30 cm (1)"), QStringLiteral("      ID: 2")};
        // Family b is met first but sorted after A. Under A the types T1 and T2 have different
        // keys and the same name, so they form one node with 2 elements. Element 1 has a name,
        // which is added after its id.
        QTest::newRow("capitals first; equal type names share a node")
            << int(CAssignDataModel::Nessuno)
            << QList<CQrzElemInfo>{elem(QStringLiteral("1"), QStringLiteral("Muro"), QStringLiteral("b"), {muri}, QStringLiteral("T1")),
                                   elem(QStringLiteral("2"), {}, QStringLiteral("A"), {muri}, QStringLiteral("T1")),
                                   elem(QStringLiteral("3"), {}, QStringLiteral("A"), {muri}, QStringLiteral("T2"))}
            << QList<CQrzElemInfo>{tipo(QStringLiteral("T1"), QStringLiteral("30 cm")), tipo(QStringLiteral("T2"), QStringLiteral("30 cm"))}
            << QStringList{QStringLiteral("Muri (3)"), QStringLiteral("  A (2)"), QStringLiteral("    30 cm (2)"),
                           QStringLiteral("      ID: 2"), QStringLiteral("      ID: 3"), QStringLiteral("  b (1)"),
                           QStringLiteral("    30 cm (1)"), QStringLiteral("      ID: 1 - Muro")};
        // T8 and T9 have no record and the third key is empty. Unlike unknown phases, these are
        // not kept apart: all three elements share one node.
        QTest::newRow("type keys without a record share one nameless node")
            << int(CAssignDataModel::Nessuno)
            << QList<CQrzElemInfo>{elem(QStringLiteral("1"), {}, fam, {}, QStringLiteral("T8")),
                                   elem(QStringLiteral("2"), {}, fam, {}, QStringLiteral("T9")),
                                   elem(QStringLiteral("3"), {}, fam, {}, QString())}
            << QList<CQrzElemInfo>{}
            << QStringList{QStringLiteral("Muro di base (3)"), QStringLiteral("   (3)"), QStringLiteral("    ID: 1"),
                           QStringLiteral("    ID: 2"), QStringLiteral("    ID: 3")};
        // Chained QString::arg calls would replace markers inside inserted text. With "%1 (%2)"
        // and the family "%1 %2", the first call gives "%1 %2 (%2)", and a second call with 1
        // would turn that into "1 %2 (%2)".
        QTest::newRow("texts holding place markers stay as they are")
            << int(CAssignDataModel::Nessuno)
            << QList<CQrzElemInfo>{elem(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%1 %2"), {}, {})}
            << QList<CQrzElemInfo>{}
            << QStringList{QStringLiteral("%1 %2 (1)"), QStringLiteral("   (1)"), QStringLiteral("    ID: %1 - %2")};
    }
    void grouping()
    {
        QFETCH(int, grouping);
        QFETCH(QList<CQrzElemInfo>, elements);
        QFETCH(QList<CQrzElemInfo>, types);
        QFETCH(QStringList, tree);
        CAssignDataModel model(nullptr, QString());
        // This is a reference into the model, so the lists filled below are the ones FillElemTree
        // reads.
        CAssignDataContent &c = model.GetContent();
        // The order of these two lists is the order the level and phase groups must follow. L1,
        // L2, P1 and P2 are the only known ids; X and Y in the rows rely on being absent.
        c.livelli.infos = {{QStringLiteral("L1"), QStringLiteral("Livello 1"), 0, 0}, {QStringLiteral("L2"), QStringLiteral("Livello 2"), 0, 0}};
        c.fasi.infos = {{QStringLiteral("P1"), QStringLiteral("Fase 1")}, {QStringLiteral("P2"), QStringLiteral("Fase 2")}};
        c.elementi = elements;
        // Types are stored under their own key, which is what an element's type key refers to.
        for (const CQrzElemInfo &t : types)
            c.tipi.insert(t.elemKey, t);
        // The grouping has to be set before the tree is filled, since the comparison reads the
        // tree made by that call.
        model.SetGrouping(grouping);
        model.FillElemTree();
        QCOMPARE(dump(model.GetTree()), tree);
        // The first top-level node is selected.
        QCOMPARE(model.GetSelectedNode(), model.GetTree().GetChild(CTreeElemsTree::kRoot, 0));
    }

    // The element filters leave elements out of the tree; OK follows the
    // elements of the file, shown or not.
    void filtersAndOk()
    {
        QCOMPARE(CAssignDataModel::GroupingNames(), (QStringList{QStringLiteral("Nessuno"), QStringLiteral("Fasi"), QStringLiteral("Livelli"),
                                                                 QStringLiteral("Fasi > Livelli"), QStringLiteral("Livelli > Fasi")}));
        CAssignDataModel model(nullptr, QString());
        // With no elements the fill must still work. It leaves no nodes and no selection, and OK
        // is refused.
        model.FillElemTree();
        QCOMPARE(model.GetTree().GetChildCount(CTreeElemsTree::kRoot), 0);
        QCOMPARE(model.GetSelectedNode(), CTreeElemsTree::kNone);
        QVERIFY(!model.CanOk());

        model.GetContent().elementi = {elem(QStringLiteral("1"), {}, QStringLiteral("F"), {}, {}),
                                       elem(QStringLiteral("2"), {}, QStringLiteral("F"), {}, {})};
        // The filter gets the position in elementi, not the id: position 1 is the element with id
        // 2. It takes effect with the next FillElemTree.
        model.SetElemFilter([](int index) { return index == 1; });
        model.FillElemTree();
        QCOMPARE(dump(model.GetTree()), (QStringList{QStringLiteral("F (1)"), QStringLiteral("   (1)"), QStringLiteral("    ID: 2")}));
        // Hiding both elements empties the tree, but the content still holds two, so OK stays
        // allowed. In the empty case above it was refused.
        model.SetElemFilter([](int) { return false; });
        model.FillElemTree();
        QCOMPARE(model.GetTree().GetChildCount(CTreeElemsTree::kRoot), 0);
        QVERIFY(model.CanOk());
    }

    // The item model answers positions, parents and texts as the tree has them.
    void itemModel()
    {
        CAssignDataModel model(nullptr, QString());
        // Both elements share category C and differ in family, so C has two rows, F and then G.
        model.GetContent().elementi = {elem(QStringLiteral("1"), {}, QStringLiteral("F"), {QStringLiteral("C")}, {}),
                                       elem(QStringLiteral("2"), {}, QStringLiteral("G"), {QStringLiteral("C")}, {})};
        // The article goes to element 2 alone, whose marks are read below.
        model.GetContent().elementi[1].artInfos = {art(1, 1)};
        model.FillElemTree();
        CTreeElemsItemModel *items = model.GetElemModel();
        QCOMPARE(items->rowCount(), 1);
        // Model indexes are taken only after the tree is filled, because a refill would make
        // earlier ones invalid.
        const QModelIndex cat = items->index(0, 0);
        QCOMPARE(items->data(cat).toString(), QStringLiteral("C (2)"));
        QCOMPARE(items->rowCount(cat), 2);
        const QModelIndex g = items->index(1, 0, cat);
        QCOMPARE(items->data(g).toString(), QStringLiteral("G (1)"));
        QCOMPARE(items->parent(g), cat);
        // Two steps down from G: first the nameless type node, then the element itself.
        const QModelIndex e2 = items->index(0, 0, items->index(0, 0, g));
        QCOMPARE(items->data(e2, CTreeElemsItemModel::KindRole).toInt(), 6);
        // The element has an article and nothing else assigned, so the article mark must be the
        // only one set.
        QCOMPARE(items->data(e2, CTreeElemsItemModel::MarksRole).toInt(), int(CTreeElemsItemModel::MarkArt));
        // Going from index to tree node and back must give the same index; otherwise selection by
        // node would point at another row.
        QCOMPARE(items->IndexOf(items->NodeOf(e2)), e2);
        // C has only rows 0 and 1, so row 2 must give an invalid index.
        QVERIFY(!items->index(2, 0, cat).isValid());
    }
};
VTEST_CLASS(tst_CTreeElemsTree)
#include "tst_CTreeElemsTree.moc"
