#include "vtest.h"

#include "VColumnFit.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>

// A plain list's columns fit their names when the room allows, and keep
// their titles whole when it does not.
class tst_VColumnFit : public QObject {
    Q_OBJECT
private slots:
    void share_data()
    {
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("all fits") << QList<int>{200, 100} << QList<int>{50, 50} << 400 << QList<int>{200, 100};
        QTest::newRow("the longest cut alike") << QList<int>{250, 150} << QList<int>{50, 50} << 200 << QList<int>{100, 100};
        // Name, path, type and date at 560: the type and the date whole.
        QTest::newRow("short ones whole") << QList<int>{240, 330, 130, 80} << QList<int>{60, 70, 50, 50} << 560
                                          << QList<int>{175, 175, 130, 80};
        QTest::newRow("a pixel left over") << QList<int>{300, 300, 40} << QList<int>{50, 50, 40} << 241
                                           << QList<int>{101, 100, 40};
        QTest::newRow("titles before all") << QList<int>{250, 150} << QList<int>{120, 90} << 150 << QList<int>{120, 90};
    }
    void share()
    {
        QFETCH(QList<int>, wanted);
        QFETCH(QList<int>, floors);
        QFETCH(int, room);
        QFETCH(QList<int>, widths);
        QCOMPARE(VColumnFit::Share(wanted, floors, room), widths);
    }

    // Rows added after the list is shown: the name column grows to the
    // longest name, taking room the other columns did not need.
    void namesWholeBesideRoom()
    {
        QTreeWidget list;
        list.setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Note")});
        for (int c = 0; c < 3; ++c)
            list.setColumnWidth(c, 100);
        VColumnFit::Attach(&list);
        list.resize(620, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QString name = QStringLiteral("Piano di manutenzione del lavoro - scuola di via Verdi");
        new QTreeWidgetItem(&list, {name, QStringLiteral("Capitolati"), QString()});
        QTRY_VERIFY(list.header()->sectionSize(0) > list.fontMetrics().horizontalAdvance(name));
        QVERIFY(list.header()->sectionSize(2) >= list.header()->sectionSizeHint(2));
    }
};
VTEST_CLASS(tst_VColumnFit)
#include "tst_VColumnFit.moc"
