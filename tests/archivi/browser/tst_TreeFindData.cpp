/*
 * Builds a small item tree with a chain thousands of levels deep and checks which index
 * TreeFindData returns for an id, over the whole model or below a start item. Each data row gets a
 * fresh Tree, and its start item is itself located by a whole-tree search, so the rows with a
 * start rest on that search too.
 */
#include "vtest.h"

#include "TreeFindData.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

QStandardItem *item(long id)
{
    auto *i = new QStandardItem(QString::number(id));
    i->setData(qlonglong(id), Qt::UserRole);
    return i;
}

// 1 { 2 { 4 }, 3 }, 5 { 6 }, and a chain of 5,000 levels below 6.
struct Tree {
    QStandardItemModel model;
    QStandardItem *chainEnd = nullptr;
    Tree()
    {
        QStandardItem *one = item(1), *two = item(2), *five = item(5), *six = item(6);
        two->appendRow(item(4));
        one->appendRow(two);
        one->appendRow(item(3));
        five->appendRow(six);
        model.appendRow(one);
        model.appendRow(five);
        // The chain hangs below item 6 with ids 100000 to 104999, one child per level, so the last
        // id is also the deepest.
        QStandardItem *at = six;
        for (int level = 0; level < 5000; ++level) {
            QStandardItem *next = item(100000 + level);
            at->appendRow(next);
            at = next;
        }
        chainEnd = at;
    }
    QModelIndex find(long data, QStandardItem *start = nullptr) const
    {
        return TreeFindData(model, start ? start->index() : QModelIndex(), data);
    }
};

} // namespace

// The search of a tree for an item by its data.
class tst_TreeFindData : public QObject {
    Q_OBJECT
private slots:
    void find_data()
    {
        QTest::addColumn<long>("data");
        QTest::addColumn<long>("start"); // 0: the whole tree
        QTest::addColumn<long>("found"); // 0: none
        QTest::newRow("top level") << 5L << 0L << 5L;
        QTest::newRow("nested") << 4L << 0L << 4L;
        QTest::newRow("below a start") << 4L << 1L << 4L;
        // Item 1 exists, but a search that starts at it covers only what lies below it.
        QTest::newRow("start itself is not compared") << 1L << 1L << 0L;
        QTest::newRow("outside the start") << 6L << 1L << 0L;
        QTest::newRow("a leaf finds nothing") << 4L << 4L << 0L;
        QTest::newRow("missing") << 77L << 0L << 0L;
        QTest::newRow("deepest of a deep chain") << 104999L << 0L << 104999L;
    }
    void find()
    {
        QFETCH(long, data);
        QFETCH(long, start);
        QFETCH(long, found);
        Tree t;
        QStandardItem *from = nullptr;
        // No item has the id 0, so 0 is free to mean "no start" here and "no hit" in the
        // comparison below.
        if (start) {
            const QModelIndex s = TreeFindData(t.model, {}, start);
            QVERIFY(s.isValid());
            from = t.model.itemFromIndex(s);
        }
        const QModelIndex hit = t.find(data, from);
        QCOMPARE(hit.isValid() ? long(hit.data(Qt::UserRole).toLongLong()) : 0L, found);
    }
};

VTEST_CLASS(tst_TreeFindData)
#include "tst_TreeFindData.moc"
