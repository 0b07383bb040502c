/*
 * Checks the grid that assigns model attributes to the 21 rows of a generation: the list it
 * offers, the codes it starts with and what a choice changes. A list position and a code are
 * different numbers, as "Livello Revit" stands at position 3 and has code 2. Load() has to come
 * first, since it builds both the list and the rows.
 */
#include "vtest.h"

#include "CGeneraCatGrid.h"

#include <QtTest>

namespace {

// Turns id and name pairs into the parameter set Load() takes, in the given order, which is also
// their order in the list.
CQrzDocParInfos parametri(const QList<QPair<int, QString>> &list)
{
    CQrzDocParInfos p;
    for (const auto &[id, name] : list) {
        CQrzDocParInfos::CQrzDocParInfo info;
        info.id = id;
        info.name = name;
        p.infos << info;
    }
    return p;
}

} // namespace

class tst_CGeneraCatGrid : public QObject {
    Q_OBJECT

private slots:
    void listAndFirstCodes()
    {
        CGeneraCatGrid grid;
        grid.Load({});
        QCOMPARE(grid.GetListTexts(),
                 QStringList({"Nessun dato", "Fase Creazione Revit", "Fase Demolizione Revit", "Livello Revit", "Categoria Revit",
                              "Famiglia Revit", "Tipo Revit", "ID Elemento Revit", "Workset Revit"}));
        QCOMPARE(grid.rows.size(), 21);
        QList<int> codes;
        for (const auto &r : std::as_const(grid.rows))
            codes << r.code;
        // By row, not by list position: the second row starts with code 6, and the thirteen rows
        // from index 8 on start without data.
        QCOMPARE(codes, QList<int>({1, 6, 2, 3, 4, 5, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(grid.rows[0].name, QStringLiteral("Categorie 1"));
        QCOMPARE(grid.rows[20].name, QStringLiteral("Zona"));
        QCOMPARE(grid.GetExampleText(5), QStringLiteral("Esempio: Generico - 30 cm"));
        QCOMPARE(grid.GetExampleText(0), QString());
    }

    void projectParameters()
    {
        CGeneraCatGrid grid;
        grid.Load(parametri({{1001, QStringLiteral("Lotto")}, {2, QStringLiteral("Quota")}}));
        // Nine fixed entries, the heading and two parameters make twelve; the heading is at
        // position 9 and the parameters follow at 10 and 11.
        QCOMPARE(grid.GetListTexts().size(), 12);
        QCOMPARE(grid.GetListTexts().at(9), QStringLiteral("PARAMETRI DI PROGETTO"));
        QCOMPARE(grid.GetListTexts().at(10), QStringLiteral("\tLotto"));
        QCOMPARE(grid.GetCodeAt(9), 0);
        QCOMPARE(grid.GetCodeAt(10), 1001);
        QCOMPARE(grid.GetCodeText(1001), QStringLiteral("Lotto"));
        // An unknown code reads like "no data" instead of failing, so IsValidCode() is needed to
        // tell the two apart.
        QCOMPARE(grid.GetCodeText(4242), QStringLiteral("Nessun dato"));
        QVERIFY(grid.IsValidCode(1001));
        QVERIFY(!grid.IsValidCode(4242));
        // A parameter whose id is a fixed code gives that code and its text.
        QCOMPARE(grid.GetCodeAt(11), 2);
        QCOMPARE(grid.GetCodeText(2), QStringLiteral("Livello Revit"));
    }

    // A code is held by one row only; the heading and "Nessun dato" by any.
    void choose_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("changed");
        // The names count rows from 1, the data from 0: index 2 holds code 2 after Load(), and
        // choosing position 3 for index 4 takes it away. The changed rows come with the chosen one
        // first, then the one that lost its code.
        QTest::newRow("level moves from row 3 to row 5") << 4 << 3 << 2 << QList<int>{4, 2};
        QTest::newRow("heading gives no data") << 10 << 9 << 0 << QList<int>{10};
        QTest::newRow("parameter into the zone") << 20 << 10 << 1001 << QList<int>{20};
        // The row has no data already, and is still reported as changed.
        QTest::newRow("no data twice") << 12 << 0 << 0 << QList<int>{12};
    }
    void choose()
    {
        QFETCH(int, row);
        QFETCH(int, position);
        QFETCH(int, code);
        QFETCH(QList<int>, changed);
        CGeneraCatGrid grid;
        grid.Load(parametri({{1001, QStringLiteral("Lotto")}}));
        QCOMPARE(grid.Choose(row, position), changed);
        QCOMPARE(grid.rows[row].code, code);
        // Code 0 is left out, as several rows may hold it at once.
        for (int r = 0; r < grid.rows.size(); ++r)
            if (r != row && code != 0)
                QVERIFY(grid.rows[r].code != code);
    }
};

VTEST_CLASS(tst_CGeneraCatGrid)
#include "tst_CGeneraCatGrid.moc"
