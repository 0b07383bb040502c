/*
 * Pins down the byte format of VArchive and its behaviour on damaged input. Most tests store into
 * a byte array inside a block, so that the storing archive is gone before the bytes are compared
 * with literal hex or loaded by a second archive. Loading has to repeat the order of storing,
 * because the tested streams carry no field names or type tags. The later tests feed cut,
 * oversized or malformed bytes and expect a VArchiveException, in most cases with a given cause.
 */
#include "vtest.h"
#include "VArchive.h"
#include <QBuffer>
#include <QtTest>

class tst_VArchive : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on the edges between prefix forms. Up to 254 the length is one byte; from 255
    // it is ff and two bytes, low byte first; from 65534 it is ff, ffff and four bytes. So 70000,
    // which is 0x11170, ends in 70110100. 65534 already takes the long form, since its two-byte
    // form would be fffeff, the wide-string marker refused in malformedForms.
    void stringPrefix_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("254") << 254 << QByteArray::fromHex("fe");
        QTest::newRow("255") << 255 << QByteArray::fromHex("ffff00");
        QTest::newRow("65533") << 65533 << QByteArray::fromHex("fffdff");
        QTest::newRow("65534") << 65534 << QByteArray::fromHex("fffffffeff0000");
        QTest::newRow("65535") << 65535 << QByteArray::fromHex("ffffffffff0000");
        QTest::newRow("70000") << 70000 << QByteArray::fromHex("ffffff70110100");
        QTest::newRow("empty") << 0 << QByteArray::fromHex("00");
    }
    void stringPrefix()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, prefix);
        QString text(length, u'x');
        // The last character lies outside ASCII: in UTF-8 it would take two bytes and break the
        // size check below.
        if (length > 0)
            text[length - 1] = QChar(0xE0); // one byte in Windows-1252
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            ar << text;
        }
        QCOMPARE(bytes.left(prefix.size()).toHex(), prefix.toHex());
        QCOMPARE(bytes.size(), prefix.size() + length);
        if (length > 0)
            QCOMPARE(quint8(bytes.back()), quint8(0xE0));

        VArchive in(&bytes, VArchive::load);
        QString back;
        in >> back;
        QCOMPARE(back, text);
        // The reader must stop exactly at the end, having taken the prefix and the text and
        // nothing more.
        QCOMPARE(in.Position(), bytes.size());
    }

    void valuesAreLittleEndian()
    {
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            // A bool takes four bytes, unlike the quint8 before it, which takes one. The double
            // 1.5 is 3ff8000000000000, stored from its low byte up.
            ar << qint32(0x01020304) << quint8(0xAB) << true << 1.5 << qint64(-2);
        }
        QCOMPARE(bytes.toHex(), QByteArray("04030201" "ab" "01000000" "000000000000f83f" "feffffffffffffff"));
        VArchive in(&bytes, VArchive::load);
        qint32 i; quint8 b; bool f; double d; qint64 l;
        in >> i >> b >> f >> d >> l;
        QCOMPARE(i, 0x01020304);
        QCOMPARE(b, quint8(0xAB));
        QCOMPARE(f, true);
        QCOMPARE(d, 1.5);
        QCOMPARE(l, qint64(-2));
    }

    void boolReadsAnyNonZeroAsTrue()
    {
        QByteArray bytes = QByteArray::fromHex("07000000");
        VArchive in(&bytes, VArchive::load);
        bool f = false;
        in >> f;
        QVERIFY(f);
    }

    void timesAndOleDates()
    {
        const QDateTime t = QDateTime::fromSecsSinceEpoch(1700000000);
        // OLE dates count days from 30 December 1899, and the fraction is the time of day even
        // when the day is negative. 29 December at 06:00 is therefore day -1 with fraction .25,
        // written -1.25, and not the plain difference of -0.75.
        const QDateTime before(QDate(1899, 12, 29), QTime(6, 0));
        const QDateTime after(QDate(2024, 2, 29), QTime(13, 45, 30));
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            ar.WriteTime(t);
            ar.WriteOleDate({VArchive::OleDate::Valid, before});
            ar.WriteOleDate({VArchive::OleDate::Valid, after});
            ar.WriteOleDate({VArchive::OleDate::Null, {}});
        }
        // The time takes eight bytes, 1700000000 being 0x6553f100. Each OLE date then takes
        // twelve: a four-byte status, 0 for Valid, and the double.
        QCOMPARE(bytes.left(8).toHex(), QByteArray("00f1536500000000"));
        QCOMPARE(bytes.mid(8, 12).toHex(), QByteArray("00000000" "000000000000f4bf")); // -1.25
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(in.ReadTime(), t);
        QCOMPARE(in.ReadOleDate().value, before);
        const auto d = in.ReadOleDate();
        QCOMPARE(d.status, VArchive::OleDate::Valid);
        QCOMPARE(d.value, after);
        QCOMPARE(in.ReadOleDate().status, VArchive::OleDate::Null);
    }

    void sectionsNestAndSkip()
    {
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            ar.BeginSession();
            ar << qint32(1);
            ar.BeginSession();
            ar << QStringLiteral("dentro") << qint32(2);
            ar.EndSession();
            ar << qint32(3) << qint32(99); // a newer writer's extra field
            ar.EndSession();
            ar.BeginSession();
            ar << QStringLiteral("saltata");
            ar.EndSession();
            ar << qint32(4);
        }
        VArchive in(&bytes, VArchive::load);
        qint32 v;
        // The length leaves out its own four bytes. It counts 4 for the 1, 4 for the inner length,
        // 7 for "dentro" with its prefix, 4 for the 2 and 8 for the 3 and the 99: 27 in all.
        QCOMPARE(in.ReadSession(), quint32(4 + 4 + 7 + 4 + 8));
        in >> v;
        QCOMPARE(v, 1);
        // Steps over the inner section unread, its length included, so that the next value is the
        // 3.
        in.SkipSession();
        in >> v;
        QCOMPARE(v, 3);
        in.EndSession(); // leaves the unread 99 behind
        in.SkipSession();
        in >> v;
        QCOMPARE(v, 4);
        QCOMPARE(in.Position(), bytes.size());
    }

    void readingPastASectionThrows()
    {
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            ar.BeginSession();
            ar << quint8(1);
            ar.EndSession();
            // These four bytes lie after the section. With them the stream has enough for a
            // qint32, so the failure below can come only from the section's end.
            ar << qint32(5);
        }
        VArchive in(&bytes, VArchive::load);
        in.ReadSession();
        qint32 v;
        try {
            in >> v;
            QFAIL("no exception");
        } catch (const VArchiveException &e) {
            QCOMPARE(e.cause(), VArchiveException::EndOfFile);
        }
    }

    // Every cut of a stream that holds each form throws an archive exception.
    void truncatedStreamThrows()
    {
        QByteArray whole;
        {
            VArchive ar(&whole, VArchive::store);
            ar.BeginSession();
            ar << QString(300, u'a') << qint32(7) << 2.5;
            ar.WriteOleDate({VArchive::OleDate::Valid, QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
            ar.EndSession();
            ar << QString(70000, u'b');
        }
        // The section takes 331 bytes and the last string's prefix 7, so single steps up to 400
        // cut inside every field and length; the long run of text after them is sampled every 997
        // bytes. The full size is left out, as that stream is complete.
        for (int cut = 0; cut < whole.size(); cut += (cut < 400 ? 1 : 997)) {
            QByteArray part = whole.left(cut);
            bool threw = false;
            try {
                VArchive in(&part, VArchive::load);
                in.ReadSession();
                QString s;
                qint32 i;
                double d;
                in >> s >> i >> d;
                in.ReadOleDate();
                in.EndSession();
                in >> s;
            } catch (const VArchiveException &e) {
                threw = e.cause() == VArchiveException::EndOfFile;
            }
            QVERIFY2(threw, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
    }

    // A corrupt length must not make the reader reserve gigabytes, also on a
    // device whose size is unknown.
    void hugeLengthOnSequentialDevice()
    {
        // A device of unknown size that delivers its bytes once, then ends.
        class Pipe : public QIODevice {
        public:
            explicit Pipe(QByteArray bytes) : m_bytes(std::move(bytes)) {}
            bool isSequential() const override { return true; }
            // The base class adds what QIODevice has already buffered, which m_at counts as
            // delivered.
            qint64 bytesAvailable() const override { return m_bytes.size() - m_at + QIODevice::bytesAvailable(); }

        protected:
            qint64 readData(char *data, qint64 max) override
            {
                // For a sequential device -1 means that no more data will come, while 0 would mean
                // none for now.
                if (m_at >= m_bytes.size())
                    return -1;
                const qint64 n = qMin(max, m_bytes.size() - m_at);
                memcpy(data, m_bytes.constData() + m_at, size_t(n));
                m_at += n;
                return n;
            }
            qint64 writeData(const char *, qint64) override { return -1; }

        private:
            QByteArray m_bytes;
            qint64 m_at = 0;
        };
        // After the three bytes that announce the long form, the four length bytes are all ff,
        // 4294967295 as a plain number, while eleven bytes follow.
        Pipe pipe(QByteArray::fromHex("ffffffffffffff7f") + QByteArray(10, 'x'));
        pipe.open(QIODevice::ReadOnly);
        VArchive in(&pipe, VArchive::load);
        QVERIFY_THROWS_EXCEPTION(VArchiveException, in.ReadString());
    }

    void malformedForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Taken as a length, feff would be 65534 and the stream would merely end too soon.
        // BadFormat shows that the marker itself is recognised.
        QTest::newRow("wide-string marker") << QByteArray::fromHex("fffeff0100");
        // All twelve bytes of a date are present, so the unknown status is the reason for the
        // failure, not a short stream.
        QTest::newRow("date status 9") << QByteArray::fromHex("09000000" "0000000000000000");
    }
    void malformedForms()
    {
        QFETCH(QByteArray, bytes);
        VArchive in(&bytes, VArchive::load);
        try {
            if (bytes.startsWith('\xff'))
                in.ReadString();
            else
                in.ReadOleDate();
            QFAIL("no exception");
        } catch (const VArchiveException &e) {
            QCOMPARE(e.cause(), VArchiveException::BadFormat);
            QVERIFY(!e.message().isEmpty());
        }
    }

    void wrongDirectionIsBadUse()
    {
        QByteArray bytes;
        VArchive ar(&bytes, VArchive::store);
        qint32 v;
        QVERIFY_THROWS_EXCEPTION(VArchiveException, ar >> v);
        // No section was begun, so there is none to end.
        QVERIFY_THROWS_EXCEPTION(VArchiveException, ar.EndSession());
    }
};
VTEST_CLASS(tst_VArchive)
#include "tst_VArchive.moc"
