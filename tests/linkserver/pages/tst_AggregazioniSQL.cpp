// The query that finds the articles of the ticked aggregations.
#include "vtest.h"

#include "CAggregazioniFilterData.h"
#include "CArticoliGrid.h"

#include <QtTest>

// The query is checked as text alone, so no database is opened. A changed space, bracket or id
// order in the builder makes a row fail.
class tst_AggregazioniSQL : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
};

void tst_AggregazioniSQL::text_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<qint32>>("ids");
    QTest::addColumn<QString>("sql");

    // No id means no condition to write, so the result is an empty string and not a query over the
    // whole archive.
    QTest::newRow("nothing ticked") << 0 << QList<qint32>{} << QString();
    // An article has to hold both ids: its matching rows are grouped and their count must be 2,
    // the number of ids. The ids go in as 5, 3 and come out as 3, 5.
    QTest::newRow("intersection of two")
        << 1 << QList<qint32>{5, 3}
        << "SELECT IdArticolo FROM ElencoAggregazioniValori WHERE IdArchivio=12 AND (IdAggregazione=3 OR "
           "IdAggregazione=5) GROUP BY IdArticolo HAVING Count(IdArticolo)=2";
    QTest::newRow("intersection of one")
        << 1 << QList<qint32>{7}
        << "SELECT IdArticolo FROM ElencoAggregazioniValori WHERE IdArchivio=12 AND (IdAggregazione=7) GROUP BY "
           "IdArticolo HAVING Count(IdArticolo)=1";
    QTest::newRow("union")
        << 0 << QList<qint32>{3, 5}
        << "SELECT DISTINCT IdArticolo FROM ElencoAggregazioniValori WHERE IdArchivio=12 AND (IdAggregazione=3 OR "
           "IdAggregazione=5)";
    // The null entry and the ticked ids stay one condition inside the archive.
    QTest::newRow("union with the null entry")
        << 0 << QList<qint32>{0, 3, 5}
        << "SELECT Elenco.Id AS IdArticolo FROM Elenco LEFT JOIN ElencoAggregazioniValori ON Elenco.Id = "
           "ElencoAggregazioniValori.IdArticolo WHERE Elenco.IdArchivio=12 AND (ElencoAggregazioniValori.Id IS NULL OR "
           "(IdAggregazione=3 OR IdAggregazione=5))";
    // Id 0 stands for the null entry. Without other ids the bracketed OR falls away and only the
    // IS NULL test is left.
    QTest::newRow("union with the null entry alone")
        << 0 << QList<qint32>{0}
        << "SELECT Elenco.Id AS IdArticolo FROM Elenco LEFT JOIN ElencoAggregazioniValori ON Elenco.Id = "
           "ElencoAggregazioniValori.IdArticolo WHERE Elenco.IdArchivio=12 AND ElencoAggregazioniValori.Id IS NULL";
    // This is the largest qint32; it must be written as plain digits, without exponent or group
    // separators.
    QTest::newRow("large ids in decimal")
        << 0 << QList<qint32>{2147483647}
        << "SELECT DISTINCT IdArticolo FROM ElencoAggregazioniValori WHERE IdArchivio=12 AND "
           "(IdAggregazione=2147483647)";
}

void tst_AggregazioniSQL::text()
{
    QFETCH(int, mode);
    QFETCH(QList<qint32>, ids);
    QFETCH(QString, sql);
    CAggregazioniFilterData data;
    data.SetMode(mode);
    for (const qint32 id : ids)
        data.Set(id);
    // 12 is the archive id that each non-empty expected query carries in its WHERE.
    QCOMPARE(CArticoliGrid::GetAggregazioniSQL(12, data), sql);
}

VTEST_CLASS(tst_AggregazioniSQL)
#include "tst_AggregazioniSQL.moc"
