// A test program whose classes skip, all or in part: how the shared test
// main counts them (ctest's "Skipped" only for a class that did nothing but
// skip) is checked from tst_vfc.
#include "vtest.h"

#include <QtTest>

// Every function skips on its own, a data row too.
class SkipsEach : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {}
    void first() { QSKIP("needs what is not there"); }
    void rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void rows() { QSKIP("needs what is not there"); }
    void cleanupTestCase() {}
};
VTEST_CLASS(SkipsEach)

// The whole class skips at its start.
class SkipsAtStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QSKIP("needs root"); }
    void never() { QFAIL("ran after its class skipped"); }
};
VTEST_CLASS(SkipsAtStart)

// One function runs, one skips: the class ran.
class SkipsSome : public QObject {
    Q_OBJECT
private slots:
    void runs() { QVERIFY(true); }
    void skips() { QSKIP("needs what is not there"); }
};
VTEST_CLASS(SkipsSome)

// A data row skips, the other runs: the class ran.
class SkipsOneRow : public QObject {
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("skips") << true;
        QTest::newRow("runs") << false;
    }
    void rows()
    {
        QFETCH(bool, skip);
        if (skip)
            QSKIP("needs what is not there");
    }
};
VTEST_CLASS(SkipsOneRow)

#include "vtest_skips.moc"
