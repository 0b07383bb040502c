/*
 * Runs whole prints into a page collector and checks the finished pages. A fixture builds a print
 * with one section and one row, whose text column is refilled for each printing. A run goes from
 * BeginPrint through RowUse to any number of SetData and RowPrint pairs, and EndPrint closes it
 * and returns the number of pages. The tests then read the collected pages as text or as placed
 * items.
 */
#include "vtest.h"

#include "VPColumnRtf.h"
#include "VPField.h"
#include "VPHeadFootDataRtf.h"
#include "VPPageCollector.h"
#include "VPPrint.h"
#include "VPRow.h"
#include "VPSection.h"
#include "VPrinter.h"

#include <QtTest>

namespace {

// A print of one full-width text column with a head, a foot under the body
// and a page foot at the bottom of the page.
struct Fixture {
    // The order of the members matters: the print comes from the printer, and the heads and foots
    // are built on the print, so each must be declared after what it uses.
    VPrinter printer;
    VPPrint *print = printer.Add(new VPPrint(1, QStringLiteral("Prova")));
    VPSection section{1, QStringLiteral("Corpo")};
    VPRow row;
    VPColumnRtf *column = static_cast<VPColumnRtf *>(row.ColumnAdd(new VPColumnRtf(1, QStringLiteral("Testo"))));
    VPHeadFootDataRtf head{print}, foot{print}, pageFoot{print};
    VPPageCollector out;

    Fixture()
    {
        // Small pages: 10 lines of body between 1000-twip margins.
        VPPageSetup &s = print->PageSetup();
        s.width = 6000;
        // The margins take 2000, the body 2400, and the head and the two foots 240 each. Tests
        // that count rows per page depend on this sum.
        s.height = 2000 + 10 * 240 + 240 * 3 + 2 * 60;
        s.left = s.right = s.top = s.bottom = 1000;
        print->SectionAdd(&section);
        section.RowAdd(&row, 1, QStringLiteral("Riga"));
        row.HeadFoot().HeadAdd(&head);
        row.HeadFoot().FootAdd(&foot);
        // The order of these calls is the order down the page. What is added before the fill stays
        // under the body, and what is added after it goes to the bottom of the page, even when the
        // body is short.
        row.HeadFoot().AddFillPage(1);
        row.HeadFoot().AddLine(1);
        row.HeadFoot().FootAdd(&pageFoot);
        head.SetData(QStringLiteral("Testata"));
        foot.SetData(QStringLiteral("Piede"));
        // The number and the count are placeholders inside the text. The first page can show the
        // count only once the last page is known.
        pageFoot.SetData(QStringLiteral("Pagina ") + VPField::PageNumber + QStringLiteral(" di ") + VPField::PageCount);
        printer.PrintUse(print, 0);
    }

    // Prints n lines as the paragraphs of a single row, which may therefore run over several
    // pages. The run is left open, so the caller can print more or cancel before it calls
    // EndPrint.
    void printLines(int n)
    {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QStringLiteral("Riga %1").arg(i);
        QVERIFY(printer.BeginPrint(&out));
        printer.RowUse(&row, 1);
        column->SetData(lines.join(u'\n'));
        printer.RowPrint();
    }
};

} // namespace

// Rows flow onto pages with the heads and foots of the row in use.
class tst_VPrinter : public QObject {
    Q_OBJECT
private slots:
    void headsFootsAndNumbersOnEveryPage()
    {
        Fixture f;
        f.printLines(25);
        QCOMPARE(f.printer.EndPrint(), 3);
        const QList<VPPage> &pages = f.out.GetPages();
        QCOMPARE(pages.size(), 3);
        int printed = 0;
        for (int p = 0; p < 3; ++p) {
            const QStringList lines = pages.at(p).Text().split(u'\n');
            QCOMPARE(lines.first(), QStringLiteral("Testata"));
            QCOMPARE(lines.last(), QStringLiteral("Pagina %1 di 3").arg(p + 1));
            QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Piede"));
            // Three lines of each page are head, foot and page foot; the rest are body: 10 + 10 +
            // 5 = 25.
            printed += int(lines.size()) - 3;
        }
        QCOMPARE(printed, 25);
        // The page foot sits at the bottom of the last page too, the foot right
        // under its body.
        double footY = 0, pageFootY = 0;
        for (const VPItem &i : pages.last().items) {
            if (i.text == QStringLiteral("Piede"))
                footY = i.y;
            if (i.text.startsWith(QStringLiteral("Pagina")))
                pageFootY = i.y;
        }
        const double bottom = f.print->PageSetup().height - f.print->PageSetup().bottom;
        // The bottom margin begins at 5240 - 1000 = 4240, so the page foot must lie between 4000
        // and 4240.
        QVERIFY(pageFootY > bottom - 240 && pageFootY < bottom);
        QVERIFY(footY < pageFootY - 2 * 240);
    }

    void pagePrintStartsPageOnlyAfterBody()
    {
        Fixture f;
        QVERIFY(f.printer.BeginPrint(&f.out));
        f.printer.RowUse(&f.row, 1);
        f.printer.PagePrint(); // nothing printed yet: no empty page
        f.column->SetData(QStringLiteral("uno"));
        f.printer.RowPrint();
        f.printer.PagePrint();
        f.printer.PagePrint(); // twice: still one break
        f.column->SetData(QStringLiteral("due"));
        f.printer.RowPrint();
        // One page for each text. If every PagePrint call made a page there would be four.
        QCOMPARE(f.printer.EndPrint(), 2);
    }

    void pageNumberingStartsWhereAsked()
    {
        Fixture f;
        QVERIFY(f.printer.BeginPrint(&f.out));
        f.printer.SetPageNumber(5);
        f.printer.RowUse(&f.row, 1);
        f.column->SetData(QStringLiteral("uno"));
        f.printer.RowPrint();
        QCOMPARE(f.printer.EndPrint(), 1);
        // The count placeholder gives the number of the last page, 5, while EndPrint returns the
        // pages made, 1.
        QVERIFY(f.out.GetPages().first().Text().endsWith(QStringLiteral("Pagina 5 di 5")));
    }

    void rightAlignedNumberKeepsItsEdge()
    {
        Fixture f;
        VEditorDocument d;
        d.Add(QStringLiteral("Pag. ") + VPField::PageNumber);
        d.GetParagraph(0).Format().alignment = VEditorParaFormat::Right;
        f.pageFoot.SetData(d, 1);
        f.printLines(1);
        QCOMPARE(f.printer.EndPrint(), 1);
        int found = 0;
        for (const VPItem &i : f.out.GetPages().first().items) {
            if (i.text.startsWith(QStringLiteral("Pag."))) {
                QCOMPARE(i.text, QStringLiteral("Pag. 1"));
                // The number that replaces the placeholder changes the width of the text, so the
                // item must be placed by its final width to end at 6000 - 1000 = 5000.
                QCOMPARE(i.x + i.width, double(f.print->PageSetup().width - f.print->PageSetup().right));
                ++found;
            }
        }
        // Without this count the test would pass even if no item matched.
        QCOMPARE(found, 1);
    }

    void carryOverSumsRowsOfEarlierPages()
    {
        Fixture f;
        // Without heads and foots the body has 3240 twips, room for 13 lines of 240.
        f.row.HeadFoot().RemoveAll();
        auto *amount = static_cast<VPColumnRtf *>(f.row.ColumnAdd(new VPColumnRtf(2, QStringLiteral("Importo"))));
        amount->SetSize(VPSize(1500));
        amount->Carry().SetEnabled(true);
        amount->Carry().SetFormat(QStringLiteral("0,00"));
        QVERIFY(f.printer.BeginPrint(&f.out));
        f.printer.RowUse(&f.row, 1);
        for (int i = 1; i <= 14; ++i) {
            f.column->SetData(QStringLiteral("Voce %1").arg(i));
            amount->SetData(QString::number(i));
            // The value to sum is given apart from the text shown, and again for every row.
            amount->SetCarryValue(i);
            f.printer.RowPrint();
        }
        QCOMPARE(f.printer.EndPrint(), 2);
        const QString first = f.out.GetPages().at(0).Text();
        const QString second = f.out.GetPages().at(1).Text();
        // The body keeps one line for the sum to carry: rows 1..12 on page one.
        QVERIFY2(first.endsWith(QStringLiteral("A riportare 78,00")), qPrintable(first));
        QVERIFY2(second.startsWith(QStringLiteral("Riporto 78,00\nVoce 13")), qPrintable(second));
        // The last page has nothing to hand on, so the sum appears only at its top: 1 + 2 + ... +
        // 12 = 78.
        QVERIFY(!second.contains(QStringLiteral("A riportare")));
    }

    void cancelledRunSendsNothing()
    {
        Fixture f;
        f.printLines(5);
        f.printer.ProcessCancel();
        QCOMPARE(f.printer.EndPrint(), 0);
        // A cancelled run and an empty one both return 0; only the collector tells them apart, as
        // it is ended by the empty run alone.
        QVERIFY(!f.out.IsEnded());
        QVERIFY(f.printer.BeginPrint(&f.out)); // the printer is free again
        QCOMPARE(f.printer.EndPrint(), 0);
        QVERIFY(f.out.IsEnded());
    }

    void rowMarginNarrowsTheRow()
    {
        Fixture f;
        QVERIFY(f.printer.BeginPrint(&f.out));
        f.printer.RowUse(&f.row, 1);
        f.printer.RowMargin(500, 0);
        f.column->SetData(QStringLiteral("rientro"));
        f.printer.RowPrint();
        // A row margin holds for the rows that follow until it is set again. It adds to the page
        // margin: 1000 + 500 = 1500, then 1000.
        f.printer.RowMargin(0, 0);
        f.column->SetData(QStringLiteral("margine"));
        f.printer.RowPrint();
        f.printer.EndPrint();
        QList<double> xs;
        for (const VPItem &i : f.out.GetPages().first().items)
            if (i.text == QStringLiteral("rientro") || i.text == QStringLiteral("margine"))
                xs << i.x;
        QCOMPARE(xs, (QList<double>{1500, 1000}));
    }

    void indexEntriesKeepTheirPage()
    {
        Fixture f;
        f.printLines(12); // pages 1 and 2
        f.column->SetData(QStringLiteral("Capitolo"));
        // The entry is added before its row is printed, when its page is not yet settled. It takes
        // the page where the row lands: ten lines fill page 1, two go to page 2, and the row
        // follows them.
        f.column->IndexAdd(QStringLiteral("Indice"), QStringLiteral("C.1"), QStringLiteral("Capitolo"), 0);
        f.printer.RowPrint();
        f.printer.EndPrint();
        QCOMPARE(f.printer.GetIndex().size(), 1);
        QCOMPARE(f.printer.GetIndex().first().page, 2);
    }
};

VTEST_CLASS(tst_VPrinter)
#include "tst_VPrinter.moc"
