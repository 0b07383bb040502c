/*
 * Checks the conversion between Windows-1252 bytes and QString, and the text form of GUIDs.
 * Decoding must lose no byte value, even those the code page leaves undefined, and must leave the
 * target string with no spare memory. Encoding is lossy only for characters the code page lacks.
 */
#include "vtest.h"
#include "VGuid.h"
#include "VWin1252.h"
#include <QtTest>

class tst_VWin1252 : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        // Bytes 0x80 to 0x9F are where the code page differs from Latin-1, so 0x80 becomes U+20AC,
        // while 0xA7 keeps its value.
        QTest::newRow("euro 0x80") << 0x80 << 0x20AC;
        QTest::newRow("apostrophe 0x92") << 0x92 << 0x2019;
        QTest::newRow("section 0xA7") << 0xA7 << 0x00A7;
        QTest::newRow("a grave 0xE0") << 0xE0 << 0x00E0;
        // An undefined byte maps to the code point of the same number, which lets it come back
        // unchanged.
        QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
    }
    void roundTrip()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        const QByteArray bytes(1, char(byte));
        const QString text = VWin1252::Decode(bytes);
        QCOMPARE(text, QString(QChar(char16_t(unicode))));
        QCOMPARE(VWin1252::Encode(text), bytes);
    }

    // A decoded text keeps no room beyond its characters, whatever the
    // text it replaces: a fresh one, a shared one, an own one far larger.
    // An own block that fits closely is written in place.
    void decodedTextHasNoSpareRoom_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("inPlace");
        for (int size : {1, 17, 65, 1000}) {
            const QByteArray n = QByteArray::number(size);
            QTest::newRow("null " + n) << size << QString() << false << false;
            // The test table holds the same block, so decoding must not write into it.
            QTest::newRow("shared " + n) << size << QString(4096, u'x') << false << false;
            // For size 17 the old text has 132 characters: the block is the string's own but far
            // too large to keep.
            QTest::newRow("own larger " + n) << size << QString(size * 4 + 64, u'y') << true << false;
            QTest::newRow("own same size " + n) << size << QString(size, u'z') << true << true;
        }
    }
    void decodedTextHasNoSpareRoom()
    {
        QFETCH(int, size);
        QFETCH(QString, before);
        QFETCH(bool, own);
        QFETCH(bool, inPlace);
        const QByteArray bytes(size, char(0xE8));
        QString out = before;
        if (own)
            out.detach(); // a block of its own, exactly as large as its text
        // The address is only compared later, never read through, since decoding may have released
        // the block.
        const QChar *block = out.constData();
        VWin1252::Decode(bytes.constData(), bytes.size(), out);
        QCOMPARE(out, QString(size, QChar(0xE8)));
        QCOMPARE(out.capacity(), qsizetype(size));
        QCOMPARE(out.constData() == block, inPlace);
    }
    void emptyBytesDecodeToEmptyNotNull()
    {
        for (QString out : {QString(), QString(100, u'x')}) {
            // Empty input still has to replace the old text, and the result must differ from a
            // null QString.
            VWin1252::Decode("", 0, out);
            QVERIFY(out.isEmpty() && !out.isNull());
        }
    }

    void everyByteSurvives()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QCOMPARE(VWin1252::Encode(VWin1252::Decode(all)), all);
    }

    void foreignCharactersBecomeQuestionMarks()
    {
        // Cyrillic, a CJK ideograph and a character beyond the basic plane.
        const QString text = QStringLiteral("a\u0416b\u4E2Dc") + QString::fromUcs4(U"\U0001F600") + u'd';
        QCOMPARE(VWin1252::Encode(text), QByteArray("a?b?c?d"));
    }

    void guidText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("upper braces") << "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}" << true;
        QTest::newRow("lower no braces") << "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9" << true;
        // Braces come as a pair or not at all.
        QTest::newRow("one brace") << "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9" << false;
        // The last group has 11 digits instead of 12.
        QTest::newRow("short") << "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}" << false;
        QTest::newRow("not hex") << "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}" << false;
        QTest::newRow("empty") << "" << false;
    }
    void guidText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Starts at the wrong answer, so the comparison fails unless FromString sets the flag.
        bool ok = !valid;
        const QUuid guid = VGuid::FromString(text, &ok);
        QCOMPARE(ok, valid);
        QCOMPARE(guid.isNull(), !valid);
        // Both valid rows spell the same GUID, so they share one normal form: upper case with
        // braces.
        if (valid)
            QCOMPARE(VGuid::ToString(guid), QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"));
    }
};
VTEST_CLASS(tst_VWin1252)
#include "tst_VWin1252.moc"
