/*
 * Checks the text helpers that build SQL and read connection strings, comparing strings only, with
 * no database opened. Filters are joined from a table of rows; literals and connection texts are
 * checked inline.
 */
#include "vtest.h"

#include "VdbConnectionString.h"
#include "VdbSQL.h"

#include <QtTest>

class tst_VdbSQL : public QObject {
    Q_OBJECT
private slots:
    void filterAdd_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("joined");
        QTest::newRow("both") << "Type=1" << "Delete=0" << "Type=1 AND Delete=0";
        QTest::newRow("first empty") << "" << "Delete=0" << "Delete=0";
        QTest::newRow("second blank") << "Type=1" << "  " << "Type=1";
        // Without the parentheses AND would bind tighter than OR, and C=3 would limit only B=2.
        QTest::newRow("or kept together") << "A=1 OR B=2" << "C=3" << "(A=1 OR B=2) AND C=3";
    }
    void filterAdd()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, joined);
        // The result comes back in the first argument, so a is what gets compared.
        VdbFilterAdd(a, b);
        QCOMPARE(a, joined);
    }

    void literals()
    {
        // Each quote is doubled, even one already doubled: two become four. No outer quotes are
        // added, unlike the date below.
        QCOMPARE(VdbSQL(QStringLiteral("l'uno e l''altro")), QStringLiteral("l''uno e l''''altro"));
        // A lone number is written as a truth value, so 5 gives 1.
        QCOMPARE(VdbSQL(5), QStringLiteral("1"));
        QCOMPARE(VdbSQL(0), QStringLiteral("0"));
        QCOMPARE(VdbSQL(nullptr, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), QStringLiteral("'2024-01-02 03:04:05'"));
        QCOMPARE(VdbSQL(nullptr, QDateTime()), QStringLiteral("NULL"));
    }

    void connectionText()
    {
        VdbConnectionString plain(QStringLiteral("/tmp/a b.db"));
        QVERIFY(plain.IsProviderMSJet());
        QCOMPARE(plain.GetDataSource(), QStringLiteral("/tmp/a b.db"));
        // The quotes keep the semicolon inside the path; the key is found in lower case too.
        VdbConnectionString full(QStringLiteral("Provider=SQLite;data source=\"/tmp/x;y.db\";Mode=13"));
        QCOMPARE(full.GetDataSource(), QStringLiteral("/tmp/x;y.db"));
        QVERIFY(full.IsModeReadOnly());
        // GetText must quote the path again, or this second parse would cut it at the semicolon.
        VdbConnectionString again(full.GetText());
        QCOMPARE(again.GetDataSource(), QStringLiteral("/tmp/x;y.db"));
        QVERIFY(again == full);
        VdbConnectionString server(QStringLiteral("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=Lavori"));
        QVERIFY(!server.IsProviderMSJet());
        QCOMPARE(server.GetShowText(), QStringLiteral("srv - Lavori"));
        QVERIFY(server != full);
        // The short name a window shows, the whole text in its tip.
        QCOMPARE(full.GetShowName(), QStringLiteral("x;y"));
        QCOMPARE(server.GetShowName(), QStringLiteral("Lavori"));
        // With no catalog to show, the name falls back to the data source.
        QCOMPARE(VdbConnectionString(QStringLiteral("Provider=PostgreSQL;Data Source=srv")).GetShowName(), QStringLiteral("srv"));
    }
};
VTEST_CLASS(tst_VdbSQL)
#include "tst_VdbSQL.moc"
