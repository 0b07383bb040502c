/*
 * Lays out small documents with a measure of fixed character size, so that every expected position
 * can be worked out by hand in twips. A document and a width go into the layout, and a list of
 * bands comes out: one for each line of plain text, or one for a whole table row. The tests read
 * the items of these bands for text, position and borders, and the band heights for line and
 * paragraph spacing.
 */
#include "vtest.h"

#include "VPMeasureFixed.h"
#include "VPTextLayout.h"
#include "VEditorDocument.h"

#include <QtTest>

namespace {

// Under the fixed measure a 12-point character (size 24) is 120 twips wide
// and a line 240 twips high.
constexpr double CharW = 120;
constexpr double LineH = 240;

VEditorDocument doc(const QString &text)
{
    VEditorDocument d;
    d.Add(text);
    return d;
}

// Joins the text items of a band in their order and passes over other kinds such as border lines,
// so the result does not depend on how many items a line is split into.
QString lineText(const VPBand &b)
{
    QString out;
    for (const VPItem &i : b.items)
        if (i.kind == VPItem::Text)
            out += i.text;
    return out;
}

} // namespace

// Lines of rich text are broken, aligned and placed as a printed page shows
// them.
class tst_VPTextLayout : public QObject {
    Q_OBJECT
private slots:
    void wrapsAtBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "uno due" << 10 * CharW << QStringList{"uno due"};
        // "uno due" takes seven of the eight characters, while "tre" would need eleven. The blank
        // at the break belongs to neither line.
        QTest::newRow("wraps at the blank") << "uno due tre" << 8 * CharW << QStringList{"uno due", "tre"};
        QTest::newRow("blanks at a wrap vanish") << "uno    due" << 5 * CharW << QStringList{"uno", "due"};
        QTest::newRow("long word is cut") << "abcdefghij" << 4 * CharW << QStringList{"abcd", "efgh", "ij"};
        QTest::newRow("empty paragraph is a line") << "" << 4 * CharW << QStringList{""};
        QTest::newRow("two paragraphs") << "a\nb" << 4 * CharW << QStringList{"a", "b"};
        // Words longer than the pieces a line measures at a time.
        const QString ab = QStringLiteral("ab").repeated(500);
        QStringList cut;
        // 1000 characters at seven a line give 142 full lines and a last one of six. A cut at the
        // edge of a measured piece would show here as a short line in the middle.
        for (int k = 0; k < ab.size(); k += 7)
            cut << ab.mid(k, 7);
        QTest::newRow("word of many pieces is cut evenly") << ab << 7 * CharW << cut;
        const QString y = QString(300, u'y');
        QTest::newRow("word of two pieces fits a wide line") << QStringLiteral("x ") + y << 400 * CharW
                                                             << QStringList{QStringLiteral("x ") + y};
        // The 600-character word does not fill the room left after "x": it starts on a line of its
        // own and is cut there, 400 characters and then 200.
        QTest::newRow("word wider than the line after a word")
            << QStringLiteral("x ") + y + y << 400 * CharW << QStringList{"x", QString(400, u'y'), QString(200, u'y')};
    }
    void wrapsAtBlanks()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        VPMeasureFixed m;
        VPTextLayout layout(m);
        const QList<VPBand> bands = layout.Layout(doc(text), width);
        QStringList got;
        for (const VPBand &b : bands) {
            got << lineText(b);
            // Without paragraph spacing a band is exactly one line high, also for the empty
            // paragraph.
            QCOMPARE(b.height, LineH);
        }
        QCOMPARE(got, lines);
    }

    void alignmentAndIndents_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("first");
        QTest::addColumn<double>("x");
        QTest::newRow("left") << int(VEditorParaFormat::Left) << 0 << 0 << 0.0;
        QTest::newRow("indent") << int(VEditorParaFormat::Left) << 360 << 0 << 360.0;
        // The first-line indent counts from the left indent and not from the margin: 360 + 240 =
        // 600.
        QTest::newRow("first-line indent") << int(VEditorParaFormat::Left) << 360 << 240 << 600.0;
        QTest::newRow("right") << int(VEditorParaFormat::Right) << 0 << 0 << 2400 - 3 * CharW;
        // "abc" is 360 twips wide, so 2040 are left over: right alignment puts all of them before
        // the text, centring puts 1020.
        QTest::newRow("centre") << int(VEditorParaFormat::Center) << 0 << 0 << (2400 - 3 * CharW) / 2;
    }
    void alignmentAndIndents()
    {
        QFETCH(int, alignment);
        QFETCH(int, left);
        QFETCH(int, first);
        QFETCH(double, x);
        VEditorDocument d = doc(QStringLiteral("abc"));
        d.GetParagraph(0).Format().alignment = alignment;
        d.GetParagraph(0).Format().leftIndent = left;
        d.GetParagraph(0).Format().firstIndent = first;
        VPMeasureFixed m;
        VPTextLayout layout(m);
        const QList<VPBand> bands = layout.Layout(d, 2400);
        QCOMPARE(bands.size(), 1);
        QCOMPARE(bands.first().items.first().x, x);
    }

    void spacingAndTabs()
    {
        VEditorDocument d = doc(QStringLiteral("a\tb"));
        VEditorParaFormat &f = d.GetParagraph(0).Format();
        f.spaceBefore = 100;
        f.spaceAfter = 50;
        f.tabs = {{2000, VEditorTab::Right, VEditorTab::NoLeader}};
        VPMeasureFixed m;
        VPTextLayout layout(m);
        const QList<VPBand> bands = layout.Layout(d, 2400);
        QCOMPARE(bands.size(), 1);
        // The spacing is part of the band's height, 100 + 240 + 50 = 390, so whoever stacks bands
        // adds nothing between them.
        QCOMPARE(bands.first().height, 100 + LineH + 50);
        QCOMPARE(bands.first().items.at(0).y, 100 + 0.8 * LineH); // baseline below the space
        // The right tab ends "b" at its stop.
        QCOMPARE(bands.first().items.at(1).x + bands.first().items.at(1).width, 2000.0);
    }

    void tableRowPlacesCells()
    {
        VEditorDocument d;
        VEditorTableRow row;
        row.gap = 100;
        row.left = 0;
        // The numbers are right edges, not widths: the cells run from 0 to 1000 and from 1000 to
        // 3000, and the gap of 100 is taken off both sides of each.
        row.cells = {{1000, VEditorColorAuto, "\\clbrdrt"}, {3000, VEditorColorAuto, {}}};
        VEditorParagraph a(QStringLiteral("uno"));
        a.SetInTable(true);
        a.SetCellEnd(true);
        VEditorParagraph b(QStringLiteral("due tre quattro cinque"));
        b.SetInTable(true);
        b.SetCellEnd(true);
        // The paragraph that closes the last cell also closes the row and carries its definition,
        // so it has to be added after the paragraphs of the other cells.
        b.SetRowEnd(true, row);
        d.AddParagraph(a);
        d.AddParagraph(b);
        VPMeasureFixed m;
        VPTextLayout layout(m);
        const QList<VPBand> bands = layout.Layout(d, 5000);
        QCOMPARE(bands.size(), 1); // a table row is never cut
        const VPBand &band = bands.first();
        // The second cell holds 1800 twips: 15 characters a line, so two lines.
        QCOMPARE(band.height, 2 * LineH);
        QList<double> xs;
        for (const VPItem &i : band.items)
            if (i.kind == VPItem::Text)
                xs << i.x;
        // One x for each line of text: "uno" at 0 + 100, then "due tre quattro", which fills its
        // 15 characters exactly, and "cinque", both at 1000 + 100.
        QCOMPARE(xs, (QList<double>{100, 1100, 1100}));
        int lines = 0;
        for (const VPItem &i : band.items)
            lines += i.kind == VPItem::Line ? 1 : 0;
        QCOMPARE(lines, 1); // the top border of the first cell
    }
};

VTEST_CLASS(tst_VPTextLayout)
#include "tst_VPTextLayout.moc"
