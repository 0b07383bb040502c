/*
 * Drives the objects behind the print-option windows directly, with no window shown. The list view
 * works on the caller's VPrintOption, the chooser on a single print, and the euro page on
 * variables passed to its constructor. The chooser and the euro page hold their edits back until
 * Apply or Ok, while a deletion in the list takes effect at once. Opening an entry goes through
 * the print dispatch, so a kind with the matching print name has to exist for as long as the view
 * is used.
 */
#include "vtest.h"

#include "ArchiviFixture.h"
#include "VPrintEuro.h"
#include "VPrintOption.h"
#include "VPrintOptionChooser.h"
#include "VPrintOptionSheetPages.h"
#include "VPrintOptionView.h"

#include <QtTest>

namespace {

// A kind that records the options it was asked to show.
class OptionsKind : public FakeArchiviType {
public:
    OptionsKind() : FakeArchiviType(0, QStringLiteral("elenco")) {}
    // Keeps the name as it arrives, so the test can see which entry was opened.
    void PrintOption(VArchivi *archive, const QString &name, VPrintOption *) override { m_asked << name; m_archive = archive; }
    QStringList m_asked;
    VArchivi *m_archive = nullptr;
};

} // namespace

// What the print-option windows do, without their windows.
class tst_VPrintOptionDialogs : public QObject {
    Q_OBJECT
private slots:
    void listDeletesAndOpensEntries()
    {
        OptionsKind kind;
        VPrintOption options;
        options.AddPrint(QStringLiteral("Elenco.Prezzi"), QStringLiteral("AB"));
        options.AddPrint(QStringLiteral("Elenco.Analisi"), QStringLiteral("A"));
        options.AddPrint(QStringLiteral("Elenco.Capitoli"), QString());
        int use = 1;
        // In page mode the view takes its in-use state through the pointer and writes it back in
        // Ok.
        VPrintOptionView view(options, nullptr, VPrintOptionView::PageMode, &use);
        QCOMPARE(view.GetSelected(), 0);
        view.Select(2);
        view.Delete();
        QCOMPARE(view.GetNames(), (QStringList{"Elenco.Prezzi", "Elenco.Analisi"}));
        QCOMPARE(view.GetSelected(), 1); // the last one left
        view.Open();
        // Open passes on the full entry name; "Elenco" before the dot finds the kind named
        // "elenco", whatever the case.
        QCOMPARE(kind.m_asked, QStringList{"Elenco.Analisi"});
        view.SetUse(false);
        QVERIFY(!view.IsListEnabled() && !view.CanDelete() && !view.CanOpen());
        view.Delete(); // nothing while not in use
        QCOMPARE(options.GetSize(), 2);
        // SetUse(false) changed the view alone; the caller's variable goes from 1 to 0 here.
        view.Ok();
        QCOMPARE(use, 0);
    }

    void dialogOfItsOwnIsAlwaysInUse()
    {
        VPrintOption options;
        options.AddPrint(QStringLiteral("a"), QString());
        VPrintOptionView view(options, nullptr, VPrintOptionView::DialogMode);
        QVERIFY(view.IsListEnabled() && view.CanDelete());
        VPrintOption empty;
        VPrintOptionView none(empty, nullptr, VPrintOptionView::DialogMode);
        // An empty list has no selection, given as -1, and so there is nothing to open.
        QCOMPARE(none.GetSelected(), -1);
        QVERIFY(!none.CanOpen());
    }

    void chooserTicksTheShownPages()
    {
        VPrintOption options;
        VPrintOptionPrint *p = options.AddPrint(QStringLiteral("p"), QStringLiteral("ABC"));
        p->SetView(QStringLiteral("AC"));
        // Names and codes pair up by position: Generale with A, Colonne with B, Totali with C.
        // Extra has no code left.
        VPrintOptionChooser chooser(*p, {QStringLiteral("Generale"), QStringLiteral("Colonne"), QStringLiteral("Totali"),
                                         QStringLiteral("Extra")});
        const QList<VPrintOptionChooser::Item> &items = chooser.GetItems();
        QCOMPARE(items.size(), 4);
        QVERIFY(items[0].checked && !items[1].checked && items[2].checked);
        QVERIFY(items[3].code.isNull()); // more pages than codes
        chooser.SetChecked(1, true);
        chooser.SetChecked(2, false);
        chooser.Apply();
        // The ticks went from A and C to A and B, and Apply turns them into the new shown codes.
        QCOMPARE(p->GetView(), QStringLiteral("AB"));
    }

    void sheetWithoutChooserLeavesHiddenPagesOut()
    {
        VPrintOptionPrint p(QStringLiteral("p"), QStringLiteral("XY"));
        p.SetView(QStringLiteral("Y"));
        // X is hidden, so page 0 drops out and index 1 remains. With a chooser, as on the next
        // line, both pages stay.
        QCOMPARE(VPrintOptionSheetPages(p, 2, false), QList<int>{1});
        QCOMPARE(VPrintOptionSheetPages(p, 2, true), (QList<int>{0, 1}));
    }

    void euroPage()
    {
        // The variables start with other values than the expected defaults, so the checks prove
        // that Init sets them.
        int flag = 1;
        QString format;
        double factor = 0;
        VByteBuffer description;
        VPrintEuro::Init(flag, format, factor, description);
        QCOMPARE(flag, 0);
        QCOMPARE(format, QStringLiteral("0,00"));
        QCOMPARE(factor, 1936.27);
        QCOMPARE(description.GetSize(), 4);

        VPrintEuro page(flag, format, factor, description);
        QVERIFY(!page.IsEditable());
        page.SetFlag(true);
        QVERIFY(page.IsEditable());
        page.SetDescription(VByteBuffer(QByteArray("{\\rtf1\\ansi Totale in {\\b euro}}")));
        // The plain text comes from the RTF with its control words and braces removed.
        QCOMPARE(page.GetDescriptionText(), QStringLiteral("Totale in euro"));
        page.SetFactor(2);
        QCOMPARE(flag, 0); // nothing changes before OK
        // Ok writes through the references given to the constructor, so those variables must
        // outlive the page.
        page.Ok();
        QCOMPARE(flag, 1);
        QCOMPARE(factor, 2.0);
        QVERIFY(description.Bytes().startsWith("{\\rtf1"));
    }
};

VTEST_CLASS(tst_VPrintOptionDialogs)
#include "tst_VPrintOptionDialogs.moc"
