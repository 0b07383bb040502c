/*
 * Converts expression text between its stored form, with a decimal point, and its shown form, with
 * a comma, and back. One table of text pairs drives the round trip, first with the two marks given
 * and then with a number pattern, and the pairs without quotes are also evaluated to compare their
 * values. A second test runs conversion, rounding, number formatting and parsing while an Italian
 * locale is requested.
 */
#include "vtest.h"
#include "VTestItalianLocale.h"
#include "VNumber.h"
#include "VNumberRound.h"
#include "VParserConvert.h"
#include "VParserExpression.h"
#include <QProcess>
#include <QtTest>
#include <clocale>
#include <cstdio>

class tst_VParserConvert : public QObject {
    Q_OBJECT
private slots:
    void convert_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "2.5" << "2,5";
        QTest::newRow("expression") << "(1.5+.5)*2" << "(1,5+,5)*2";
        // The point inside the quotes is part of a name, so only the 2.5 outside changes;
        // converting both would produce a different name.
        QTest::newRow("quoted name kept") << "\"L.1\"*2.5" << "\"L.1\"*2,5";
        QTest::newRow("function args") << "max(1.5;2)" << "max(1,5;2)";
        QTest::newRow("empty") << "" << "";
    }
    void convert()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const QString comma = QStringLiteral(",");
        const QString point = QStringLiteral(".");
        QCOMPARE(VParserConvert(stored, comma, point), shown);
        QCOMPARE(VParserPrint(shown, comma, point), stored);
        QCOMPARE(VParserConvert(stored, QStringLiteral("* #.##0,00")), shown);
        QCOMPARE(VParserPrint(shown, QStringLiteral("* #.##0,00")), stored);
        // Both forms evaluate alike.
        if (!stored.contains(u'"') && !stored.isEmpty()) {
            VParserExpression parser;
            QCOMPARE(parser.Evaluate(VParserString(stored)).GetValue(),
                     parser.Evaluate(VParserString(shown)).GetValue());
        }
    }

    // Under an Italian C locale (and Qt default locale) the stored forms keep
    // "." and the shown forms follow the pattern, never the process locale.
    void italianLocaleChangesNothing()
    {
        VTestItalianLocale italian;
        // The C locale may not turn out Italian on a given machine, so the snprintf check is
        // conditional while the checks after it run either way.
        const bool cLocale = italian.IsCLocaleItalian();
        if (cLocale) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.1f", 2.5);
            QCOMPARE(QByteArray(buf), QByteArray("2,5")); // the locale is really in force
        }
        QCOMPARE(VParserPrint(QStringLiteral("2,5*3"), QStringLiteral(","), QStringLiteral(".")),
                 QStringLiteral("2.5*3"));
        QCOMPARE(VNumberRound(2.345, 2, 5), 2.35);
        QCOMPARE(VNumber(1234.5, QStringLiteral("#.##0,00")), QStringLiteral("1.234,50"));
        double typed = 0;
        QCOMPARE(VNumber(QStringLiteral("1.234,5"), QStringLiteral("#.##0,00"), typed), 1);
        QCOMPARE(typed, 1234.5);
        // A lone point still reads as the decimal mark under a comma pattern, giving 2.5 and not
        // 25, whereas in 1.234,5 above it groups thousands.
        QCOMPARE(VNumber(QStringLiteral("2.5"), QStringLiteral("#.##0,00"), typed), 1);
        QCOMPARE(typed, 2.5);
        VParserExpression parser;
        QCOMPARE(parser.Evaluate(VParserString(QStringLiteral("2.5+2,5"))).GetValue(), 5.0);
    }
};
VTEST_CLASS(tst_VParserConvert)
#include "tst_VParserConvert.moc"
