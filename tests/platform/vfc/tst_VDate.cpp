/*
 * Converts between QDateTime and Italian date text in both directions, with patterns that write
 * the day as g and the year as a. VDate is overloaded: given a date it writes text, given a text
 * it fills a date, and the forms with an output argument answer 1 or 0. Most of the cases are data
 * rows, one pattern and one expected result in each. Smaller tests cover comparison by day,
 * conversion to seconds and back, and the help message with its example.
 */
#include "vtest.h"
#include "VDate.h"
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
        // Single letters drop the leading zero, while aa gives the last two digits of the year.
        QTest::newRow("single letters") << "g/M/aa H:m:s" << "5/3/24 7:9:4";
        QTest::newRow("month short") << "g MMM aaaa" << "5 mar 2024";
        QTest::newRow("seconds") << "HH:mm:ss" << "07:09:04";
        QTest::newRow("other characters stay") << "aaaa-MM-gg \"x\"" << "2024-03-05 \"x\"";
        // The letter a counts in pairs: the first one is alone and stays, the next two give 24,
        // and the third of that group is left over and stays as well.
        QTest::newRow("lone a stays") << "a aaa" << "a 24a";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Day, month, hour, minute and second all have one digit, so that missing or surplus zeros
        // show.
        const QDateTime t(QDate(2024, 3, 5), QTime(7, 9, 4));
        QString result;
        QCOMPARE(VDate(t, pattern, result), 1);
        QCOMPARE(result, expected);
    }

    void afternoonIsTwentyFourHour()
    {
        const QDateTime t(QDate(2024, 12, 31), QTime(19, 45));
        // The small hh does not mean a twelve-hour clock: 19 stays 19.
        QCOMPARE(VDate(t, QStringLiteral("hh.mm")), QStringLiteral("19.45"));
        QCOMPARE(VDate(t, QStringLiteral("g MMMM")), QStringLiteral("31 dicembre"));
    }

    void nullDateFails()
    {
        // Filled beforehand, so that the test sees the old text being cleared on failure.
        QString result = QStringLiteral("x");
        QCOMPARE(VDate(QDateTime(), VDateShort(0), result), 0);
        QVERIFY(result.isEmpty());
    }

    void compareDays()
    {
        const QDateTime morning(QDate(2024, 3, 5), QTime(0, 1));
        const QDateTime evening(QDate(2024, 3, 5), QTime(23, 59));
        const QDateTime next(QDate(2024, 3, 6), QTime(0, 0));
        // The time of day does not count: 0:01 and 23:59 are equal, while midnight one minute
        // later is already another day.
        QCOMPARE(VDateCompareDate(morning, evening), 0);
        QCOMPARE(VDateCompareDate(evening, next), -1);
        QCOMPARE(VDateCompareDate(next, morning), 1);
    }

    void convert()
    {
        const QDateTime t(QDate(2024, 3, 5), QTime(7, 9, 4));
        const qint64 secs = VDateConvert(t);
        // The seconds carry the time too. A second argument of 0 keeps it, 1 cuts it back to
        // midnight.
        QCOMPARE(VDateConvert(secs, 0), t);
        QCOMPARE(VDateConvert(secs, 1), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    }

    // What users type into a date field, read with the field's pattern.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("expected"); // null: refused
        const QString shortDate = VDateShort(0);
        const QString dateTime = QStringLiteral("gg/MM/aaaa HH:mm");
        // Time parts left out are 0, which is also what the parser must supply when the text has
        // no time.
        auto at = [](int y, int m, int d, int h = 0, int min = 0, int sec = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, min, sec));
        };
        QTest::newRow("short") << "05/03/2024" << shortDate << at(2024, 3, 5);
        QTest::newRow("single digits") << "5/3/2024" << shortDate << at(2024, 3, 5);
        // The separators typed need not be those of the pattern, and blanks around the text are
        // ignored.
        QTest::newRow("other separators") << " 5-3.2024 " << shortDate << at(2024, 3, 5);
        QTest::newRow("two-digit year") << "5/3/24" << shortDate << at(2024, 3, 5);
        // Two-digit years can fall in either century: 24 is 2024, but 95 is 1995.
        QTest::newRow("two-digit year, last century") << "5/3/95" << shortDate << at(1995, 3, 5);
        QTest::newRow("leap day") << "29/02/2024" << shortDate << at(2024, 2, 29);
        // A day that does not exist is refused, not carried over to 1 March.
        QTest::newRow("no leap day") << "29/02/2023" << shortDate << QDateTime();
        QTest::newRow("day 32") << "32/01/2024" << shortDate << QDateTime();
        QTest::newRow("month 13") << "01/13/2024" << shortDate << QDateTime();
        QTest::newRow("missing year") << "05/03" << shortDate << QDateTime();
        QTest::newRow("trailing text") << "05/03/2024 x" << shortDate << QDateTime();
        QTest::newRow("letters") << "oggi" << shortDate << QDateTime();
        QTest::newRow("empty") << "" << shortDate << QDateTime();
        QTest::newRow("date and time") << "05/03/2024 07:09" << dateTime << at(2024, 3, 5, 7, 9);
        // The time may be missing though the pattern has one; a missing year, in the row with
        // 05/03, is refused.
        QTest::newRow("time left out") << "05/03/2024" << dateTime << at(2024, 3, 5);
        QTest::newRow("hour 24") << "05/03/2024 24:00" << dateTime << QDateTime();
        QTest::newRow("long") << "5 marzo 2024" << VDateLong(0) << at(2024, 3, 5);
        QTest::newRow("long, short month, any case") << "5 MAR 2024" << VDateLong(0) << at(2024, 3, 5);
        QTest::newRow("long, typed with numbers") << "5/3/2024" << VDateLong(0) << at(2024, 3, 5);
        QTest::newRow("unknown month") << "5 marz 2024" << VDateLong(0) << QDateTime();
        // Without a date in the pattern the day is 30 December 1899, the zero day of OLE dates.
        QTest::newRow("time only") << "19.45" << "hh.mm" << at(1899, 12, 30, 19, 45);
        QTest::newRow("seconds") << "07:09:04" << "HH:mm:ss" << at(1899, 12, 30, 7, 9, 4);
        QTest::newRow("year first") << "2024-03-05" << "aaaa-MM-gg" << at(2024, 3, 5);
        // With no separators the digits are cut by the widths in the pattern: 05, 03, 2024.
        QTest::newRow("without separators") << "05032024" << "ggMMaaaa" << at(2024, 3, 5);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QDateTime, expected);
        // A value that no row expects: a refused text must leave it in place, and an accepted one
        // must replace it.
        const QDateTime before(QDate(2000, 1, 1), QTime(12, 0));
        QDateTime value = before;
        QCOMPARE(VDate(text, pattern, value), expected.isValid() ? 1 : 0);
        QCOMPARE(value, expected.isValid() ? expected : before);
    }

    void parseWithoutYearTakesThisYear()
    {
        QDateTime value;
        // The parts missing from the pattern are filled in, the day with 1 and the year with the
        // current one.
        QCOMPARE(VDate(QStringLiteral("marzo"), QStringLiteral("MMMM"), value), 1);
        QCOMPARE(value.date(), QDate(QDate::currentDate().year(), 3, 1));
    }

    void messageShowsAnExample()
    {
        QVERIFY(VDateMessage(VDateShort(0)).contains(QStringLiteral("31/12/2024")));
        QVERIFY(VDateMessage(QStringLiteral("hh.mm")).contains(QStringLiteral("18.30")));
        QVERIFY(VDateMessage().contains(QStringLiteral("31/12/2024")));
    }
};
VTEST_CLASS(tst_VDate)
#include "tst_VDate.moc"
