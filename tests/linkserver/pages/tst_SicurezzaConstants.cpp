// The constants of the safety pages: the phase images by type, children
// and marker, the phase types in display order for the type filter, and
// the type criteria's test.
#include "vtest.h"

#include "CSicurezzaBDPage.h"
#include "CSicurezzaTipologiaFilterTreeData.h"

#include "VSicurezzaFasiTable.h"

#include <QtTest>

// These tests need neither banks nor pages: they call static functions, read the tables and use a
// criteria object on its own.
class tst_SicurezzaConstants : public QObject {
    Q_OBJECT
private slots:
    void faseImage_data();
    void faseImage();
    void typesInDisplayOrder_data();
    void typesInDisplayOrder();
    void typeCriteria_data();
    void typeCriteria();
};

void tst_SicurezzaConstants::faseImage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("children");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("image");
    // Display order 2 is type 1: closed 12, leaf 14, framed 15 and 17.
    QTest::newRow("order 2, children") << 1 << true << 0 << 12;
    // Each display order owns six consecutive images, starting at order times six. A leaf adds 2
    // and a marker adds 3: order 2 gives 12, 14, 15 and 17.
    QTest::newRow("order 2, leaf") << 1 << false << 0 << 14;
    QTest::newRow("order 2, children, marked") << 1 << true << 1 << 15;
    // Marker 7 gives the same frame as 1 does elsewhere, so the marker acts as a flag and its size
    // does not matter.
    QTest::newRow("order 2, leaf, marked") << 1 << false << 7 << 17;
    QTest::newRow("group (type 17, order 0)") << 17 << true << 0 << 0;
    QTest::newRow("phase (type 0, order 1)") << 0 << false << 0 << 8;
    // Order 5 starts at 30; 2 for the leaf and 3 for the marker make 35.
    QTest::newRow("risk (type 4, order 5)") << 4 << false << 1 << 35;
    QTest::newRow("last order (type 15, order 25)") << 15 << true << 0 << 150;
    // A code that is no type counts as order 0; only its low byte is read.
    QTest::newRow("no type") << 200 << false << 0 << 2;
    // 260 is 0x104, whose low byte is 4: the risk type, order 5, so 30 + 2 = 32.
    QTest::newRow("low byte") << 256 + 4 << false << 0 << 32;
}

void tst_SicurezzaConstants::faseImage()
{
    QFETCH(int, type);
    QFETCH(bool, children);
    QFETCH(int, marker);
    QFETCH(int, image);
    QCOMPARE(CSicurezzaBDPage::GetFaseImage(type, children, marker), image);
}

// The row names are the display orders. Order and type are easily confused, as order 7 is type 6
// while order 16 is type 7.
void tst_SicurezzaConstants::typesInDisplayOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << 17 << "Gruppo di fasi";
    QTest::newRow("1") << 1 << 0 << "Fase lavorativa";
    QTest::newRow("5") << 5 << 4 << "Rischio";
    QTest::newRow("16") << 16 << 7 << "Nota";
    QTest::newRow("7") << 7 << 6 << "Dispositivo di protezione";
    QTest::newRow("24") << 24 << 28 << "Documento";
    QTest::newRow("25") << 25 << 15 << "Fase con sottofasi";
}

void tst_SicurezzaConstants::typesInDisplayOrder()
{
    QFETCH(int, order);
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(VSicurezzaFasiTable::GetTypeCount(), 26);
    QCOMPARE(VSicurezzaFasiTable::s_nFasiTypeFromOrder[order], type);
    // The two tables are each other's inverse.
    QCOMPARE(int(VSicurezzaFasiTable::s_nFasiOrderFromType[type]), order);
    // The name is looked up by type, not by order; passing the order would return the name of
    // another type.
    QCOMPARE(VSicurezzaFasiTable::GetName(type), name);
}

// The match column is passed in and out, while result tells whether the criteria took part. A
// criteria can turn a match into 0 but not back into 1: in "already failed" the type fits and the
// match still stays 0, so several criteria can be run one after the other.
void tst_SicurezzaConstants::typeCriteria_data()
{
    QTest::addColumn<int>("applied");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("matchBefore");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("match");
    QTest::newRow("not applied: untouched") << 0 << 4 << 1 << 5 << 0 << 1;
    QTest::newRow("same type") << 1 << 4 << 1 << 4 << 1 << 1;
    QTest::newRow("other type") << 1 << 4 << 1 << 5 << 1 << 0;
    QTest::newRow("already failed") << 1 << 4 << 0 << 4 << 1 << 0;
    // Ticked without a choice: the "not assigned" type, which no phase has.
    QTest::newRow("not assigned") << 1 << -1 << 1 << 0 << 1 << 0;
}

void tst_SicurezzaConstants::typeCriteria()
{
    QFETCH(int, applied);
    QFETCH(int, chosen);
    QFETCH(int, matchBefore);
    QFETCH(int, type);
    QFETCH(int, result);
    QFETCH(int, match);
    CSicurezzaTipologiaFilterTreeData data;
    data.m_bApplied = applied;
    data.m_nTipo = chosen;
    // Select changes its first argument, so it gets a copy of the fetched value.
    int m = matchBefore;
    QCOMPARE(data.Select(m, type), result);
    QCOMPARE(m, match);
    data.Reset();
    QCOMPARE(data.IsApplied(), 0);
    // Reset puts the type at 0 and not at -1. As 0 is also a real type, "Fase lavorativa", the
    // applied flag has to be read before the type means anything.
    QCOMPARE(data.m_nTipo, 0);
}

VTEST_CLASS(tst_SicurezzaConstants)
#include "tst_SicurezzaConstants.moc"
