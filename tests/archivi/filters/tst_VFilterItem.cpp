/*
 * Exercises the filter items without a real window: a TestPane plays the tree that holds their
 * nodes, and small subclasses count calls, live objects and visited nodes. An item keeps its
 * criteria apart from its place in the pane, so many tests first commit values and then attach the
 * item with SetView to see what is shown. The commit tests check the criteria after accepted and
 * refused input, and the tooltip tests check how the same criteria read as text.
 */
#include "vtest.h"
#include "PaneFixture.h"
#include "VFilterBool.h"
#include "VFilterBoolSimple.h"
#include "VFilterDateRange.h"
#include "VFilterNumber.h"
#include "VFilterNumberLongRange.h"
#include "VFilterNumberRange.h"
#include "VFilterSinkChange.h"
#include "VFilterText.h"
#include "VFilterTree.h"
#include <QtTest>

namespace {
struct CountingSink : VFilterSinkChange {
    void OnFilterSinkChange() override { ++calls; }
    int calls = 0;
};

// Counts the criteria objects alive, to see who deletes them.
struct TracedData : VFilterTextData {
    // Counts up for owned and borrowed objects alike, so a test has to know how many of each it
    // expects.
    TracedData() { ++alive; }
    ~TracedData() override { --alive; }
    static int alive;
};
int TracedData::alive = 0;

// Supplies TracedData wherever the item makes its own criteria, and makes OwnsFilterData callable
// from the tests.
struct TracedText : VFilterText {
    int loads = 0;
    void LoadData() override { ++loads; }
    using VFilterText::OwnsFilterData;

protected:
    VFilterItemData *NewFilterData() override { return new TracedData; }
};
// Records the order in which the extra texts are asked for.
struct OrderTree : VFilterTree {
    // Logs the node and returns its text with "!" added, so a test can check both the visiting
    // order and that the answer reached the pane.
    QString ItemExtraText(VFilterNode node) override
    {
        order.append(node);
        return GetView()->GetItemText(node) + u'!';
    }
    QList<VFilterNode> order;
};
} // namespace

class tst_VFilterItem : public QObject {
    Q_OBJECT
private slots:
    void appliedOnlyWhileShown()
    {
        TestPane host;
        VFilterText item;
        // Committing marks the criteria as applied, but the item itself reports so only while it
        // has a node in a pane; taking the view away leaves the criteria as they are.
        item.CommitText(QStringLiteral("x"));
        QCOMPARE(item.GetFilterData()->IsApplied(), 1);
        QCOMPARE(item.IsApplied(), 0);  // not in a pane
        item.SetView(&host, host.add(QStringLiteral("Testo")));
        QCOMPARE(item.IsApplied(), 1);
        item.SetView(nullptr, 0);
        QCOMPARE(item.IsApplied(), 0);
    }

    void tooltipLine()
    {
        TestPane host;
        VFilterItem a, b;
        QString buffer;
        a.GetTooltip(buffer);
        QVERIFY(buffer.isEmpty());  // no top node: nothing
        a.SetView(&host, host.add(QStringLiteral("Capitolo")));
        b.SetView(&host, host.add(QStringLiteral("Anno")));
        // GetTooltip appends to the buffer it is given. The line break goes in only when the
        // buffer already holds text, so the result neither starts nor ends with one.
        a.GetTooltip(buffer);
        b.GetTooltip(buffer);
        QCOMPARE(buffer, QStringLiteral("Capitolo: \r\nAnno: "));
    }

    void imageScheme_data()
    {
        QTest::addColumn<int>("perItem");
        QTest::addColumn<QList<int>>("images");
        // The first image is 4. With one image per item all three states share it; with 2 or 3 the
        // expanded node takes 5 and the leaf 6.
        QTest::newRow("1") << 1 << QList<int>{4, 4, 4};
        QTest::newRow("2") << 2 << QList<int>{4, 5, 6};
        QTest::newRow("3") << 3 << QList<int>{4, 5, 6};
    }
    void imageScheme()
    {
        QFETCH(int, perItem);
        QFETCH(QList<int>, images);
        VFilterTree item;
        item.SetImageInfo(perItem, 4);
        QCOMPARE((QList<int>{item.GetImageCollapsedNode(0), item.GetImageExpandedNode(0), item.GetImageLeafNode(0)}), images);
    }

    void criteriaOwnership()
    {
        {
            TracedText item;
            item.GetFilterData();
            QCOMPARE(TracedData::alive, 1);
            // Declared after the item and so destroyed before it, which is fine because
            // SetFilterData(nullptr) has by then detached it. The count goes 1, 2 with this
            // object, 1 once the owned criteria are deleted, then 2 again with the new owned ones.
            TracedData borrowed;
            item.SetFilterData(&borrowed);  // the owned ones go
            QCOMPARE(TracedData::alive, 1);
            QVERIFY(!item.OwnsFilterData());
            item.SetFilterData(nullptr);     // borrowed ones stay, new owned ones come
            QCOMPARE(TracedData::alive, 2);
            QVERIFY(item.OwnsFilterData());
        }
        QCOMPARE(TracedData::alive, 0);
    }

    void resetTellsSink()
    {
        // Declared before the item, so it outlives the item that was given its address.
        CountingSink sink;
        TracedText item;
        item.SetFilterSinkChange(&sink);
        item.OnFilterReset();  // no criteria yet: made, reset, nodes reloaded, sink told
        QCOMPARE(item.loads, 1);
        QCOMPARE(sink.calls, 1);
        QCOMPARE(item.GetFilterData()->IsApplied(), 0);

        TestPane host;
        item.SetView(&host, host.add(QStringLiteral("Testo")));
        // One change is reported to both listeners: the pane counts its first, and the sink goes
        // from the 1 of the reset to 2.
        item.OnFilterChange();
        QCOMPARE(host.changes(), 1);
        QCOMPARE(sink.calls, 2);
    }

    void nodeSearchBreadthFirst()
    {
        TestPane host;
        OrderTree item;
        // The last argument is the value GetItem looks for. A1 and B1 share the value 3, so the
        // search has to pick one by order.
        const VFilterNode top = host.add(QStringLiteral("Top"), 0, 7);
        const VFilterNode a = host.add(QStringLiteral("A"), top, 1);
        const VFilterNode deep = host.add(QStringLiteral("A1"), a, 3);
        const VFilterNode b = host.add(QStringLiteral("B"), top, 2);
        const VFilterNode b1 = host.add(QStringLiteral("B1"), b, 3);
        item.SetView(&host, top);
        QCOMPARE(item.GetItem(7), VFilterNode(0));  // the top node is never compared
        QCOMPARE(item.GetItem(2), b);
        QCOMPARE(item.GetItem(3), deep);            // level by level, in order
        // Asks for the text of each node below the top, finishing A and B before their children;
        // the top itself is left out.
        item.ReloadItemExtraText();
        QCOMPARE(item.order, (QList<VFilterNode>{a, b, deep, b1}));
        QCOMPARE(host.GetItemExtraText(deep), QStringLiteral("A1!"));
        // Removes the nodes below the top but keeps the top, which the item still needs as its
        // place in the pane.
        item.DeleteAllItems();
        QCOMPARE(host.GetChildItem(top), VFilterNode(0));
        QCOMPARE(host.GetRootItem(), top);
    }

    void colourFollowsCheckBox()
    {
        TestPane host;
        VFilterText item;
        const VFilterNode top = host.add(QStringLiteral("Testo"));
        item.SetView(&host, top);
        host.SetCheck(top, 1);
        // The colour is read from the check box at the moment of the call. No text is ever
        // committed here, so the criteria play no part.
        item.SetTreeItemColor();
        QCOMPARE(host.GetItemColor(top), VFilterItemHost::ColorApplied);
        host.SetCheck(top, 0);
        item.SetTreeItemColor();
        QCOMPARE(host.GetItemColor(top), VFilterItemHost::ColorDefault);
    }

    void findChoiceByWords()
    {
        TestPane host;
        VFilterTree item;
        const VFilterNode top = host.add(QStringLiteral("Categoria"));
        const VFilterNode a = host.add(QStringLiteral("Opere murarie"), top, 1);
        const VFilterNode a1 = host.add(QStringLiteral("Muri in mattoni pieni"), a, 2);
        host.add(QStringLiteral("Mattoni forati"), top, 3);
        item.SetView(&host, top);
        // Case and word order don't matter, but both words must occur: "Mattoni forati" lacks the
        // first and "Opere murarie" has neither.
        QCOMPARE(item.FindEditText(QStringLiteral("MATTONI muri")), a1);  // pre-order: subtree first
        QCOMPARE(item.FindEditText(QStringLiteral("vetro")), VFilterNode(0));
    }

    // A refused number leaves the criteria as the user last confirmed them:
    // no flag cleared, no bound taken, nothing applied.
    void refusedNumberChangesNothing()
    {
        VFilterNumberRange range;
        QVERIFY(!range.CommitFrom(1, QStringLiteral("abc")));
        // This pointer is read again after later commits, so a commit has to change the criteria
        // in place and not replace them.
        const VFilterNumberRangeData *d = range.GetFilterData();
        QCOMPARE(d->m_bFromAbsent, 1);
        QCOMPARE(d->m_bApplied, 0);
        QVERIFY(range.CommitFrom(1, QStringLiteral("10")));
        // The earlier 10 must survive: "1x" is refused as a whole, not read as 1.
        QVERIFY(!range.CommitFrom(1, QStringLiteral("1x")));
        QCOMPARE(d->m_dFrom, 10.0);
        QVERIFY(!range.CommitTo(1, QStringLiteral("zz")));
        QCOMPARE(d->m_bToAbsent, 1);
        // With 0 as first argument the bound is switched off, so the empty text is accepted where
        // "zz" was not.
        QVERIFY(range.CommitTo(0, QString()));
        QCOMPARE(d->m_bApplied, 1);

        VFilterNumberLongRange longRange;
        QVERIFY(!longRange.CommitTo(1, QStringLiteral("2,5x")));
        QCOMPARE(longRange.GetFilterData()->m_bToAbsent, 1);
        QCOMPARE(longRange.GetFilterData()->m_bApplied, 0);

        VFilterNumber single;
        QVERIFY(!single.CommitValue(1, QStringLiteral("x")));
        QCOMPARE(single.GetFilterData()->m_bNoValue, 1);
        QCOMPARE(single.GetFilterData()->m_bApplied, 0);
        QVERIFY(single.CommitValue(1, QStringLiteral("2,5")));
        QCOMPARE(single.GetFilterData()->m_dValue, 2.5);
        QCOMPARE(single.GetFilterData()->m_bNoValue, 0);
    }

    // Numbers are typed as they are shown: "," decimals, "." thousands.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("value");
        QTest::newRow("thousands and decimals") << QStringLiteral("1.234,5") << true << 1234.5;
        QTest::newRow("thousands only") << QStringLiteral("1.234.567") << true << 1234567.0;
        QTest::newRow("lone point is a decimal") << QStringLiteral("2.5") << true << 2.5;
        QTest::newRow("negative") << QStringLiteral("-0,75") << true << -0.75;
        // For refused text the expected value is the 0.0 that fresh criteria start with, as
        // nothing may be stored.
        QTest::newRow("letters") << QStringLiteral("12a") << false << 0.0;
    }

    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(double, value);
        VFilterNumber single;
        QCOMPARE(single.CommitValue(1, text), read);
        QCOMPARE(single.GetFilterData()->m_dValue, value);
        VFilterNumberRange range;
        QCOMPARE(range.CommitFrom(1, text), read);
        QCOMPARE(range.GetFilterData()->m_dFrom, value);
    }

    void tooltips()
    {
        TestPane host;
        // Puts the item on a new node captioned "F" at each call, since without a node there is no
        // tooltip, and starts from an empty buffer so that just this item's line comes back.
        auto line = [&host](VFilterItem &item) {
            item.SetView(&host, host.add(QStringLiteral("F")));
            QString buffer;
            item.GetTooltip(buffer);
            return buffer;
        };
        VFilterText text;
        QCOMPARE(line(text), QString());  // not applied: nothing
        text.CommitText(QStringLiteral("muro"));
        text.GetFilterData()->SetCase(1);
        QCOMPARE(line(text), QStringLiteral("F: \"muro\" (maiuscole/minuscole)"));
        // Committing an empty text still applies the filter, now as a search for records with no
        // value; the case note is dropped although SetCase stays on.
        text.CommitText(QString());
        QCOMPARE(line(text), QStringLiteral("F: (nessun valore)"));

        VFilterNumberRange range;
        range.SetRange(1);
        QVERIFY(range.CommitFrom(1, QStringLiteral("10")));
        QCOMPARE(line(range), QStringLiteral("F: a partire da 10,00"));
        QVERIFY(range.CommitTo(1, QStringLiteral("1234,5")));
        QCOMPARE(line(range), QStringLiteral("F: da 10,00 a 1.234,50"));
        // Back to a single value: the first bound serves as the value and the 1234,5 still stored
        // as the second is not shown.
        range.SetRange(0);
        QCOMPARE(line(range), QStringLiteral("F: 10,00"));

        VFilterNumberLongRange longRange;
        longRange.SetRange(1);
        QVERIFY(longRange.CommitTo(1, QStringLiteral("7")));
        QCOMPARE(line(longRange), QStringLiteral("F: fino a 7"));

        VFilterDateRange dates;
        QVERIFY(dates.CommitType(2));
        QCOMPARE(dates.CommitFirst(1, QStringLiteral("2011")), VFilterDateRange::Commit::Ok);
        QCOMPARE(line(dates), QStringLiteral("F: anno 2011"));
        QVERIFY(dates.CommitType(0));
        QCOMPARE(dates.CommitFirst(1, QStringLiteral("10/03/2011")), VFilterDateRange::Commit::Ok);
        QCOMPARE(line(dates), QStringLiteral("F: il 10/03/2011"));

        VFilterBool yesNo;
        yesNo.CommitEntry(2);
        QCOMPARE(line(yesNo), QStringLiteral("F: No"));
        // Entry 0 takes the filter off, so the tooltip is empty again, caption included.
        yesNo.CommitEntry(0);
        QCOMPARE(line(yesNo), QString());

        VFilterBoolSimple onOff;
        QCOMPARE(line(onOff), QString());
        // Being switched on is all this filter can say, so the line ends after the caption and
        // colon.
        onOff.GetFilterData()->m_nState = 1;
        QCOMPARE(line(onOff), QStringLiteral("F: "));
    }

    void dateRangeCommits()
    {
        VFilterDateRange item;
        QVERIFY(item.CommitType(2));
        // The result tells whether the type changed, so choosing the current one again gives
        // false.
        QVERIFY(!item.CommitType(2));
        // A number outside the accepted years, such as 99 or 10000, gives BadYear, while text that
        // is no number gives BadDate. In both cases the filter stays unapplied.
        QCOMPARE(item.CommitFirst(1, QStringLiteral("99")), VFilterDateRange::Commit::BadYear);
        QCOMPARE(item.CommitFirst(1, QStringLiteral("10000")), VFilterDateRange::Commit::BadYear);
        QCOMPARE(item.CommitFirst(1, QStringLiteral("abc")), VFilterDateRange::Commit::BadDate);
        QCOMPARE(item.GetFilterData()->m_bApplied, 0);
        QCOMPARE(item.CommitFirst(1, QStringLiteral("2011")), VFilterDateRange::Commit::Ok);
        // A year is stored as its first day, so 2011 becomes 1 January 2011.
        QCOMPARE(item.GetFilterData()->m_dtFrom.date(), QDate(2011, 1, 1));
        item.SetYears(2009, 2011);
        // Both ends are listed, parted by "\r"; a first year after the last gives an empty list
        // and is not swapped.
        QCOMPARE(item.GetYears(), QStringLiteral("2009\r2010\r2011"));
        item.SetYears(2012, 2011);
        QVERIFY(item.GetYears().isEmpty());
    }
};
VTEST_CLASS(tst_VFilterItem)
#include "tst_VFilterItem.moc"
