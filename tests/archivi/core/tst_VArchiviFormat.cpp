/*
 * Checks what VArchiviFormat does in memory: the pattern a type starts with, how a pattern splits
 * into a positive, a negative and a zero part, and how those parts drive Format and Round. The
 * table built by defaults_data feeds defaults one row at a time; tests that need an object build a
 * fresh one, so nothing set in one shows in the next. Language and redraw listeners are shared by
 * the whole process, so the tests that touch them undo their change through a scope guard.
 */
#include "vtest.h"
#include "VArchiviFormat.h"
#include "VException.h"
#include "VResourceLanguage.h"
#include "VSinkClient.h"
#include <QtTest>

namespace {
// Single-digit parts that all differ, so a lost leading zero or swapped fields change the text, as
// in 05/03/2024 07:09.
const QDateTime sampleTime(QDate(2024, 3, 5), QTime(7, 9, 4));
}

class tst_VArchiviFormat : public QObject {
    Q_OBJECT
private slots:
    // Every default pattern, shown with a positive, negative and zero value
    // (or a date for the date types).
    void defaults_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        const QString number = QStringLiteral("#.##0,00");
        const QString currency = QStringLiteral("€ #.##0,00");
        const QString percent = QStringLiteral("#.##0,00%");
        const QString quantity = QStringLiteral("* #.##0,00");
        const QString quantityPercent = QStringLiteral("* #.##0,00%");
        const QString whole = QStringLiteral("* 0");
        const QString plain = QStringLiteral("* 0,00");
        auto row = [](int type, const QString &pattern, double value, const char *shown) {
            QTest::addRow("%d: %g", type, value) << type << pattern << value << QString::fromUtf8(shown);
        };
        for (int type : {0, 6, 12, 13, 19, 32}) {
            row(type, number, 1234567.891, "1.234.567,89");
            row(type, number, -2.345, "-2,35");
            row(type, number, 0, "0,00");
        }
        for (int type : {1, 2, 21}) {
            row(type, currency, 1234.5, "€ 1.234,50");
            row(type, currency, -3.5, "-€ 3,50");
            row(type, currency, 0, "€ 0,00");
        }
        // Percent types take a fraction: -0.02345 becomes -2.345 percent and then rounds to
        // -2,35%.
        for (int type : {3, 4, 7, 23, 33}) {
            row(type, percent, 0.125, "12,50%");
            row(type, percent, -0.02345, "-2,35%");
            row(type, percent, 0, "0,00%");
        }
        for (int type : {5, 8, 15}) {
            row(type, quantity, 2.345, "2,35");
            row(type, quantity, -1234.5, "-1.234,50");
            row(type, quantity, 0, "0,00");
        }
        for (int type : {9, 10, 11}) {
            row(type, quantityPercent, 0.05, "5,00%");
            row(type, quantityPercent, -0.5, "-50,00%");
        }
        // 12.5 is exact in binary, so this is a true tie: 13 and -13 show halves going away from
        // zero, where rounding to even would give 12.
        for (int type : {16, 17, 18, 22, 24}) {
            row(type, whole, 12.5, "13");
            row(type, whole, -12.5, "-13");
            row(type, whole, 0, "0");
        }
        row(20, number, 1234.5, "1.234,50");
        for (int type : {25, 28}) {
            row(type, plain, 1234.5, "1234,50");
            row(type, plain, -2.345, "-2,35");
        }
        row(27, QStringLiteral("#.##0,0000 %"), 0.123456, "12,3456 %");
        // -0.004 rounds to zero at two decimals and must lose its sign as well: no -0,00.
        row(29, QStringLiteral("0,00"), -0.004, "0,00");
        row(31, QStringLiteral("#.##0,0000"), 1.23456, "1,2346");
        // The 0.0 only fills the column; defaults() formats sampleTime for these types. In the
        // patterns MM is the month and mm the minutes.
        QTest::addRow("14: date") << 14 << "gg/MM/aaaa" << 0.0 << "05/03/2024";
        QTest::addRow("26: time") << 26 << "hh.mm" << 0.0 << "07.09";
        QTest::addRow("30: date and time") << 30 << "gg/MM/aaaa HH:mm" << 0.0 << "05/03/2024 07:09";
    }
    void defaults()
    {
        QFETCH(int, type);
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, shown);
        VArchiviFormat f;
        QCOMPARE(f.Get(type), pattern);
        QCOMPARE(f.IsModified(), 0);
        if (type != 14 && type != 26 && type != 30)
            QCOMPARE(f.Format(value, type), shown);
        else
            QCOMPARE(f.Format(sampleTime, type), shown);
    }

    void defaultsCoverEveryType()
    {
        VArchiviFormat f;
        for (int type = 0; type < VArchiviFormat::formatCount; ++type) {
            QVERIFY(!f.Get(type).isEmpty());
            QCOMPARE(f.GetControlFormat(type), f.Get(type));
            // 30 holds a date and a time, yet it counts as a number; only 14 and 26 do not.
            QCOMPARE(VArchiviFormat::IsFormatNumber(type), type == 14 || type == 26 ? 0 : 1);
        }
        const auto &date = f.GetNumberInfo(14);
        QCOMPARE(date.positive, VArchiviFormat::DefaultPart());
        QCOMPARE(date.zero, VArchiviFormat::DefaultPart());
        QCOMPARE(f.GetNumberInfo(31).positive.digits, 4L);
        // Four decimals on screen plus two for the factor of 100: 0.123456 must keep six digits to
        // show as 12,3456 %.
        QCOMPARE(f.GetNumberInfo(27).positive.digits, 6L); // percent of a fraction
    }

    void decodeSections()
    {
        VArchiviFormat f;
        f.Set(0, QStringLiteral("#.##0,000"));
        auto ni = f.GetNumberInfo(0);
        QCOMPARE(ni.positive.digits, 3L);
        QCOMPARE(ni.positive.thousand, QStringLiteral("."));
        QCOMPARE(ni.positive.decimal, QStringLiteral(","));
        QCOMPARE(ni.negative, ni.positive);
        QCOMPARE(ni.zero, ni.positive);

        // With two sections only the negative part is its own; zero still follows the positive
        // one. The colour tag does not appear in the text, and the minus written in the section is
        // the only one: -1.5 gives -1,500.
        f.Set(0, QStringLiteral("0,0;[Rosso]-0,000"));
        ni = f.GetNumberInfo(0);
        QCOMPARE(ni.positive.digits, 1L);
        QCOMPARE(ni.negative.digits, 3L);
        QCOMPARE(ni.zero, ni.positive);
        QCOMPARE(f.Format(-1.5, 0), QStringLiteral("-1,500"));

        f.Set(0, QStringLiteral("0,0;-0,000;0"));
        ni = f.GetNumberInfo(0);
        QCOMPARE(ni.zero.digits, 0L);

        // A trailing ";" opens no section.
        f.Set(0, QStringLiteral("0,0;"));
        QCOMPARE(f.GetNumberInfo(0).negative.digits, 1L);

        // Unlike [Rosso], this tag is not understood: the part falls back to the default while Get
        // still returns the text.
        f.Set(0, QStringLiteral("[Viola]0,0"));
        QCOMPARE(f.GetNumberInfo(0).positive, VArchiviFormat::DefaultPart());
        QCOMPARE(f.Get(0), QStringLiteral("[Viola]0,0")); // stored as given
    }

    void roundPicksThePart()
    {
        VArchiviFormat f;
        // Two, one and three decimals: the number of decimals left in a result tells which section
        // Round used.
        f.Set(5, QStringLiteral("0,00;-0,0;0,000"));
        QCOMPARE(f.Round(2.345, 5), 2.35);
        QCOMPARE(f.Round(-2.345, 5), -2.3);
        QCOMPARE(f.Round(-0.004, 5), 0.0);  // negative part, one decimal
        QCOMPARE(f.Round(0.0, 5), 0.0);     // zero part
        // QCOMPARE on doubles is relative, so 0 would not pass for 1e-17: the value has to come
        // back unrounded.
        QCOMPARE(f.Round(1e-17, 5), 1e-17); // below epsilon: zero part, 3 decimals
        QCOMPARE(f.Round(-2.345, 0), -2.35);
    }

    // ParserConvert goes from the decimal point to the comma of the type's pattern and ParserPrint
    // goes back, so one undoes the other.
    void expressionNotation()
    {
        VArchiviFormat f;
        QCOMPARE(f.ParserConvert(QStringLiteral("2.5*\"L\""), 5), QStringLiteral("2,5*\"L\""));
        QCOMPARE(f.ParserPrint(QStringLiteral("2,5*\"L\""), 5), QStringLiteral("2.5*\"L\""));
    }

    void typeOutsideRangeThrows()
    {
        VArchiviFormat f;
        // 34 is the first id past the range 0 to 33, and -1 lies just below it. The calls on an
        // object throw, even with an empty text, while GetFormatName answers with an empty string.
        QVERIFY_THROWS_EXCEPTION(VException, f.Get(34));
        QVERIFY_THROWS_EXCEPTION(VException, f.Set(-1, QStringLiteral("0")));
        QVERIFY_THROWS_EXCEPTION(VException, f.Format(1.0, 34));
        QVERIFY_THROWS_EXCEPTION(VException, f.Round(1.0, 34));
        QVERIFY_THROWS_EXCEPTION(VException, f.ParserConvert(QString(), 34));
        QVERIFY(VArchiviFormat::GetFormatName(34).isEmpty());
        QVERIFY(VArchiviFormat::GetFormatName(-1).isEmpty());
    }

    // Every type has a name of its own in both languages; 4 and 5 take
    // their texts the other way round from the order of the ids.
    void formatNames()
    {
        // A failed check returns from the slot at once, so a guard puts the language back and not
        // a last line; later tests would otherwise run in English.
        auto guard = qScopeGuard([] { VResourceLanguage::SetLanguage(VResourceLanguage::Italian); });
        for (auto language : {VResourceLanguage::Italian, VResourceLanguage::English}) {
            VResourceLanguage::SetLanguage(language);
            QSet<QString> names;
            for (int type = 0; type < VArchiviFormat::formatCount; ++type) {
                const QString name = VArchiviFormat::GetFormatName(type);
                QVERIFY2(!name.isEmpty() && !name.startsWith(u'#'), qPrintable(QString::number(type)));
                names.insert(name);
            }
            QCOMPARE(names.size(), int(VArchiviFormat::formatCount));
        }
        VResourceLanguage::SetLanguage(VResourceLanguage::Italian);
        QCOMPARE(VArchiviFormat::GetFormatName(0), QStringLiteral("Numeri"));
        QCOMPARE(VArchiviFormat::GetFormatName(4), QStringLiteral("Sconti e ricarichi"));
        QCOMPARE(VArchiviFormat::GetFormatName(5), QString::fromUtf8("Quantità"));
        QCOMPARE(VArchiviFormat::GetFormatName(14), QStringLiteral("Date"));
        QCOMPARE(VArchiviFormat::GetFormatName(33), QStringLiteral("Percentuali aggiuntive"));
        VResourceLanguage::SetLanguage(VResourceLanguage::English);
        QCOMPARE(VArchiviFormat::GetFormatName(26), QStringLiteral("Hours"));
    }

    // Views listen to the archive's formats; a view may outlive them.
    void changeListeners()
    {
        struct View : VSinkClient {
            QList<qintptr> codes;
            void OnSinkUpdate(VSinkServer *, const VSinkHint &hint) override { codes << hint.Code; }
        } view;
        {
            VArchiviFormat f;
            view.SinkSetServer(&f.GetSinkServer());
            f.GetSinkServer().SinkAdvise(0);
            QCOMPARE(view.codes, QList<qintptr>{0});
        }
        // The dying server has to let go of its clients, or the view would keep a pointer into a
        // destroyed object.
        QCOMPARE(view.SinkGetServer(), nullptr);
    }

    void initMarksModifiedAndRedraws()
    {
        int redraws = 0;
        // The listener holds a reference to redraws. The guard below is destroyed before redraws,
        // so the listener goes before the counter does.
        const int id = VfcEditControlFormat::AddRefreshListener([&redraws] { ++redraws; });
        auto guard = qScopeGuard([id] { VfcEditControlFormat::RemoveRefreshListener(id); });
        VArchiviFormat f;
        // Set only stores the pattern; Init and SetModified(1) redraw, SetModified(0) does not.
        // The count therefore runs 0, 1, 1, 2.
        f.Set(0, QStringLiteral("0"));
        QCOMPARE(redraws, 0);
        f.Init();
        QCOMPARE(f.Get(0), QStringLiteral("#.##0,00"));
        QCOMPARE(f.IsModified(), 1);
        QCOMPARE(redraws, 1);
        f.SetModified(0);
        QCOMPARE(redraws, 1);
        f.SetModified(1);
        QCOMPARE(redraws, 2);
    }
};
VTEST_CLASS(tst_VArchiviFormat)
#include "tst_VArchiviFormat.moc"
