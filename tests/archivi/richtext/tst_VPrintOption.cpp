/*
 * Checks the list of named prints kept for an archive: its stored form, what loading does with
 * foreign or damaged blobs, and which pages of a print are shown. A list is filled with AddPrint,
 * written by Save into a compressed blob and read back by Load, which replaces what the list held.
 * The blob keeps the hidden codes but not the full set, so a loaded print needs another AddPrint
 * before its shown pages can be worked out.
 */
#include "vtest.h"

#include "VPrintOption.h"

#include "VArchive.h"
#include "VByteBuffer.h"
#include "VException.h"

#include <QtTest>

namespace {

// A blob as an older or newer program would have written it.
VByteBuffer blobOfVersion(qint32 version)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    // Version, a count of one, the entry's name and an empty second string; the zero length on the
    // next line stands for an entry without saved settings.
    ar << version << qint32(1) << QStringLiteral("Elenco") << QString();
    ar.WriteStringLength(0);
    ar.Flush();
    VByteBuffer b(bytes);
    // Load expects a compressed blob, so the hand-written bytes must go through the same step as
    // those of Save.
    b.Compress();
    return b;
}

} // namespace

// The named prints of an archive, their shown pages and saved settings.
class tst_VPrintOption : public QObject {
    Q_OBJECT
private slots:
    void storedFormRoundTrips()
    {
        VPrintOption options;
        VPrintOptionPrint *a = options.AddPrint(QStringLiteral("Elenco prezzi"), QStringLiteral("ABC"));
        a->SetView(QStringLiteral("AC"));
        QIODevice *d = a->DataToStore();
        // The length is passed because the text holds a zero byte that would end a plain C string:
        // 13 + 1 + 1 + 1 + 1 + 7 = 24 bytes.
        d->write("impostazioni \xe8 \0 binarie", 24);
        options.AddPrint(QStringLiteral("Computo"), QStringLiteral("XY"));
        VByteBuffer blob;
        options.Save(blob);
        QVERIFY(!blob.IsEmpty());

        VPrintOption back;
        // This entry must be gone after Load, which shows that loading replaces the list instead
        // of adding to it.
        back.AddPrint(QStringLiteral("da togliere"), QStringLiteral("Z"));
        back.Load(blob);
        QCOMPARE(back.GetSize(), 2);
        QCOMPARE(back.GetPrint(0)->GetName(), QStringLiteral("Elenco prezzi"));
        QCOMPARE(back.GetPrint(0)->GetHidden(), QStringLiteral("B"));
        QCOMPARE(back.GetPrint(0)->GetAllView(), QString()); // until the next AddPrint
        QCOMPARE(back.GetPrint(0)->DataToLoad()->readAll(), QByteArray("impostazioni \xe8 \0 binarie", 24));
        QVERIFY(back.GetPrint(1)->DataIsEmpty());
        // The codes come back with AddPrint, matched without regard to case.
        QCOMPARE(back.AddPrint(QStringLiteral("ELENCO PREZZI"), QStringLiteral("ABC")), back.GetPrint(0));
        // AddPrint found the loaded entry under its other spelling, so the list has not grown to
        // 3.
        QCOMPARE(back.GetSize(), 2);
        // The full set ABC less the stored hidden code B gives AC.
        QCOMPARE(back.GetPrint(0)->GetView(), QStringLiteral("AC"));
    }

    void emptyListIsAnEmptyBlob()
    {
        VPrintOption options;
        // The buffer starts with content so that Save has something to clear.
        VByteBuffer blob("x");
        options.Save(blob);
        QVERIFY(blob.IsEmpty());
        options.AddPrint(QStringLiteral("a"), QStringLiteral("A"));
        options.Load(VByteBuffer());
        QVERIFY(options.IsEmpty());
    }

    void otherVersionsLoadAsEmpty_data()
    {
        QTest::addColumn<qint32>("version");
        QTest::addColumn<int>("entries");
        QTest::newRow("99") << 99 << 0;
        QTest::newRow("100") << 100 << 1;
        // Of the three versions tried, 100 alone gives its entry; a higher number is not read as
        // if it were 100.
        QTest::newRow("101, unknown") << 101 << 0;
    }
    void otherVersionsLoadAsEmpty()
    {
        QFETCH(qint32, version);
        QFETCH(int, entries);
        VPrintOption options;
        options.Load(blobOfVersion(version));
        QCOMPARE(options.GetSize(), entries);
    }

    void damagedBlobKeepsWhatWasRead()
    {
        VPrintOption options;
        options.AddPrint(QStringLiteral("uno"), QStringLiteral("A"));
        options.AddPrint(QStringLiteral("due"), QStringLiteral("B"));
        VByteBuffer blob;
        options.Save(blob);
        VByteBuffer plain(blob.Bytes());
        plain.Decompress();
        QVERIFY(!VByteBuffer::IsCompressed(plain.Bytes()));
        // The cut is made in the plain bytes and the result compressed again. Load can then
        // decompress it and runs out of data inside the last entry, so "uno" stays and "due" is
        // dropped.
        VByteBuffer cut(plain.Bytes().left(plain.GetSize() - 3));
        cut.Compress();
        VPrintOption back;
        back.Load(cut);
        QCOMPARE(back.GetSize(), 1);
        QCOMPARE(back.GetPrint(0)->GetName(), QStringLiteral("uno"));
        // Bytes that cannot be decompressed leave an empty list; the "uno" of the previous load
        // does not survive.
        back.Load(VByteBuffer("not compressed at all"));
        QVERIFY(back.IsEmpty());
    }

    void shownAndHiddenPages()
    {
        VPrintOptionPrint p(QStringLiteral("p"), QStringLiteral("ABC"));
        QCOMPARE(p.GetView(), QStringLiteral("ABC"));
        p.SetView(QStringLiteral("AC"));
        QCOMPARE(p.GetView(), QStringLiteral("AC"));
        QVERIFY(!p.IsView(u'B'));
        p.SetView(QStringLiteral("C"));
        // Hidden codes are the full set less the shown ones: ABC without C is AB.
        QCOMPARE(p.GetHidden(), QStringLiteral("AB"));
        p.SetView(QString());
        QVERIFY(p.IsViewEmpty());
    }

    void removingOutsideTheListIsAnError()
    {
        VPrintOption options;
        options.AddPrint(QStringLiteral("a"), QString());
        options.AddPrint(QStringLiteral("b"), QString());
        options.RemovePrint(0);
        QCOMPARE(options.GetPrint(0)->GetName(), QStringLiteral("b"));
        // After the first removal the list has one entry, so index 1 equals the size and is
        // already outside. The failed call must leave that entry in place.
        QVERIFY_THROWS_EXCEPTION(VException, options.RemovePrint(1));
        QCOMPARE(options.GetSize(), 1);
    }
};

VTEST_CLASS(tst_VPrintOption)
#include "tst_VPrintOption.moc"
