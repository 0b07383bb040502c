/*
 * Pins down the stored form of the filter criteria: the exact bytes, reading them back, and what a
 * broken or older stream does to the object being read. The samples hide their criteria type
 * behind closures, so one table of named samples drives both the round trip and the truncation
 * test. Hand-written bytes complete the round trip, which would also pass if writer and reader
 * changed their layout together. StoreBytes and LoadBytes do the conversion, and a failed read
 * surfaces as VException.
 */
#include "vtest.h"
#include "StreamFixture.h"
#include "VFilterBoolData.h"
#include "VFilterBoolSimpleData.h"
#include "VFilterDBRadioData.h"
#include "VFilterDateData.h"
#include "VFilterDateRangeData.h"
#include "VFilterDateYearData.h"
#include "VFilterNumberData.h"
#include "VFilterNumberLongData.h"
#include "VFilterNumberLongRangeData.h"
#include "VFilterNumberRangeData.h"
#include "VFilterShownStateInfo.h"
#include "VFilterTextData.h"
#include "VFilterTreeData.h"
#include "VException.h"
#include <QtTest>
#include <functional>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// One criteria object of each kind and state: how to write a sample, and how
// to read bytes into a fresh object and write that again.
struct Sample {
    // The std::function members carry no criteria type, which lets samples of different classes
    // share one map.
    std::function<QByteArray()> store;
    std::function<QByteArray(const QByteArray &)> reload;
    // Reads bytes into an object holding other criteria; true when the
    // object is unchanged afterwards.
    std::function<bool(const QByteArray &)> unchangedAfter;
};

// T can't be deduced from a lambda, so callers name it. The fill function is copied into the
// closures, which therefore outlive this call.
template <typename T> Sample sample(std::function<void(T &)> fill)
{
    // A new object is built on each call, so one test step can't leave state behind for the next.
    auto make = [fill] {
        T v;
        fill(v);
        return v;
    };
    Sample s;
    s.store = [make] { return StoreBytes(make()); };
    // The target starts out default constructed: a field that the reader skipped would show up as
    // a difference when the object is written again. An exception from LoadBytes passes through,
    // and the truncation test counts on that.
    s.reload = [](const QByteArray &bytes) {
        T v;
        LoadBytes(bytes, v);
        return StoreBytes(v);
    };
    // Unchanged means equal stored bytes, so the criteria classes need no comparison operator. The
    // exception is swallowed here because the caller checks separately that one is thrown.
    s.unchangedAfter = [make](const QByteArray &bytes) {
        T v = make();
        const QByteArray before = StoreBytes(v);
        try {
            LoadBytes(bytes, v);
        } catch (const VException &) {
        }
        return StoreBytes(v) == before;
    };
    return s;
}

// The time is local time, so its seconds since the epoch depend on the machine's time zone. That
// does no harm in a round trip; the exact bytes of a date start from fixed seconds instead.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The keys become the row names of two tests, so a kind added here is covered by both.
QMap<QString, Sample> samples()
{
    QMap<QString, Sample> s;
    s["text applied"] = sample<VFilterTextData>([](auto &d) {
        d.SetApplied(1);
        d.SetCase(1);
        d.SetText(QStringLiteral("muro \"mattoni pieni\" àè"));
    });
    s["text not applied"] = sample<VFilterTextData>([](auto &) {});
    // The values are out of order, with a negative one and a zero among them.
    s["tree"] = sample<VFilterTreeData>([](auto &d) {
        d.Set(9);
        d.Set(-3);
        d.Set(0);
    });
    s["tree empty"] = sample<VFilterTreeData>([](auto &) {});
    s["number"] = sample<VFilterNumberData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_bNoValue = 0;
        d.m_dValue = -2.5;
    });
    // The no-value flag keeps its initial state, which the exact bytes of the same object show to
    // be 1.
    s["number no value"] = sample<VFilterNumberData>([](auto &d) { d.m_bApplied = 1; });
    s["long"] = sample<VFilterNumberLongData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_bNoValue = 0;
        d.m_nValue = -7;
    });
    // One bound is given and the other left as constructed, so the two absent flags are stored
    // independently.
    s["range"] = sample<VFilterNumberRangeData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_bRange = 1;
        d.m_bFromAbsent = 0;
        d.m_dFrom = 1.25;
    });
    s["long range"] = sample<VFilterNumberLongRangeData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_bRange = 1;
        d.m_bToAbsent = 0;
        d.m_nTo = 40;
    });
    s["date"] = sample<VFilterDateData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_bNoValue = 0;
        d.m_tDate = at(2011, 3, 10, 8, 30).toSecsSinceEpoch();
    });
    s["date range"] = sample<VFilterDateRangeData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_nType = 1;
        d.m_dtFrom = at(2011, 3, 10, 12, 30);
        d.m_dtTo = at(2011, 3, 27, 18);  // a day of a clock change in Italy
    });
    s["date range open end"] = sample<VFilterDateRangeData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_nType = 1;
        d.m_dtFrom = at(1999, 12, 31, 23, 59);
    });
    s["year"] = sample<VFilterDateYearData>([](auto &d) {
        d.Set(2011);
        d.Set(2009);
    });
    s["yes/no"] = sample<VFilterBoolData>([](auto &d) {
        d.m_bApplied = 1;
        d.m_nValue = 1;
    });
    s["switch"] = sample<VFilterBoolSimpleData>([](auto &d) { d.m_nState = 1; });
    s["radio"] = sample<VFilterDBRadioData>([](auto &d) { d.m_nId = 123456; });
    return s;
}
} // namespace

class tst_VFilterStreams : public QObject {
    Q_OBJECT
private slots:
    void exactBytes_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");
        VFilterTextData text;
        text.SetApplied(1);
        text.SetCase(1);
        text.SetText(QStringLiteral("x"));
        // 0B is the outer version 11, followed by the applied flag. Then come the inner version
        // 0A, the case flag, the length 1 and the letter x.
        QTest::newRow("text applied") << StoreBytes(text) << hex("0B 01000000 0A 01000000 01 78");
        // Criteria that are not applied end after the flag: five bytes, with no inner version and
        // no text.
        QTest::newRow("text not applied") << StoreBytes(VFilterTextData()) << hex("0B 00000000");
        // Windows-1252: the euro sign is 0x80, a character beyond the basic
        // plane is a single "?".
        VFilterTextData euro;
        euro.SetApplied(1);
        // The door sign takes two QChar units but becomes one 3F, so the stored length is 2 and
        // not 3.
        euro.SetText(QStringLiteral("\u20AC\U0001F6AA"));
        QTest::newRow("text in the code page") << StoreBytes(euro) << hex("0B 01000000 0A 00000000 02 803F");

        VFilterNumberRangeData range;
        range.m_bApplied = 1;
        range.m_bRange = 1;
        range.m_bFromAbsent = 0;
        range.m_dFrom = 10;
        range.m_bToAbsent = 0;
        range.m_dTo = 20;
        // An absent flag precedes each bound, and the bounds are little-endian doubles:
        // 0000000000002440 is 10.0 and 0000000000003440 is 20.0.
        QTest::newRow("range 10 to 20")
            << StoreBytes(range) << hex("0A 01000000 01000000 00000000 0000000000002440 00000000 0000000000003440");
        QTest::newRow("range not applied") << StoreBytes(VFilterNumberRangeData()) << hex("0A 00000000");

        VFilterNumberLongRangeData longRange;
        longRange.m_bApplied = 1;
        longRange.m_bRange = 1;
        longRange.m_bFromAbsent = 0;
        longRange.m_nFrom = 10;
        longRange.m_bToAbsent = 0;
        longRange.m_nTo = 20;
        // The same fields as above with four-byte bounds: 1 version byte and six integers make 25
        // bytes.
        QTest::newRow("long range, 25 bytes")
            << StoreBytes(longRange) << hex("0A 01000000 01000000 00000000 0A000000 00000000 14000000");

        VFilterNumberData number;
        number.m_bApplied = 1;
        // With the no-value flag set, the number itself is not written.
        QTest::newRow("number, no value") << StoreBytes(number) << hex("0A 01000000 01000000");

        VFilterBoolData yesNo;
        yesNo.m_bApplied = 1;
        QTest::newRow("yes/no, no") << StoreBytes(yesNo) << hex("0A 01000000 00000000");
        VFilterBoolSimpleData simple;
        simple.m_nState = 1;
        QTest::newRow("switch, five bytes") << StoreBytes(simple) << hex("0A 01000000");
        VFilterDBRadioData radio;
        radio.m_nId = 7;
        QTest::newRow("radio") << StoreBytes(radio) << hex("0A 07000000");

        VFilterDateYearData years;
        years.Set(2011);
        // DB070000 is 0x07DB, the year 2011, low byte first.
        QTest::newRow("year") << StoreBytes(years) << hex("0A 0A 01000000 DB070000");

        VFilterDateData date;
        date.m_bApplied = 1;
        date.m_bNoValue = 0;
        date.m_tDate = 1300000000;
        // 1300000000 is 0x4D7C6D00; the seconds take eight bytes, so the upper four are zero.
        QTest::newRow("date") << StoreBytes(date) << hex("0A 01000000 00000000 006D7C4D00000000");

        VFilterDateRangeData day;
        day.m_bApplied = 1;
        // Day 0 of that calendar is 30 December 1899, so 1 January 1900 is day 2 and noon adds the
        // half. The end date is left unset and is written as status 2 with a zero value.
        day.m_dtFrom = at(1900, 1, 1, 12);  // day 2.5 of the OLE calendar
        QTest::newRow("one day, OLE dates")
            << StoreBytes(day) << hex("0A 01000000 00 00000000 0000000000000440 02000000 0000000000000000");
    }
    void exactBytes()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        // Comparing hex text makes a failure print the differing bytes in readable form.
        QCOMPARE(written.toHex(' '), expected.toHex(' '));
    }

    void readsBackWhatItWrote_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &k : samples().keys())
            QTest::newRow(qPrintable(k)) << k;
    }
    void readsBackWhatItWrote()
    {
        QFETCH(QString, kind);
        const Sample s = samples().value(kind);
        const QByteArray bytes = s.store();
        // Bytes are compared with bytes, so a value that changes its stored form on reading is
        // caught even if it still looks equal in the object.
        QCOMPARE(s.reload(bytes).toHex(' '), bytes.toHex(' '));
    }

    // Every prefix of a stream is refused with the archive's exception and
    // leaves the criteria that were being read into as they were.
    void truncatedStreamRefused_data() { readsBackWhatItWrote_data(); }
    void truncatedStreamRefused()
    {
        QFETCH(QString, kind);
        const Sample s = samples().value(kind);
        const QByteArray bytes = s.store();
        // The loop starts with the empty stream and stops one byte short of the full one, which is
        // valid. For the five bytes of a switch that means prefixes of 0 to 4 bytes.
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            bool threw = false;
            try {
                s.reload(bytes.left(n));
            } catch (const VException &) {
                // Another type of exception is not caught here and fails the test, because callers
                // rely on VException.
                threw = true;
            }
            QVERIFY2(threw, qPrintable(QStringLiteral("prefix of %1 bytes").arg(n)));
            QVERIFY(s.unchangedAfter(bytes.left(n)));
        }
    }

    void textNotAppliedResetsSearch()
    {
        VFilterTextData d;
        d.SetApplied(1);
        d.SetCase(1);
        d.SetText(QStringLiteral("abc"));
        // This stream carries no case flag and no text, so the reader itself has to clear what the
        // object held, including the terms derived from the text.
        LoadBytes(hex("0B 00000000"), d);
        QCOMPARE(d.IsApplied(), 0);
        QCOMPARE(d.GetCase(), 0);
        QVERIFY(d.GetText().isEmpty());
        QVERIFY(d.GetSearch().GetTerms().isEmpty());
    }

    void textOlderLayoutReads()
    {
        // Version 10: the case flag and the text follow without an inner version.
        VFilterTextData d;
        // After version 0A and the applied flag come the case flag, the length 07 and the seven
        // characters "a b" c with their quotes. The terms must be rebuilt from the text on
        // loading.
        LoadBytes(hex("0A 01000000 01000000 07 22 61 20 62 22 20 63"), d);
        QCOMPARE(d.IsApplied(), 1);
        QCOMPARE(d.GetCase(), 1);
        QCOMPARE(d.GetText(), QStringLiteral("\"a b\" c"));
        QCOMPARE(d.GetSearch().GetTerms(), (QStringList{"a b", "c"}));
    }

    void notAppliedReadersClear()
    {
        VFilterNumberRangeData r;
        r.m_bRange = 1;
        r.m_bFromAbsent = 0;
        r.m_dFrom = 3;
        // The bounds are not in the stream either: the reader puts back an absent flag of 1 and a
        // value of 0.
        LoadBytes(hex("0A 00000000"), r);
        QCOMPARE(r.m_bFromAbsent, 1);
        QCOMPARE(r.m_dFrom, 0.0);
        QCOMPARE(r.m_bRange, 1);  // the range box keeps its state

        VFilterDateRangeData d;
        d.m_nType = 2;
        d.m_dtFrom = at(2011, 1, 1);
        LoadBytes(hex("0A 00000000"), d);
        QVERIFY(!d.m_dtFrom.isValid());
        // Like the range box above, the chosen type survives while the dates are cleared.
        QCOMPARE(int(d.m_nType), 2);
    }
};
VTEST_CLASS(tst_VFilterStreams)
#include "tst_VFilterStreams.moc"
