/*
 * Checks the numbering behind VCategorieDM14313, where three kinds of number meet: a work's
 * zero-based index, its code, and its node in a three-level tree of category, destination and
 * work. The table-driven tests take each work from code to index to node and back, then confirm
 * that sample headings are not mistaken for works. The remaining tests pin the out-of-range
 * answers and the order and indentation in which LoadTree delivers the tree. The expected numbers
 * are written out as literals rather than computed, so a renumbering in the class shows up as a
 * failure.
 */
#include "vtest.h"

#include "VCategorieDM14313.h"

#include <QtTest>

// The decree's classification: codes, degrees, and the node numbers that
// databases store, which must never change.
class tst_VCategorieDM14313 : public QObject {
    Q_OBJECT
private slots:
    // Every work with its degree and node, as the decree's table lists them.
    void everyWorkKeepsItsNode_data()
    {
        // Qt Test runs this slot before the test of the same name without _data, once per row. The
        // values streamed into a row must follow the order and types of these columns, and QFETCH
        // must ask for the same types.
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("grado");
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("parent");
        // Nodes run depth first and headings use up numbers too, which explains the gaps: E.02 is
        // 4, the next destination is 5, so E.03 is 6. Between E.22 at 31 and S.01 at 34 lie a
        // category, 32, and its first destination, 33.
        const struct {
            const char *code;
            double grado;
            int node, parent;
        } works[] = {
            {"E.01", 0.65, 3, 2},    {"E.02", 0.95, 4, 2},    {"E.03", 0.95, 6, 5},    {"E.04", 1.20, 7, 5},
            {"E.05", 0.65, 9, 8},    {"E.06", 0.95, 10, 8},   {"E.07", 1.20, 11, 8},   {"E.08", 0.95, 13, 12},
            {"E.09", 1.15, 14, 12},  {"E.10", 1.20, 15, 12},  {"E.11", 0.95, 17, 16},  {"E.12", 1.15, 18, 16},
            {"E.13", 1.20, 19, 16},  {"E.14", 0.65, 21, 20},  {"E.15", 0.95, 22, 20},  {"E.16", 1.20, 23, 20},
            {"E.17", 0.65, 25, 24},  {"E.18", 0.95, 26, 24},  {"E.19", 1.20, 27, 24},  {"E.20", 0.95, 29, 28},
            {"E.21", 1.20, 30, 28},  {"E.22", 1.55, 31, 28},  {"S.01", 0.70, 34, 33},  {"S.02", 0.50, 35, 33},
            {"S.03", 0.95, 37, 36},  {"S.04", 0.90, 38, 36},  {"S.05", 1.05, 40, 39},  {"S.06", 1.15, 41, 39},
            {"IA.01", 0.75, 44, 43}, {"IA.02", 0.85, 45, 43}, {"IA.03", 1.15, 47, 46}, {"IA.04", 1.30, 48, 46},
            {"IB.04", 0.55, 50, 49}, {"IB.05", 0.70, 51, 49}, {"IB.06", 0.70, 53, 52}, {"IB.07", 0.75, 54, 52},
            {"IB.08", 0.50, 56, 55}, {"IB.09", 0.60, 57, 55}, {"IB.10", 0.75, 58, 55}, {"IB.11", 0.90, 60, 59},
            {"IB.12", 1.00, 61, 59}, {"V.01", 0.40, 64, 63},  {"V.02", 0.45, 66, 65},  {"V.03", 0.75, 68, 67},
            {"D.01", 0.65, 71, 70},  {"D.02", 0.45, 73, 72},  {"D.03", 0.55, 74, 72},  {"D.04", 0.65, 76, 75},
            {"D.05", 0.80, 77, 75},  {"T.01", 0.95, 80, 79},  {"T.02", 0.70, 82, 81},  {"T.03", 1.20, 84, 83},
            {"P.01", 0.85, 87, 86},  {"P.02", 0.85, 89, 88},  {"P.03", 0.85, 91, 90},  {"P.04", 0.85, 93, 92},
            {"P.05", 0.85, 95, 94},  {"P.06", 0.85, 97, 96},  {"U.01", 0.90, 100, 99}, {"U.02", 0.95, 102, 101},
            {"U.03", 1.00, 104, 103},
        };
        // The code doubles as the row name, so a failure names the work concerned.
        for (const auto &w : works)
            QTest::newRow(w.code) << QString::fromLatin1(w.code) << w.grado << w.node << w.parent;
    }
    void everyWorkKeepsItsNode()
    {
        QFETCH(QString, code);
        QFETCH(double, grado);
        QFETCH(int, node);
        QFETCH(int, parent);
        // Looking up the lower-case form proves that case is ignored, while GetOperaCode below
        // must still return the upper-case spelling.
        const int opera = VCategorieDM14313::GetTipoOperaByCode(code.toLower());
        // QVERIFY leaves the test on failure, so an index of -1 never reaches the calls below.
        QVERIFY(opera >= 0);
        QCOMPARE(VCategorieDM14313::GetOperaCode(opera), code);
        QCOMPARE(VCategorieDM14313::GetOperaGrado(opera), grado);
        // Both directions are checked: E.03 is index 2, which must give node 6, and node 6 must
        // give 2 again.
        QCOMPARE(VCategorieDM14313::GetIdFromOpera(opera), node);
        QCOMPARE(VCategorieDM14313::GetOperaFromId(node), opera);
        QVERIFY(VCategorieDM14313::IsIdOpera(node));
        QCOMPARE(VCategorieDM14313::GetIdParent(node), parent);
        // A work's parent node is its destination, so the text reached through the tree must equal
        // the one reached through the index.
        QCOMPARE(VCategorieDM14313::GetTextId(parent), VCategorieDM14313::GetDestinazioneFunzionaleTextOpera(opera));
        QVERIFY(!VCategorieDM14313::GetOperaText(opera).isEmpty());
    }

    void categoriesAndDestinations_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("text");
        // Parent 0 marks a category, the top level; the last three rows are destinations, whose
        // parent is a category node.
        QTest::newRow("EDILIZIA") << 1 << 0 << "EDILIZIA";
        QTest::newRow("STRUTTURE") << 32 << 0 << "STRUTTURE";
        QTest::newRow("IMPIANTI") << 42 << 0 << "IMPIANTI";
        // Texts are compared character by character, including the typographic apostrophe.
        QTest::newRow("MOBILITA") << 62 << 0 << "INFRASTRUTTURE PER LA MOBILITA’";
        QTest::newRow("IDRAULICA") << 69 << 0 << "IDRAULICA";
        QTest::newRow("TECNOLOGIE") << 78 << 0 << "TECNOLOGIE DELLA INFORMAZIONE E DELLA COMUNICAZIONE";
        QTest::newRow("PAESAGGIO") << 85 << 0
                                   << "PAESAGGIO, AMBIENTE, NATURALIZZA ZIONE, AGROALIMEN TARE, ZOOTECNICA, RURALITA’, FORESTE";
        QTest::newRow("TERRITORIO") << 98 << 0 << "TERRITORIO E URBANISTICA";
        QTest::newRow("Residenza") << 8 << 1 << "Residenza";
        QTest::newRow("Strutture speciali") << 39 << 32 << "Strutture speciali";
        QTest::newRow("Pianificazione") << 103 << 98 << "Pianificazione";
    }
    void categoriesAndDestinations()
    {
        QFETCH(int, node);
        QFETCH(int, parent);
        QFETCH(QString, text);
        // A heading has no code, so the combined text is the bare title, with no " - " separator.
        QCOMPARE(VCategorieDM14313::GetCodeTextId(node), text);
        QCOMPARE(VCategorieDM14313::GetIdParent(node), parent);
        QVERIFY(!VCategorieDM14313::IsIdOpera(node));
        // -1 means "not a work"; 0 could not serve, being the index of E.01.
        QCOMPARE(VCategorieDM14313::GetOperaFromId(node), -1);
        QCOMPARE(VCategorieDM14313::GetCodeId(node), QString());
    }

    void lookupsAtTheEdges()
    {
        // The 22 E works and 6 S works take indexes 0 to 27, so IA.01 is 28 and IA.03 is 30.
        QCOMPARE(VCategorieDM14313::GetTipoOperaByCode("ia.03"), 30);
        // The IB codes start at IB.04, so IB.01 is unknown.
        QCOMPARE(VCategorieDM14313::GetTipoOperaByCode("IB.01"), -1);
        QCOMPARE(VCategorieDM14313::GetIdFromOpera(60), 104);
        QCOMPARE(VCategorieDM14313::GetIdFromOpera(0), 3);
        // The last valid index is 60; one past it gives 0, which is no node because numbering
        // starts at 1.
        QCOMPARE(VCategorieDM14313::GetIdFromOpera(61), 0);
        QCOMPARE(VCategorieDM14313::GetIdParent(0), 0);
        QVERIFY(!VCategorieDM14313::IsIdOpera(0));
        QCOMPARE(VCategorieDM14313::GetCodeTextId(64),
                 QStringLiteral("V.01 - Interventi di manutenzione su viabilità ordinaria"));
        // Category numbers count from 1, so the last work belongs to 8, yet GetCategoriaText below
        // counts from 0 and finds that same category at 7.
        QCOMPARE(VCategorieDM14313::GetAssocedCategoria(VCategorieDM14313::GetAssocedDestinazioneFunzionale(60)), 8);
        QCOMPARE(VCategorieDM14313::GetAssocedCategoriaOpera(0), 1);
        QCOMPARE(VCategorieDM14313::GetCategoriaText(7), QStringLiteral("TERRITORIO E URBANISTICA"));
        QCOMPARE(VCategorieDM14313::GetOperaText(4),
                 QStringLiteral("Edifici, pertinenze, autorimesse semplici, senza particolari esigenze tecniche. "
                                "Edifici provvisori di modesta importanza"));
        QCOMPARE(VCategorieDM14313::GetOperaText(39), QStringLiteral("Campi fotovoltaici - Parchi eolici"));
        QCOMPARE(VCategorieDM14313::GetOperaText(60),
                 QStringLiteral("Strumenti di pianificazione generale ed attuativa e di pianificazione di settore"));
    }

    void treeForAList()
    {
        QStringList texts;
        QList<int> ids;
        // The callback receives nodes in ascending order, so position i in the lists holds node i
        // + 1.
        VCategorieDM14313::LoadTree([&](const QString &t, int id) {
            texts << t;
            ids << id;
        });
        QCOMPARE(texts.size(), 104);
        QCOMPARE(ids.first(), 1);
        QCOMPARE(ids.last(), 104);
        QCOMPARE(texts.at(0), QStringLiteral("EDILIZIA"));
        // Each level adds four spaces: none for a category, four for a destination, eight for a
        // work.
        QVERIFY(texts.at(2).startsWith(QStringLiteral("        E.01 - ")));
        QVERIFY(texts.at(1).startsWith(QStringLiteral("    Insediamenti")));
    }
};

VTEST_CLASS(tst_VCategorieDM14313)
#include "tst_VCategorieDM14313.moc"
