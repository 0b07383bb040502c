/*
 * Exercises the saved list of which filters are shown, from its byte layout to the merge of a
 * loaded list with the defaults. Streams are spelled in hex and pass through a VArchive in both
 * directions, while the records under test lie openly in m_aCurrent. The merge test needs its
 * order of calls: defaults are set first, then m_aCurrent is filled as a load would fill it, then
 * ValidateLoadedOnDefault rewrites it, and the lookups by item or key read the result.
 */
#include "vtest.h"
#include "VFilterShownStateInfo.h"
#include "VFilterTree.h"
#include "VArchive.h"
#include <QtTest>

namespace {
// Blanks in the literal mark field borders for the reader, so "65000000 01000000" becomes eight
// bytes, the little-endian integers 101 and 1.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The item stays null for records that stand for loaded ones, because the stream holds no pointer.
// The merge test gives items to the defaults.
VFilterStatusInfo record(unsigned id, const QString &title, const QString &tooltip, bool listed, bool visible,
                         VFilterItem *item = nullptr)
{
    VFilterStatusInfo r;
    r.id = id;
    r.title = title;
    r.tooltipTitle = tooltip;
    r.listed = listed;
    r.visible = visible;
    r.item = item;
    return r;
}

// The bytes come by value because the archive takes a pointer to a mutable array; the caller's
// copy stays as it was.
int load(VFilterShownStateInfo &info, QByteArray bytes)
{
    VArchive ar(&bytes, VArchive::load);
    return info.LoadFiltersVisibilityInfo(ar);
}
} // namespace

class tst_VFilterShownStateInfo : public QObject {
    Q_OBJECT
private slots:
    void writesAndReadsVersion101()
    {
        VFilterShownStateInfo info;
        info.m_aCurrent = {record(4, QStringLiteral("Anno"), QStringLiteral("Anno di stampa"), true, false),
                           record(0, QStringLiteral("Città"), QString(), false, true)};
        QByteArray bytes;
        {
            // The inner scope ends the archive before bytes is compared, so the result doesn't
            // depend on when the archive hands over its output.
            VArchive ar(&bytes, VArchive::store);
            QCOMPARE(info.SaveFiltersVisibilityInfo(ar), 1);
        }
        {
            QByteArray copy = bytes;
            VArchive ar(&copy, VArchive::load);
            QCOMPARE(info.SaveFiltersVisibilityInfo(ar), 0);  // a reading stream is refused
        }
        // 65000000 is version 101. A 1 announces a record and a 0 ends the list. A record holds
        // its id, then title and tooltip with a length byte before them (0E for the 14 characters
        // of "Anno di stampa"), then a byte for listed and one for visible. The à of "Città" is
        // the single byte E0.
        QCOMPARE(bytes.toHex(' '), hex("65000000 01000000 04000000 04 416E6E6F 0E 416E6E6F206469207374616D7061"
                                       " 01 00 01000000 00000000 05 43697474E0 00 00 01 00000000")
                                       .toHex(' '));
        VFilterShownStateInfo back;
        QCOMPARE(load(back, bytes), 1);
        QCOMPARE(back.m_aCurrent.size(), 2);
        QCOMPARE(back.m_aCurrent[0].tooltipTitle, QStringLiteral("Anno di stampa"));
        QCOMPARE(back.m_aCurrent[0].visible, false);
        QCOMPARE(back.m_aCurrent[1].title, QStringLiteral("Città"));
        QCOMPARE(back.m_aCurrent[1].listed, false);
    }

    void readsVersion100()
    {
        VFilterShownStateInfo info;
        // Version 100 (hex 64) has one text per record where 101 has two; that text must arrive as
        // the tooltip title.
        QCOMPARE(load(info, hex("64000000 01000000 02000000 03 616263 01 00 00000000")), 1);
        QCOMPARE(info.m_aCurrent.size(), 1);
        QCOMPARE(info.m_aCurrent[0].id, 2u);
        QCOMPARE(info.m_aCurrent[0].tooltipTitle, QStringLiteral("abc"));
        QCOMPARE(info.m_aCurrent[0].visible, false);
    }

    void refusesOtherVersionsAndBrokenStreams()
    {
        VFilterShownStateInfo info;
        // The record put in beforehand shows that a refused version still empties the list.
        info.m_aCurrent = {record(1, QStringLiteral("a"), QString(), true, true)};
        QCOMPARE(load(info, hex("66000000 00000000")), 0);  // 102
        QVERIFY(info.m_aCurrent.isEmpty());
        // Broken off in the second record: the first stays.
        QCOMPARE(load(info, hex("65000000 01000000 01000000 01 61 01 61 01 01 01000000 02000000 01")), 0);
        QCOMPARE(info.m_aCurrent.size(), 1);
    }

    void reconcilesWithDefaults()
    {
        VFilterTree a, b, c, d;
        VFilterShownStateInfo info;
        // With no defaults set there is nothing to merge with, and the call answers 0.
        QCOMPARE(info.ValidateLoadedOnDefault(), 0);
        info.SetDefaultLoadFiltersVisibilityInfo({
            record(7, QStringLiteral("A"), QStringLiteral("ka"), true, true, &a),   // by id
            record(0, QStringLiteral("B"), QStringLiteral("kb"), true, true, &b),   // by key only
            record(0, QStringLiteral("C"), QString(), false, false, &c),            // not listed: shown
            record(0, QStringLiteral("D"), QStringLiteral("kd"), true, false, &d),  // unknown: default
        });
        // The first record matches by id 7 although its texts differ, the second by "kb" although
        // its id differs. The last has no default and is dropped.
        info.m_aCurrent = {
            record(7, QStringLiteral("old"), QStringLiteral("other"), true, false),
            record(3, QStringLiteral("x"), QStringLiteral("kb"), true, false),
            record(0, QStringLiteral("C"), QString(), true, false),
            record(9, QStringLiteral("gone"), QStringLiteral("gone"), true, true),
        };
        QCOMPARE(info.ValidateLoadedOnDefault(), 1);
        // Four defaults give four records, in the order and with the titles of the defaults. Only
        // the visible flag comes from the loaded list: a and b turn from shown to hidden.
        QCOMPARE(info.m_aCurrent.size(), 4);
        QCOMPARE(info.m_aCurrent[0].title, QStringLiteral("A"));
        QCOMPARE(info.IsFilterVisible(&a), false);
        QCOMPARE(info.IsFilterVisible(&b), false);
        QCOMPARE(info.IsFilterVisible(&c), true);
        QCOMPARE(info.IsFilterVisible(&d), false);
        QCOMPARE(info.GetFilterPos(&d), 3);
        // The text lookup compares the tooltip key with its case, so "KB" is not found and gives
        // -1.
        QCOMPARE(info.GetFilterPos(QStringLiteral("kb")), 1);
        QCOMPARE(info.GetFilterPos(QStringLiteral("KB")), -1);
    }
};
VTEST_CLASS(tst_VFilterShownStateInfo)
#include "tst_VFilterShownStateInfo.moc"
