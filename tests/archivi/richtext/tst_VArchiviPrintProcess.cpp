/*
 * Drives the print interpreter against a small fixture archive and checks the text it leaves, the
 * errors it collects and the pages it prints. Run ties archive, process, printer and page
 * collector together; parse feeds it a text and returns what remains after the keys were answered.
 * Some tests go through Scan and CommandPrintNew instead, to look at a single cut. Where pages are
 * compared, printing begins before the interpreter works and EndPrint comes before the collector
 * is read.
 */
#include "vtest.h"

#include "PrintFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviResource.h"
#include "VArchiviSelect.h"
#include "VArchiviStartup.h"

#include "VPHeadFootDataRtf.h"
#include "VPPageCollector.h"
#include "VPPrint.h"
#include "VPSection.h"

#include <QtTest>

namespace {

// Runs the interpreter over a one-paragraph template on the fixture's archive.
struct Run {
    // Members are destroyed in reverse order, so the archive declared first outlives the process,
    // which receives it as a raw pointer.
    PrintArchive a;
    ErrorProcess p;

    // A printer and a one-column row for the process, the run begun.
    VPrinter printer;
    VPPageCollector out;
    VPRow row;
    // The initializer uses row, so row has to stay declared above this pointer.
    VPColumnRtf *column = static_cast<VPColumnRtf *>(row.ColumnAdd(new VPColumnRtf(1, QStringLiteral("c"))));
    // Attaches printer and column, then begins the print. Tests that skip this call run the
    // interpreter without a printer; those that use it close the print themselves with EndPrint.
    bool startPrinting()
    {
        p.SetPrinter(&printer);
        p.SetPrintInfo(column, nullptr, nullptr, nullptr);
        return printer.BeginPrint(&out);
    }

    QString parse(const QString &text)
    {
        // Archive and document must both be set before Parser runs. The result is read back from
        // the process, because that is where the keys have been replaced, not from the text passed
        // in.
        VEditorDocument d = plainDocument(text);
        p.SetPrintArchive(a.archive.get());
        p.SetDocument(d, QString(), 0, 0);
        p.Parser();
        return plainText(p.GetDocument());
    }
};

} // namespace

// The interpreter of print templates: keys handed to the archive kinds,
// their answers in the keys' places, blocks, errors, variables and archives.
class tst_VArchiviPrintProcess : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test. The dialog hook is global and some tests install lambdas that capture
    // their locals by reference, so a hook left in place would refer to variables that no longer
    // exist.
    void cleanup() { VArchiviSetSelectDialog({}); }

    // Every error of the interpreter leaves its key in the text and reports
    // the key with the message.
    void interpreterErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("errors");
        auto err = [](const QString &key, int id) { return key + u'|' + printMessage(id); };
        // The document keeps the key as typed, while the error carries it in lower case:
        // {Ignoto.Nome} is reported as ignoto.nome.
        QTest::newRow("unknown prefix") << "a {Ignoto.Nome} b" << "a {Ignoto.Nome} b"
                                        << QStringList{err("ignoto.nome", 15214)};
        QTest::newRow("prefix without point") << "{Prova(1)}" << "{Prova(1)}" << QStringList{err("prova(1)", 15218)};
        QTest::newRow("end outside any block") << "x {Prova.Fine}" << "x {Prova.Fine}"
                                               << QStringList{err("prova.fine", 15215)};
        // Blanks around the point do not matter: "Prova . Nome" is answered like "Prova.Nome".
        QTest::newRow("known key") << "a {Prova . Nome} b" << "a Casa b" << QStringList{};
        // With a known prefix, an unanswered key is no error. It stays in the text and the list
        // remains empty.
        QTest::newRow("key nobody answers stays") << "{Prova.Altro}" << "{Prova.Altro}" << QStringList{};
        QTest::newRow("open: no parenthesis") << "{Prova.Apri}" << "{Prova.Apri}" << QStringList{err("prova.apri", 15216)};
        QTest::newRow("open: no closing parenthesis") << "{Prova.Apri(x)}" << "{Prova.Apri(x)}"
                                                      << QStringList{err("prova.apri(x)", 15217)};
        // Quoted text keeps its capitals in the reported key, unlike the part before it. The
        // missing closing quote has its own message, distinct from that of a missing parenthesis.
        QTest::newRow("open: unclosed name") << "{Prova.Apri(\"Casa)}" << "{Prova.Apri(\"Casa)}"
                                             << QStringList{err("prova.apri(\"Casa)", 15225)};
        // The blank outside the quotes is dropped before the check, so the reported key ends in
        // "Casa.prova"x with nothing between quote and x.
        QTest::newRow("open: name then more") << "{Prova.Apri(\"Casa.prova\" x}" << "{Prova.Apri(\"Casa.prova\" x}"
                                              << QStringList{err("prova.apri(\"Casa.prova\"x", 15217)};
        QTest::newRow("open: text after it") << "{Prova.Apri(\"Casa.prova\")x}" << "{Prova.Apri(\"Casa.prova\")x}"
                                             << QStringList{err("prova.apri(\"Casa.prova\")x", 15214)};
        QTest::newRow("open: unknown name") << "{Prova.Apri(\"Nessuno.prova\")}" << "{Prova.Apri(\"Nessuno.prova\")}"
                                            << QStringList{err("prova.apri(\"Nessuno.prova\")", 15224)};
    }
    void interpreterErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(QStringList, errors);
        Run r;
        QCOMPARE(r.parse(text), result);
        QCOMPARE(r.p.m_errors, errors);
    }

    // End keys at each depth: an inner end stays in the extracted text, the
    // outer one disappears.
    void blockEndsAtEachDepth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("one level") << "a{Prova.Inizio}b{Prova.Fine}c" << "ac" << QStringList{"b"};
        // The second start key raises the depth to 2, so the first end key only brings it back to
        // 1 and belongs to the block. The second end key closes it, leaving "a" and "e" outside.
        QTest::newRow("two levels") << "a{Prova.Inizio}b{Prova.Inizio}c{Prova.Fine}d{Prova.Fine}e" << "ae"
                                    << QStringList{"b{Prova.Inizio}c{Prova.Fine}d"};
        // The block is handed over with its keys unanswered. The same key after the block is
        // answered as usual, which gives the single "Casa".
        QTest::newRow("keys inside wait") << "{Prova.Inizio}{Prova.Nome}{Prova.Fine}{Prova.Nome}" << "Casa"
                                          << QStringList{"{Prova.Nome}"};
        // Without an end key no block is handed over and the start key stays where it was.
        QTest::newRow("unclosed") << "a{Prova.Inizio}b" << "a{Prova.Inizio}b" << QStringList{};
    }
    void blockEndsAtEachDepth()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(QStringList, blocks);
        Run r;
        QCOMPARE(r.parse(text), result);
        QCOMPARE(r.a.kind.m_blocks, blocks);
    }

    void emptyTemplateDoesNothing()
    {
        Run r;
        // The print is begun first, so that a row printed by mistake would show up. EndPrint then
        // returns 0, against 1 in the tests that print a page.
        QVERIFY(r.startPrinting());
        r.parse(QString());
        QCOMPARE(r.a.kind.m_calls, 0);
        QCOMPARE(r.printer.EndPrint(), 0);
    }

    void replaceOffOnlyRecordsTheValue()
    {
        Run r;
        // With replacing off, the key is still evaluated but the document stays unchanged. The
        // answer has to be fetched through GetDatoReplace.
        r.p.SetParserReplaceCommandDato(0);
        QCOMPARE(r.parse(QStringLiteral("{Prova.Nome}")), QStringLiteral("{Prova.Nome}"));
        QCOMPARE(r.p.GetDatoReplace().GetType(), quint8(VArchiviPrintData::Text));
        QCOMPARE(r.p.GetDatoReplace().m_strText, QStringLiteral("Casa"));
    }

    void numbersRoundHalfAwayAndColourOnlyTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("2,345 rounds up") << "x{Prova.Importo(2,345)}y" << "x2,35y" << false;
        QTest::newRow("-2,345 rounds down") << "x{Prova.Importo(-2,345)}y" << "x-2,35y" << true;
        QTest::newRow("thousands") << "{Prova.Importo(1234,5)}" << "1.234,50" << false;
    }
    void numbersRoundHalfAwayAndColourOnlyTheirText()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(bool, coloured);
        Run r;
        // The part after the semicolon formats negative numbers and brings the colour, so -2,345
        // becomes a red -2,35 while 2,345 keeps the normal colour.
        r.a.kind.m_format = QStringLiteral("#.##0,00;[Rosso]-#.##0,00");
        const VEditorColor red = VEditorRgb(255, 0, 0);
        VEditorDocument d = plainDocument(text);
        d.AddColor(red); // an equal colour already in the table is reused
        r.p.SetPrintArchive(r.a.archive.get());
        r.p.SetDocument(d, QString(), 0, 0);
        r.p.Parser();
        QCOMPARE(plainText(r.p.GetDocument()), result);
        QCOMPARE(r.p.GetDocument().GetColors().count(red), 1);
        const VEditorParagraph &p = r.p.GetDocument().GetParagraph(0);
        const int at = int(p.GetText().indexOf(u'-'));
        for (int i = 0; i < p.GetLength(); ++i) {
            // The number "-2,35" is five characters long. In "x-2,35y" it starts at 1, so
            // positions 1 to 5 must be red and the x and y around it must not. Without a minus
            // sign, at is -1 and coloured keeps the range from being used.
            const bool inNumber = coloured && i >= at && i < at + 5;
            QCOMPARE(p.GetCharFormat(i).color == red, inNumber);
        }
    }

    void variablesAreSharedAndExact()
    {
        ErrorProcess first, second;
        QCOMPARE(first.AddVariable(QStringLiteral("Totale")), 1);
        // Declaring the same name again returns 0 and adds nothing. Names are compared with their
        // case, which is why "totale" on the next line counts as new.
        QCOMPARE(first.AddVariable(QStringLiteral("Totale")), 0);
        QCOMPARE(first.AddVariable(QStringLiteral("totale")), 1); // another variable
        QCOMPARE(second.SetVariableText(QStringLiteral("Totale"), QStringLiteral("x")), 0); // no map yet
        // From here both processes work on the same variables: the value set through second is
        // read back through first, already rounded from 2.345 to 2.35. Sharing does not declare
        // names, so setting "Mai" still fails.
        second.SetVariables(&first);
        QCOMPARE(second.SetVariableText(QStringLiteral("Mai"), QStringLiteral("x")), 0);
        QCOMPARE(second.SetVariableDouble(QStringLiteral("Totale"), 2.345, QStringLiteral("0,00")), 1);
        VArchiviPrintData value;
        QCOMPARE(first.GetVariable(QStringLiteral("Totale"), value), 1);
        QCOMPARE(value.m_dNumber, 2.35);
        QCOMPARE(first.GetVariable(QStringLiteral("Mai"), value), 0);
    }

    void sharedArchivesCloseWithTheirLastUser()
    {
        PrintArchive a;
        const long other = a.f.add(QStringLiteral("Altro"), 0);
        auto first = std::make_unique<ErrorProcess>();
        first->SetPrintArchive(a.archive.get());
        VArchivi *opened = first->GetArchive(QStringLiteral("Altro.prova"), 255);
        QVERIFY(opened);
        QCOMPARE(opened->GetId(), other);
        QCOMPARE(first->GetArchive(QStringLiteral("Altro.prova"), 255), opened); // from the map
        // An archive already in the map is not returned when the type asked for does not match;
        // the result is null rather than the open archive.
        QCOMPARE(first->GetArchive(QStringLiteral("Altro.prova"), 4), nullptr);  // another type
        auto second = std::make_unique<ErrorProcess>();
        // Sharing makes second a user of the archives first has opened. Destroying first therefore
        // leaves the archive open, and it closes when second goes too.
        second->SetArchives(first.get());
        first.reset();
        auto isOpen = [&] { return VArchiviAperti::GetArchivio(a.f.db, other, 255) != nullptr; };
        QVERIFY(isOpen());
        second.reset();
        QVERIFY(!isOpen());
    }

    void openingTheOwnKindByChoiceFailsBeforeAnyDialog()
    {
        Run r;
        int asked = 0;
        // The hook counts its calls and answers 0. The counter must stay at 0, since a refusal
        // that came after the dialog would leave the same text behind.
        VArchiviSetSelectDialog([&](VdbDatabase *, int, const QList<int> &) { return ++asked, 0L; });
        r.a.kind.m_openType = 0;
        QCOMPARE(r.parse(QStringLiteral("{Prova.Apri()}")), QStringLiteral("{Prova.Apri()}"));
        QCOMPARE(r.p.m_errors, QStringList{QStringLiteral("prova.apri()|") + printMessage(15223)});
        QCOMPARE(asked, 0);
    }

    void openingByChoiceUsesTheChosenArchiveOrCancels()
    {
        Run r;
        PrintKind other(7, QStringLiteral("altro"));
        r.a.f.db.SetProperty(QStringLiteral("archive-altro"), QStringLiteral("1"));
        const long id = r.a.f.add(QStringLiteral("Piano"), 7);
        long answer = id;
        VArchiviSetSelectDialog([&](VdbDatabase *, int, const QList<int> &types) {
            // The answer is given only if the dialog is offered exactly type 7. A wrong list of
            // types returns 0, which counts as a cancel and fails the checks below.
            return types == QList<int>{7} ? answer : 0L;
        });
        VPrinter printer;
        VPPageCollector out;
        r.p.SetPrinter(&printer);
        QVERIFY(printer.BeginPrint(&out));
        QCOMPARE(r.parse(QStringLiteral("a{Prova.Apri()}b")), QStringLiteral("ab"));
        QVERIFY(r.a.kind.m_opened);
        QCOMPARE(r.a.kind.m_opened->GetId(), id);
        QVERIFY(!printer.IsCancel());
        // The hook captured answer by reference, so this assignment changes what the next dialog
        // returns without installing a new one.
        answer = 0; // the user cancels: the whole print stops
        r.parse(QStringLiteral("{Prova.Apri()}"));
        QVERIFY(printer.IsCancel());
        printer.EndPrint();
    }

    void printPartCutsAtTheKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("rest");
        // With nothing before the key, no page text is expected, but the emptied first line stays
        // in the rest as an empty paragraph.
        QTest::newRow("key at the start") << "{Prova.Righe(0)}\nb" << QStringList{} << "\nb";
        QTest::newRow("key inside a line") << "a{Prova.Righe(0)}b\nc" << QStringList{"a"} << "b\nc";
        // When the key closes a line that has text before it, that line is printed and leaves no
        // empty paragraph behind: the rest is "c", not an empty line and "c".
        QTest::newRow("key ends its line") << "a{Prova.Righe(0)}\nc" << QStringList{"a"} << "c";
        QTest::newRow("key starts a later line") << "a\n\n{Prova.Righe(0)}c" << QStringList{"a"} << "c";
    }
    void printPartCutsAtTheKey()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, printed);
        QFETCH(QString, rest);
        Run r;
        QVERIFY(r.startPrinting());
        VEditorDocument d = plainDocument(text);
        r.p.SetPrintArchive(r.a.archive.get());
        r.p.SetDocument(d, QString(), 0, 0);
        // Scan has to find the key first; CommandPrintNew then prints what precedes it and cuts
        // the document there.
        QVERIFY(r.p.Scan());
        QVERIFY(r.p.CommandPrintNew());
        QCOMPARE(plainText(r.p.GetDocument()), rest.trimmed());
        // The text is compared without outer line breaks, so a leading empty paragraph would go
        // unnoticed. The count catches it: "\nb" holds one break and must give two paragraphs.
        QCOMPARE(r.p.GetDocument().GetParagraphCount(), int(rest.count(u'\n')) + 1);
        r.printer.EndPrint();
        QStringList lines;
        for (const VPPage &page : r.out.GetPages())
            lines += page.Text().split(u'\n');
        QCOMPARE(lines, printed);
    }

    void commandPrintNeedsTheFirstLevelAndAPrinter()
    {
        Run r;
        // Inside a table: nothing printed, nothing cut.
        VEditorDocument table;
        VEditorParagraph cell(QStringLiteral("a{Prova.Righe(1)}b"));
        cell.SetInTable(true);
        cell.SetCellEnd(true);
        VEditorTableRow def;
        // A row with a single cell is enough to take the key off the first level, where a cut
        // would tear the table apart.
        def.cells = {{2000, VEditorColorAuto, {}}};
        cell.SetRowEnd(true, def);
        table.AddParagraph(cell);
        r.p.SetPrintArchive(r.a.archive.get());
        r.p.SetDocument(table, QString(), 0, 1);
        QVERIFY(r.p.Scan());
        QCOMPARE(r.p.CommandPrintNew(), 0);
        QCOMPARE(r.p.GetDocument().GetParagraph(0).GetText(), QStringLiteral("a{Prova.Righe(1)}b"));
        // Without a printer the document is still cut at the key.
        VEditorDocument d = plainDocument(QStringLiteral("a{Prova.Righe(1)}b"));
        r.p.SetDocument(d, QString(), 0, 0);
        QVERIFY(r.p.Scan());
        // The return value is 0 as in the table case, yet here the document has changed. A caller
        // cannot conclude from 0 that the text is untouched.
        QCOMPARE(r.p.CommandPrintNew(), 0);
        QCOMPARE(plainText(r.p.GetDocument()), QStringLiteral("b"));
    }

    void firstRowStartsAPageAndClearsAnAbsentHead()
    {
        Run r;
        VPrinter printer;
        VPPageCollector out;
        VPPrint print(1, QStringLiteral("p"));
        VPSection section(1, QStringLiteral("s"));
        print.SectionAdd(&section);
        VPRow row;
        section.RowAdd(&row, 1, QStringLiteral("r"));
        auto *column = static_cast<VPColumnRtf *>(row.ColumnAdd(new VPColumnRtf(1, QStringLiteral("c"))));
        VPHeadFootDataRtf head(&print);
        // Old text is put in the head to prove that it gets cleared. No head text is given to the
        // process, so the first row must empty it or it would appear above "corpo".
        head.SetData(QStringLiteral("vecchia testata"));
        row.HeadFoot().HeadAdd(&head);
        r.p.SetPrinter(&printer);
        r.p.SetPrintInfo(column, &head, nullptr, nullptr);
        QVERIFY(printer.BeginPrint(&out));
        // This call, not RowPrint, clears the head: the check that follows comes before the row is
        // printed.
        r.p.SetColTextData(QStringLiteral("corpo"));
        QVERIFY(!head.HasData());
        r.p.RowPrint();
        QCOMPARE(printer.EndPrint(), 1);
        QCOMPARE(out.GetPages().first().Text(), QStringLiteral("corpo"));
    }

    // Rows a command prints at its key come between the text before and
    // after it, indented like the key's paragraph.
    void commandRowsPrintAtTheKey()
    {
        Run r;
        QVERIFY(r.startPrinting());
        VEditorDocument d = plainDocument(QStringLiteral("Prima\n{Prova.Righe(2)}\nDopo {Prova.Nome}"));
        // The indent goes on the paragraph that holds the key, because the printed rows take
        // theirs from it.
        d.GetParagraph(1).Format().leftIndent = 500;
        r.p.SetPrintArchive(r.a.archive.get());
        r.p.SetDocument(d, QString(), 0, 0);
        r.p.Parser();
        QCOMPARE(r.printer.EndPrint(), 1);
        // The key's own line leaves no blank line between "Riga 2" and "Dopo", and the key after
        // the cut is still answered.
        QCOMPARE(r.out.GetPages().first().Text(), QStringLiteral("Prima\nRiga 1\nRiga 2\nDopo Casa"));
        // With a left indent of 500, the rows must start 500 units right of the page's left
        // margin. The text comparison above guarantees that there are such rows to check.
        for (const VPItem &i : r.out.GetPages().first().items)
            if (i.text.startsWith(QStringLiteral("Riga")))
                QCOMPARE(i.x, double(r.printer.PageSetup().left + 500));
    }
};

VTEST_CLASS(tst_VArchiviPrintProcess)
#include "tst_VArchiviPrintProcess.moc"
