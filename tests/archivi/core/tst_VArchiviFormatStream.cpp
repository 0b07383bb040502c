/*
 * Sends patterns through Export and Import over a VArchive on a byte array. The list is a
 * four-byte version, then pairs of a four-byte type and a pattern with a one-byte length, and four
 * ff bytes as end mark. Import gives 1, changes the supported types it finds and raises the
 * modified flag; on a bad or broken stream it gives 0 and changes nothing. The helpers exported
 * and patterns serve the tests: one yields the bytes, the other a snapshot of all patterns.
 */
#include "vtest.h"
#include "VArchiviFormat.h"
#include "VArchive.h"
#include <QtTest>

namespace {

VArchiviFormat::Supported supportedSet(std::initializer_list<long> types)
{
    return VArchiviFormat::Supported(types);
}

QByteArray exported(const VArchiviFormat &format, const VArchiviFormat::Supported &supported)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    if (!format.Export(ar, nullptr, supported))
        return {};
    // The archive is still open when bytes is returned, so what it buffers has to be written out
    // first.
    ar.Flush();
    return bytes;
}

QStringList patterns(const VArchiviFormat &format)
{
    QStringList out;
    for (int t = 0; t < VArchiviFormat::formatCount; ++t)
        out << format.Get(t);
    return out;
}

} // namespace

class tst_VArchiviFormatStream : public QObject {
    Q_OBJECT
private slots:
    void roundTripCarriesSupportedTypesOnly()
    {
        VArchiviFormat source;
        source.Set(0, QStringLiteral("#.##0,000;-#.##0,000;\"zero\""));
        source.Set(14, QStringLiteral("aaaa-MM-gg"));
        source.Set(20, QStringLiteral("0,0 €"));
        source.Set(5, QStringLiteral("* 0,0000")); // not supported: stays behind
        const auto supported = supportedSet({0, 14, 20, 33});
        QByteArray bytes = exported(source, supported);
        QVERIFY(!bytes.isEmpty());

        VArchiviFormat target;
        QCOMPARE(target.IsModified(), 0);
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(target.Import(in, nullptr, supported), 1);
        QCOMPARE(target.Get(0), source.Get(0));
        QCOMPARE(target.Get(14), source.Get(14));
        QCOMPARE(target.Get(20), source.Get(20));
        QCOMPARE(target.Get(33), source.Get(33));
        QCOMPARE(target.Get(5), VArchiviFormat().Get(5));
        QCOMPARE(target.GetNumberInfo(0).positive.digits, 3);
        QCOMPARE(target.GetNumberInfo(20).positive.digits, 1);
        QCOMPARE(target.IsModified(), 1);
        QCOMPARE(in.Position(), qint64(bytes.size()));
    }

    // The bytes themselves: files written by other installations hold them.
    void exportForm()
    {
        VArchiviFormat format;
        format.Set(3, QStringLiteral("0,0%"));
        format.Set(26, QStringLiteral("HH.mm"));
        // The types go out in ascending order, 1, 3 and 26, whatever the order here; type 1 was
        // not set and brings its default.
        QByteArray bytes = exported(format, supportedSet({26, 3, 1}));
        // The euro sign is the single Windows-1252 byte 0x80.
        const QByteArray expected = QByteArray::fromHex("64000000"
                                                        "01000000" "0a" "8020232e2323302c3030"
                                                        "03000000" "04" "302c3025"
                                                        "1a000000" "05" "48482e6d6d"
                                                        "ffffffff");
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    // A later version of the same list is read as this one.
    void importReadsLaterVersions()
    {
        // 0x65 is version 101, one above what Export writes; a lower one is refused, see the row
        // for 99.
        QByteArray bytes = QByteArray::fromHex("65000000" "01000000" "03" "302c30" "ffffffff");
        VArchiviFormat target;
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(target.Import(in, nullptr, supportedSet({1})), 1);
        QCOMPARE(target.Get(1), QStringLiteral("0,0"));
    }

    void exportNeedsStoringArchive()
    {
        VArchiviFormat format;
        QByteArray bytes = QByteArray::fromHex("64000000ffffffff");
        VArchive ar(&bytes, VArchive::load);
        QCOMPARE(format.Export(ar, nullptr, supportedSet({0})), 0);
        QCOMPARE(bytes.size(), 8);
    }

    // A pair of an unsupported type is read over; the stream goes on.
    void importSkipsUnsupportedTypes()
    {
        VArchiviFormat source;
        source.Set(1, QStringLiteral("0,0"));
        source.Set(2, QStringLiteral("0,00000"));
        // Type 1 comes first in the stream, so its pattern must be read and dropped for type 2 to
        // start at the right byte.
        QByteArray bytes = exported(source, supportedSet({1, 2}));
        VArchiviFormat target;
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(target.Import(in, nullptr, supportedSet({2})), 1);
        QCOMPARE(target.Get(1), VArchiviFormat().Get(1));
        QCOMPARE(target.Get(2), QStringLiteral("0,00000"));
    }

    // Every refused stream leaves all patterns and the modified flag alone,
    // also when some pairs were read before the stream broke off.
    void importRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        VArchiviFormat source;
        source.Set(0, QStringLiteral("0,0"));
        source.Set(1, QStringLiteral("0,000"));
        const QByteArray good = exported(source, supportedSet({0, 1}));
        QByteArray version99 = good;
        version99[0] = char(99);
        QTest::newRow("version 99") << version99;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("version only") << good.left(4);
        // The cuts follow the layout: 4 bytes of version, 4 of type, 1 of length and 3 for "0,0".
        // Here two of its three characters are left.
        QTest::newRow("inside a pattern") << good.left(4 + 4 + 1 + 2);
        // The pair of type 0 is whole here, yet it must not be applied: Import has to see the end
        // mark before it changes the target.
        QTest::newRow("after a pair, no end mark") << good.left(4 + 4 + 1 + 3);
        QTest::newRow("inside the end mark") << good.left(good.size() - 2);
    }
    void importRefused()
    {
        QFETCH(QByteArray, bytes);
        VArchiviFormat target;
        // Neither the default nor a pattern in the stream, so both a reset and a partial import
        // would show.
        target.Set(0, QStringLiteral("#0,00000"));
        const QStringList before = patterns(target);
        const auto infoBefore = target.GetNumberInfo(0).positive;
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(target.Import(in, nullptr, supportedSet({0, 1})), 0);
        QCOMPARE(patterns(target), before);
        QCOMPARE(target.GetNumberInfo(0).positive, infoBefore);
        QCOMPARE(target.IsModified(), 0);
    }
};

VTEST_CLASS(tst_VArchiviFormatStream)
#include "tst_VArchiviFormatStream.moc"
