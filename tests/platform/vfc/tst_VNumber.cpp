/*
 * Checks numbers in Italian notation on their way to text and back, and the decimal rounding
 * beneath. A pattern has up to three sections, for positive, negative and zero, and VNumberGetInfo
 * takes it apart; VNumber uses patterns both for writing a value and for reading typed text.
 * VNumberRound is compared with fixed results and with VNumberRoundByDigits, the slower reference.
 * Further tests cover the functions that build patterns, whole numbers, comparison with a
 * tolerance and the help message.
 */
#include "vtest.h"
#include "VNumber.h"
#include "VNumberCreate.h"
#include "VNumberInfo.h"
#include "VNumberRound.h"
#include "VNumberRound_p.h"

#include <cmath>
#include <cstring>
#include <QtTest>
#include <limits>
#include <random>

class tst_VNumber : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("colour");
        const int none = VNumberInfo::NoColour;
        const QString num = QStringLiteral("#.##0,00");
        QTest::newRow("grouped") << num << 1234567.891 << "1.234.567,89" << none;
        QTest::newRow("negative gets minus") << num << -1234.5 << "-1.234,50" << none;
        QTest::newRow("zero") << num << 0.0 << "0,00" << none;
        QTest::newRow("half away up") << "0,00" << 2.345 << "2,35" << none;
        QTest::newRow("half away negative") << "0,00" << -2.345 << "-2,35" << none;
        // The double nearest to 1.005 lies a little below it, so rounding the binary value would
        // give 1,00. The expected 1,01 needs the shortest decimal text of the double.
        QTest::newRow("decimal not binary") << "0,00" << 1.005 << "1,01" << none;
        // The sign is decided after rounding: what rounds to zero has no minus.
        QTest::newRow("tiny negative is zero") << "0,00" << -0.004 << "0,00" << none;
        // Grouping follows rounding as well: the carry makes a fourth digit, which needs its
        // point.
        QTest::newRow("carry") << num << 999.995 << "1.000,00" << none;
        QTest::newRow("large") << "#.##0" << 1e20 << "100.000.000.000.000.000.000" << none;
        QTest::newRow("three sections positive") << "#.##0,00;[Rosso]-#.##0,00;\"zero\"" << 5.0 << "5,00" << none;
        QTest::newRow("three sections negative")
            << "#.##0,00;[Rosso]-#.##0,00;\"zero\"" << -5.0 << "-5,00" << int(VNumberInfo::Rosso);
        QTest::newRow("three sections zero") << "#.##0,00;[Rosso]-#.##0,00;\"zero\"" << 0.0 << "zero" << none;
        // A section for negative numbers gets the value without its sign, as the section itself
        // marks it: (3,00) and not (-3,00).
        QTest::newRow("parentheses for negative") << "0,00;(0,00)" << -3.0 << "(3,00)" << none;
        QTest::newRow("two sections zero uses positive") << "0,00;(0,00)" << 0.0 << "0,00" << none;
        QTest::newRow("colour lower case") << "[blu]0" << 7.0 << "7" << int(VNumberInfo::Blu);
        QTest::newRow("percent") << "0,00%" << 0.1234 << "12,34%" << none;
        QTest::newRow("percent with blank") << "#.##0,0000 %" << 0.05 << "5,0000 %" << none;
        // The factor 100 has to be applied in decimal, so that the 5 behind -2,34 remains an exact
        // half and rounds away from zero.
        QTest::newRow("percent scaled in decimal") << "0,00%" << -0.02345 << "-2,35%" << none;
        // The star takes the character after it, here a blank, as the fill. Neither of them
        // appears in the text.
        QTest::newRow("fill adds nothing") << "* #.##0,00" << 1234.5 << "1.234,50" << none;
        QTest::newRow("fill integer") << "* 0" << -12.5 << "-13" << none;
        // With a single section the minus goes in front of the whole text, before the currency
        // sign.
        QTest::newRow("currency") << "€ #.##0,00" << -3.5 << "-€ 3,50" << none;
        QTest::newRow("optional decimals trimmed") << "0,0#" << 1.5 << "1,5" << none;
        QTest::newRow("optional decimals kept") << "0,0#" << 1.25 << "1,25" << none;
        QTest::newRow("no leading zero") << "#,##" << 0.5 << ",5" << none;
        QTest::newRow("hash zero is empty") << "#" << 0.0 << "" << none;
        // The integer digits are written even though the pattern has no place for them.
        QTest::newRow("decimals without integer placeholder") << ",00" << 12.5 << "12,50" << none;
        QTest::newRow("quoted text and blanks") << "0 \"m²\"" << 3.0 << "3 m²" << none;
        // A point groups thousands when it stands between digit places; at the end it is ordinary
        // text.
        QTest::newRow("point not between digits") << "0." << 5.0 << "5." << none;
        QTest::newRow("empty pattern is default") << "" << 1234.5 << "1.234,50" << none;
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QFETCH(int, colour);
        QString result;
        int gotColour = -1;
        QCOMPARE(VNumber(value, pattern, result, &gotColour), 1);
        QCOMPARE(result, expected);
        QCOMPARE(gotColour, colour);
    }

    void unreadablePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("unknown colour") << "[Viola]0,00";
        QTest::newRow("unclosed colour") << "[Rosso0,00";
        QTest::newRow("unclosed quote") << "0 \"m";
    }
    void unreadablePatterns()
    {
        QFETCH(QString, pattern);
        QString result = QStringLiteral("x");
        QCOMPARE(VNumber(1.0, pattern, result), 0);
        QVERIFY(result.isEmpty());
        VNumberInfo info;
        // A mark to recognise an untouched structure: an unreadable pattern clears the text result
        // but leaves info as it was.
        info.digits = 7;
        QCOMPARE(VNumberGetInfo(pattern, info), 0);
        QCOMPARE(info.digits, 7L);
        // The pattern is fine here; it is the infinite value that is refused.
        QCOMPARE(VNumber(qInf(), QStringLiteral("0"), result), 0);
    }

    void infoWalksSections()
    {
        const QString pattern = QStringLiteral("* #.##0,00;[Rosso]-0,000;0%");
        VNumberInfo info;
        // The same info goes through three calls, because its position says where the next section
        // starts. The first call stops at the semicolon, the last one at the end of the pattern.
        QCOMPARE(VNumberGetInfo(pattern, info), 1);
        QCOMPARE(info.digits, 2L);
        // The smallest first dropped digit that rounds up, so 5 is the usual rounding.
        QCOMPARE(info.rounding, 5L);
        QCOMPARE(info.thousand, QStringLiteral("."));
        QCOMPARE(info.decimal, QStringLiteral(","));
        QCOMPARE(info.fill, QChar(u' '));
        QCOMPARE(info.position, int(pattern.indexOf(u';')));
        QCOMPARE(VNumberGetInfo(pattern, info), 1);
        QCOMPARE(info.digits, 3L);
        // The second section has no grouping, so the point found in the first one must not linger.
        QVERIFY(info.thousand.isEmpty());
        QCOMPARE(info.colour, int(VNumberInfo::Rosso));
        QCOMPARE(VNumberGetInfo(pattern, info), 1);
        QCOMPARE(info.digits, 2L); // "%" keeps two more decimals of the value
        QCOMPARE(info.percent, 1);
        QCOMPARE(info.position, int(pattern.size()));
        QCOMPARE(info.sections, 3);

        VNumberInfo byValue;
        // Given a value, the function picks the section itself: -1 leads to the second one, with
        // its red.
        QCOMPARE(VNumberGetInfo(-1.0, pattern, byValue), 1);
        QCOMPARE(byValue.colour, int(VNumberInfo::Rosso));
        QCOMPARE(VNumberColor(byValue.colour, 0x123456u), 0xFF0000u);
        // Without a colour in the pattern the caller's own colour comes back unchanged.
        QCOMPARE(VNumberColor(VNumberInfo::NoColour, 0x123456u), 0x123456u);
    }

    void round_data()
    {
        // digits is the number of decimals kept, and rounding the smallest first dropped digit
        // that rounds away from zero.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.345") << 2.345 << 2 << 5 << 2.35;
        QTest::newRow("-2.345") << -2.345 << 2 << 5 << -2.35;
        QTest::newRow("1.005") << 1.005 << 2 << 5 << 1.01;
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << 2 << 5 << 0.3;
        QTest::newRow("half to integer") << 2.5 << 0 << 5 << 3.0;
        QTest::newRow("negative half to integer") << -2.5 << 0 << 5 << -3.0;
        QTest::newRow("below half") << 2.4999 << 0 << 5 << 2.0;
        QTest::newRow("carry to new digit") << 9.995 << 2 << 5 << 10.0;
        // Negative digits round to the left of the comma: -2 keeps hundreds, and the 5 in the tens
        // of 1250 rounds up to 1300.
        QTest::newRow("hundreds") << 1250.0 << -2 << 5 << 1300.0;
        QTest::newRow("tiny to zero") << 1e-20 << 2 << 5 << 0.0;
        QTest::newRow("already short") << 1.5 << 4 << 5 << 1.5;
        // Threshold 0 rounds up as soon as anything is dropped: 2.341 gives 2.35, but 2.34 has
        // nothing to drop and stays.
        QTest::newRow("up on any digit") << 2.341 << 2 << 0 << 2.35;
        QTest::newRow("up on any digit exact") << 2.34 << 2 << 0 << 2.34;
        // No digit reaches 10, so this threshold cuts off.
        QTest::newRow("cut off") << 2.349 << 2 << 10 << 2.34;
        QTest::newRow("threshold 7 below") << 2.346 << 2 << 7 << 2.34;
        QTest::newRow("threshold 7 at") << 2.347 << 2 << 7 << 2.35;
        // Values whose product with the power of ten is not exact take the
        // digit-by-digit way; those already short keep their value.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << 2 << 5 << 0.3;
        QTest::newRow("binary below the half") << 1.005 << 2 << 5 << 1.01;
        QTest::newRow("whole, up on any digit") << 2.5 << 0 << 0 << 3.0;
        QTest::newRow("large and short") << 123456789012.5 << 1 << 5 << 123456789012.5;
        // Above 2^53, about 9.007e15, doubles no longer hold every whole number, and scaling by
        // 100 would lose digits. The value has no decimals and must come back as it is.
        QTest::newRow("beyond exact integers") << 12345678901234567.0 << 2 << 5 << 12345678901234567.0;
        QTest::newRow("negative short") << -42.25 << 2 << 0 << -42.25;
    }
    void round()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(int, rounding);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a small relative difference; the comparison bit for bit is in
        // roundAsByDigits.
        QCOMPARE(VNumberRound(value, digits, rounding), expected);
    }

    // A value with no more decimals than kept is returned as it is, whatever
    // the rounding threshold.
    void roundKeepsShortValues()
    {
        for (int d = 0; d <= 6; ++d) {
            for (qint64 k = -2000; k <= 2000; k += 7) {
                // A whole number of up to ten digits divided by 10^d has at most d decimals, so
                // keeping d or more must change nothing.
                const double v = double(k * 1000003) / std::pow(10.0, d);
                for (long keep = d; keep <= d + 3; ++keep) {
                    // Threshold 0 is the hardest of the three: the slightest binary remainder
                    // mistaken for a digit would push the value up.
                    for (long rounding : {0L, 5L, 10L})
                        QCOMPARE(VNumberRound(v, keep, rounding), v);
                }
            }
        }
    }

    // The quick ways of rounding give the digit-by-digit result bit for bit
    // (the sign of a zero included), near the threshold too, where the
    // double and its shortest text fall on different sides of it.
    void roundAsByDigits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("rounding");
        // The thresholds are the usual 5, the extremes 1 and 9 among digits, 0 for any remainder
        // and 10 for cutting off.
        for (int rounding : {5, 1, 9, 0, 10}) {
            for (int digits : {0, 2, 3, 6}) {
                for (const char *kind : {"price by quantity", "near the threshold", "large", "tiny"}) {
                    QTest::addRow("%s, %d decimals, threshold %d", kind, digits, rounding)
                        << QString::fromLatin1(kind) << digits << rounding;
                }
            }
        }
        QTest::newRow("tens, threshold 5") << QStringLiteral("price by quantity") << -1 << 5;
        QTest::newRow("many decimals, threshold 5") << QStringLiteral("near the threshold") << 15 << 5;
    }
    void roundAsByDigits()
    {
        QFETCH(QString, kind);
        QFETCH(int, digits);
        QFETCH(int, rounding);
        // The seed depends on the row alone, so a failing row meets the same values when run
        // again. A negative sum wraps around to a large seed, which is well defined for unsigned
        // numbers.
        std::mt19937_64 random(quint64(digits * 31 + rounding));
        std::uniform_int_distribution<qint64> units(-100000000, 100000000);
        const double power = std::pow(10.0, digits);
        int failures = 0;
        // Compares the bytes, because == takes 0.0 and -0.0 for equal. Each difference is counted,
        // but just the first five are printed.
        const auto check = [&](double v) {
            const double quick = VNumberRound(v, digits, rounding);
            const double exact = VNumberRoundByDigits(v, digits, rounding);
            if (std::memcmp(&quick, &exact, sizeof quick) != 0 && ++failures <= 5)
                qWarning("%.17g: %.17g, by digits %.17g", v, quick, exact);
        };
        for (int i = 0; i < 3000; ++i) {
            const qint64 n = units(random);
            if (kind == QLatin1String("price by quantity")) {
                // A price in cents up to a million times a quantity with three decimals below 100,
                // both of either sign. Such products often miss their decimal value by a few last
                // bits.
                check(double(n) / 100 * (double(units(random) % 100000) / 1000));
            } else if (kind == QLatin1String("near the threshold")) {
                // The threshold in decimal and the doubles a few units of
                // the last place around it.
                double v = (double(n / 1000) + (rounding % 10) / 10.0 + (i % 10) / 100.0) / power;
                // Goes four doubles towards zero, then checks nine going outwards: four before the
                // starting value, the value itself and four beyond it. With 2 decimals and
                // threshold 5, an n of 12345 can start from 12.5 / 100 = 0.125.
                for (int ulp = 0; ulp < 4; ++ulp)
                    v = std::nextafter(v, 0.0);
                for (int ulp = 0; ulp < 9; ++ulp, v = std::nextafter(v, v < 0 ? -HUGE_VAL : HUGE_VAL))
                    check(v);
            } else if (kind == QLatin1String("large")) {
                // n stays below 2^27, so 25 more bits bring the value, counted in units of the
                // last kept decimal, close to the 53 bits a double can hold.
                check(std::ldexp(double(n) + 0.5, 52 - 27) / power * (1 + (i % 7) / 100.0));
            } else {
                // At most 0.0001 units of the last kept decimal. Thresholds from 1 up give a zero,
                // whose sign must agree too, while 0 moves a value that is not zero to a whole
                // unit.
                check(double(n) * 1e-12 / power);
            }
        }
        QCOMPARE(failures, 0);
    }

    void roundWithPattern()
    {
        QCOMPARE(VNumberRound(2.345, QStringLiteral("#.##0,00")), 2.35);
        // The value chooses the section: the negative one keeps three decimals, the positive one
        // would keep two.
        QCOMPARE(VNumberRound(-2.3456, QStringLiteral("0,00;-0,000")), -2.346);
        // 12,35% has two decimals, but as a plain value that is 0.1235, so four are kept.
        QCOMPARE(VNumberRound(0.123456, QStringLiteral("0,00%")), 0.1235);
    }

    void equal()
    {
        QVERIFY(VNumberEqual(2.5, 2.5));
        QVERIFY(VNumberEqual(0.1 + 0.2, 0.3));
        // The tolerance grows with the size of the numbers: a thousandth is nothing beside 1e9,
        // while 2.5 and 2.51 differ.
        QVERIFY(VNumberEqual(1e9, 1e9 + 1e-3));
        QVERIFY(!VNumberEqual(2.5, 2.51));
        QVERIFY(!VNumberEqual(0, 1e-6));
        QVERIFY(VNumberIsZero(1e-12));
        QVERIFY(!VNumberIsZero(0.001));
    }

    void builders_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << VNumberNumber() << "#.##0,00";
        // The smallest 32-bit number asks for the default count of decimals, which is 2.
        QTest::newRow("default digits grouped") << VNumberNumber(-2147483648L, 1, 0, 2) << "#.##0,00";
        QTest::newRow("default digits plain") << VNumberNumber(-2147483648L, 0, 0, 2) << "0,00";
        QTest::newRow("integer plain") << VNumberNumber(0, 0, 0, 2) << "0";
        // The same request written without a sign. Where long has 64 bits this is the positive
        // 2147483648 and has to be recognised too. The two # at the end are optional decimals.
        QTest::newRow("unsigned default digits") << VNumberNumber(0x80000000L, 2, 2, 2) << "#.##0,00##";
        QTest::newRow("no leading zero") << VNumberNumber(1, 0, 0, 0) << "#,0";
        QTest::newRow("currency") << VNumberCurrency() << "€ #.##0,00";
        VNumberCreateInfo info = VNumberDefaultCreateInfo(0);
        info.digits = 4;
        QTest::newRow("created") << VNumberCreate(info) << "#.##0,0000";
    }
    void builders()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(pattern, expected);
        // The patterns expected above rest on these defaults: two decimals, a comma and a point.
        QCOMPARE(VNumberDefaultDigits(), 2L);
        QCOMPARE(VNumberDefaultDecimal(), QStringLiteral(","));
        QCOMPARE(VNumberDefaultThousand(), QStringLiteral("."));
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << " 42 " << true << 42;
        // Written as a difference because 2147483648 does not fit an int, so the minus would apply
        // to a wider type.
        QTest::newRow("negative") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("grouped") << "1.234.567" << true << 1234567;
        QTest::newRow("signed grouped") << "+1.234" << true << 1234;
        // Behind a point there must be three digits, and before the first point at most three,
        // which rules out the next row.
        QTest::newRow("bad grouping") << "12.34" << false << 0;
        QTest::newRow("group too long") << "1234.567" << false << 0;
        // The limit is that of 32 bits even where long is wider.
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("decimal") << "1,5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("letters") << "12a" << false << 0;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        long v = 99;
        QCOMPARE(VNumberLong(text, v), ok ? 1 : 0);
        QCOMPARE(v, ok ? long(value) : 99L);
        QCOMPARE(VNumberLong(1234567, 1), QStringLiteral("1.234.567"));
        QCOMPARE(VNumberLong(-1234, 0), QStringLiteral("-1234"));
        // The smallest long has no positive counterpart, so turning the sign before writing the
        // digits would overflow.
        QCOMPARE(VNumberLong(std::numeric_limits<long>::min(), 0), QString::number(std::numeric_limits<long>::min()));
    }

    // What users type into a number field, read with the field's pattern.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        const QString num = QStringLiteral("#.##0,00");
        QTest::newRow("plain") << "12" << num << true << 12.0;
        QTest::newRow("decimal comma") << "2,5" << num << true << 2.5;
        // A lone point is read as the decimal sign here, whereas wholeNumbers takes the one in
        // +1.234 for grouping.
        QTest::newRow("single point is decimal") << "2.5" << num << true << 2.5;
        QTest::newRow("thousands and comma") << "1.234.567,891" << num << true << 1234567.891;
        QTest::newRow("several points are thousands") << "1.234.567" << num << true << 1234567.0;
        QTest::newRow("blanks around") << "  -3,5 " << num << true << -3.5;
        QTest::newRow("plus") << "+3" << num << true << 3.0;
        QTest::newRow("minus after") << "3,5-" << num << true << -3.5;
        QTest::newRow("brackets") << "(3,00)" << "0,00;(0,00)" << true << -3.0;
        QTest::newRow("no leading zero") << ",5" << num << true << 0.5;
        // The minus may stand before the currency sign, as that is how the pattern shows negative
        // amounts.
        QTest::newRow("currency as shown") << "-€ 3,50" << "€ #.##0,00" << true << -3.5;
        QTest::newRow("currency left out") << "1.234,5" << "€ #.##0,00" << true << 1234.5;
        QTest::newRow("unit of the pattern") << "3 m²" << "0 \"m²\"" << true << 3.0;
        QTest::newRow("percent typed") << "12,5%" << num << true << 0.125;
        QTest::newRow("percent pattern") << "12,5" << "0,00%" << true << 0.125;
        // A percent sign in the text or in the pattern divides by 100. Present in both, it still
        // does so once: -2,35 % is -0.0235.
        QTest::newRow("percent pattern with sign") << "-2,35 %" << "#.##0,0000 %" << true << -0.0235;
        QTest::newRow("huge") << "1.000.000.000.000.000.000.000" << num << true << 1e21;
        QTest::newRow("empty") << "" << num << false << 0.0;
        QTest::newRow("blanks only") << "   " << num << false << 0.0;
        QTest::newRow("sign only") << "-" << num << false << 0.0;
        QTest::newRow("letters") << "abc" << num << false << 0.0;
        QTest::newRow("letters inside") << "12x3" << num << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << num << false << 0.0;
        // With both signs present the point must group and the comma must come last; the English
        // order is not guessed at.
        QTest::newRow("point after comma") << "1,234.5" << num << false << 0.0;
        QTest::newRow("broken groups") << "12.34.5" << num << false << 0.0;
        QTest::newRow("two signs") << "--3" << num << false << 0.0;
        // A general parser of doubles would accept this and the nan below; a number field takes
        // neither.
        QTest::newRow("exponent") << "1e5" << num << false << 0.0;
        QTest::newRow("not a number") << "nan" << num << false << 0.0;
        // The text of the pattern itself may be typed along, here the euro sign. Other symbols are
        // refused, not skipped.
        QTest::newRow("other currency stays") << "$ 3" << "€ 0" << false << 0.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        // No row expects this value, so it shows that refused text leaves the target alone.
        double value = -42.0;
        QCOMPARE(VNumber(text, pattern, value), ok ? 1 : 0);
        QCOMPARE(value, ok ? expected : -42.0);
    }

    // A value shown with a pattern reads back as the shown value.
    void parseWhatIsShown()
    {
        const QStringList patterns{QStringLiteral("#.##0,00"), QStringLiteral("€ #.##0,00"), QStringLiteral("0,00%"),
                                   QStringLiteral("* #.##0,000"), QStringLiteral("0,00;[Rosso](0,00)"),
                                   QStringLiteral("#.##0,0000 %")};
        for (const QString &pattern : patterns) {
            for (double v : {0.0, 1.5, -1.5, 1234567.891, -0.02345, 0.125}) {
                const QString shown = VNumber(v, pattern);
                double back = 0;
                QVERIFY2(VNumber(shown, pattern, back), qPrintable(pattern + u' ' + shown));
                // The texts are compared and not the values, since showing drops digits: -0.02345
                // appears as -0,02 and reads back as -0.02, which must again give -0,02.
                QCOMPARE(VNumber(back, pattern), shown);
            }
        }
    }

    void messageShowsAnExample()
    {
        QVERIFY(VNumberMessage(QStringLiteral("#.##0,00")).contains(QStringLiteral("1.234,50")));
        QVERIFY(VNumberMessage(QStringLiteral("0,0%")).contains(QStringLiteral("12,5%")));
        // An unreadable pattern falls back to the example in the default format.
        QVERIFY(VNumberMessage(QStringLiteral("[Viola]0")).contains(QStringLiteral("1.234,50")));
        QVERIFY(!VNumberMessage().contains(u'#'));
    }
};
VTEST_CLASS(tst_VNumber)
#include "tst_VNumber.moc"
