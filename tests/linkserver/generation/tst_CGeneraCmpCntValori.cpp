#include "vtest.h"

#include "GenerationFixture.h"

#include "CGeneraCmpCnt.h"

#include <QtTest>

using namespace fixture;

class tst_CGeneraCmpCntValori : public QObject {
    Q_OBJECT

    // Runs on `elems` with the grid changed by `choose` (row, code) pairs.
    static void run(DemoBanks &banks, const QList<Elem> &elems, const QList<QPair<int, int>> &choose)
    {
        const QString path = banks.path(QStringLiteral("v.txt"));
        QVERIFY(writeAll(path, cmpCntFile(elems)));
        Prompt prompt;
        CGeneraCmpCnt g(banks.app.get(), path);
        g.Inizializza();
        QVERIFY(g.SelezionaArchivio(banks.demo().IdMisureLavoro()));
        for (const auto &[row, code] : choose)
            g.GetGrid().Choose(row, g.GetGrid().GetPosition(code));
        QCOMPARE(g.OnOK(), 1);
    }
    static Elem elem(DemoBanks &banks, int i)
    {
        Elem e;
        e.key = QStringLiteral("E%1").arg(i);
        e.id = QString::number(500 + i);
        e.own = artText({art(1, banks.demo().Articoli(1).at(0), 0, QStringLiteral("1"))}, 0);
        return e;
    }

private slots:
    // Levels are category 3 by default; two levels whose names differ only
    // in case are one value, and an element on an unlisted level has none.
    void levels()
    {
        DemoBanks banks;
        Elem a = elem(banks, 1);
        Elem b = elem(banks, 2);
        b.level = QStringLiteral("312");
        Elem c = elem(banks, 3);
        c.level = QStringLiteral("999");
        run(banks, {a, b, c}, {});
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureCategorie WHERE Categoria=3")), 1);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(DISTINCT IdCategoria3) FROM MisureQuantita")), 1);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE IdCategoria3 IS NULL")), 1);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureCategorieNomi WHERE Indice=2 AND Nome='Livello Revit'")), 1);
    }

    // Categories of the model: a path of values in a category, one value of
    // the names joined by CR LF in the zone.
    void categories_data()
    {
        QTest::addColumn<bool>("zone");
        QTest::newRow("category") << false;
        QTest::newRow("zone") << true;
    }
    void categories()
    {
        QFETCH(bool, zone);
        DemoBanks banks;
        Elem a = elem(banks, 1);
        a.cats = {{QStringLiteral("-2008044"), QStringLiteral("Tubazioni")}, {QStringLiteral("-2008049"), QStringLiteral("Segmenti")}};
        Elem b = elem(banks, 2);
        b.cats = {{QStringLiteral("-2008044"), QStringLiteral("TUBAZIONI")}};
        run(banks, {a, b}, {{zone ? CGeneraCatGrid::kZona : 3, 3}});
        if (zone) {
            QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureZone")), 2);
            QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureZone WHERE DescrizioneView=?"), {QStringLiteral("Tubazioni\r\nSegmenti")}), 1);
        } else {
            // Row 3 (category 4) holds the category attribute from the start.
            QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureCategorie WHERE Categoria=4")), 2);
            QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureCategorie WHERE Categoria=4 AND IdParent IS NOT NULL")), 1);
            QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(DISTINCT IdCategoria4) FROM MisureQuantita")), 2);
        }
    }

    // A long text: the code is cut to its column, the descriptions keep it
    // whole; a project parameter's value keeps it whole in the code too.
    void longTexts()
    {
        DemoBanks banks;
        const QString family = QString(60, QLatin1Char('F'));
        const QString lotto = QString(70, QLatin1Char('L'));
        Elem a = elem(banks, 1);
        a.family = family;
        a.params = {{QStringLiteral("Lotto"), lotto}};
        QByteArray file = cmpCntFile({a});
        file.replace("Lotto A", lotto.toLatin1());
        const QString path = banks.path(QStringLiteral("v.txt"));
        QVERIFY(writeAll(path, file));
        Prompt prompt;
        CGeneraCmpCnt g(banks.app.get(), path);
        g.Inizializza();
        QVERIFY(g.SelezionaArchivio(banks.demo().IdMisureLavoro()));
        g.GetGrid().Choose(10, g.GetGrid().GetPosition(1001));
        QCOMPARE(g.OnOK(), 1);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT LENGTH(Codice) FROM MisureCategorie WHERE Categoria=5")), 50);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT LENGTH(DescrizioneView) FROM MisureCategorie WHERE Categoria=5")), 60);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT LENGTH(Codice) FROM MisureCategorie WHERE Categoria=11")), 70);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE IdCategoria11 IS NOT NULL")), 1);
    }
};

VTEST_CLASS(tst_CGeneraCmpCntValori)
#include "tst_CGeneraCmpCntValori.moc"
