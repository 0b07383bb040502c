#include "vtest.h"
#include <vfc/VDate.h>
#include <QtTest>

class tst_VDate : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << VDateShort(0) << "05/03/2024";
        QTest::newRow("long") << VDateLong(0) << "5 marzo 2024";
        QTest::newRow("date and time") << "gg/MM/aaaa HH:mm" << "05/03/2024 07:09";
        QTest::newRow("hours dot minutes") << "hh.mm" << "07.09";
        QTest::newRow("single letters") << "g/M/aa H:m:s" << "5/3/24 7:9:4";
        QTest::newRow("month short") << "g MMM aaaa" << "5 mar 2024";
        QTest::newRow("seconds") << "HH:mm:ss" << "07:09:04";
        QTest::newRow("other characters stay") << "aaaa-MM-gg \"x\"" << "2024-03-05 \"x\"";
        QTest::newRow("lone a stays") << "a aaa" << "a 24a";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        const QDateTime t(QDate(2024, 3, 5), QTime(7, 9, 4));
        QString result;
        QCOMPARE(VDate(t, pattern, result), 1);
        QCOMPARE(result, expected);
    }

    void afternoonIsTwentyFourHour()
    {
        const QDateTime t(QDate(2024, 12, 31), QTime(19, 45));
        QCOMPARE(VDate(t, QStringLiteral("hh.mm")), QStringLiteral("19.45"));
        QCOMPARE(VDate(t, QStringLiteral("g MMMM")), QStringLiteral("31 dicembre"));
    }

    void nullDateFails()
    {
        QString result = QStringLiteral("x");
        QCOMPARE(VDate(QDateTime(), VDateShort(0), result), 0);
        QVERIFY(result.isEmpty());
    }

    void compareDays()
    {
        const QDateTime morning(QDate(2024, 3, 5), QTime(0, 1));
        const QDateTime evening(QDate(2024, 3, 5), QTime(23, 59));
        const QDateTime next(QDate(2024, 3, 6), QTime(0, 0));
        QCOMPARE(VDateCompareDate(morning, evening), 0);
        QCOMPARE(VDateCompareDate(evening, next), -1);
        QCOMPARE(VDateCompareDate(next, morning), 1);
    }

    void convert()
    {
        const QDateTime t(QDate(2024, 3, 5), QTime(7, 9, 4));
        const qint64 secs = VDateConvert(t);
        QCOMPARE(VDateConvert(secs, 0), t);
        QCOMPARE(VDateConvert(secs, 1), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    }
};
VTEST_CLASS(tst_VDate)
#include "tst_VDate.moc"
