/*
 * Prints whole templates through VArchiviPrintTemplate and compares the text of the collected
 * pages and the reported errors. TemplateRun holds archive, printer, collector and template, with
 * a page size and date that make the results repeatable. Its print method sets body, head and
 * foots, runs the print and returns the page texts. The tests go from page breaks and numbering
 * through variables, conditions and repetitions to the limits that stop a runaway template.
 */
#include "vtest.h"

#include "PrintFixture.h"
#include "VArchiviResource.h"
#include "VArchiviPrintTemplate.h"

#include "VPPageCollector.h"

#include <QtTest>

namespace {

// Prints a template of the fixture's archive on small pages of ten body
// lines under the fixed measure.
struct TemplateRun {
    PrintArchive a;
    VPrinter printer;
    VPPageCollector out;
    VArchiviPrintTemplate t;

    TemplateRun()
    {
        VPPageSetup &s = printer.PageSetup();
        s.width = 8000;
        s.left = s.right = s.top = s.bottom = 1000;
        // Margins take 2000 of the height and ten lines of 240 the rest, so the page is 4400 high.
        // Tests that need more lines on a page raise the height before printing.
        s.height = 2000 + 10 * 240;
        // A fixed date keeps {Stampa.Data} predictable: it prints as 05/03/2024 whatever day the
        // test runs.
        t.SetDate(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    QStringList print(const QString &body, const QString &head = QString(), const QString &foot = QString(),
                      const QString &pageFoot = QString())
    {
        t.SetTemplate(body.toUtf8(), head.toUtf8(), foot.toUtf8(), pageFoot.toUtf8());
        // The template texts must be set before Print, which returns the number of pages.
        const int pages = t.Print(a.archive.get(), printer, out, QStringLiteral("Prova"));
        QStringList texts;
        for (const VPPage &p : out.GetPages())
            texts << p.Text();
        // If the returned count differs from the pages collected, an extra entry is added. It
        // makes the caller's comparison of the list fail and shows the wrong count in the message.
        if (pages != texts.size())
            texts << QStringLiteral("pages: %1").arg(pages);
        return texts;
    }
};

} // namespace

// Templates printed with their own commands, their heads and foots.
class tst_VArchiviPrintTemplate : public QObject {
    Q_OBJECT
private slots:
    void pageCommandsAndParts()
    {
        TemplateRun r;
        QStringList body;
        for (int i = 1; i <= 12; ++i)
            body << QStringLiteral("Riga %1").arg(i);
        // Twelve lines already spill over to a second page, and the command at the start of this
        // line forces a third.
        body << QStringLiteral("{Stampa.Nuova Pagina}Ultima di {Prova.Nome}");
        const QStringList pages =
            r.print(body.join(u'\n'), QStringLiteral("{Prova.Nome} del {Stampa.Data}"), QString(),
                    QStringLiteral("Pagina {Stampa.Numero Pagina} di {Stampa.Numero Totale Pagine}"));
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages.at(0).startsWith(QStringLiteral("Casa del 05/03/2024\nRiga 1\n")), qPrintable(pages.at(0)));
        // The first page already shows the total of 3, although the later pages depend on text
        // that follows. The total therefore cannot be taken from the pages counted so far.
        QVERIFY(pages.at(0).endsWith(QStringLiteral("Pagina 1 di 3")));
        QVERIFY(pages.at(1).endsWith(QStringLiteral("Riga 12\nPagina 2 di 3")));
        QCOMPARE(pages.at(2), QStringLiteral("Casa del 05/03/2024\nUltima di Casa\nPagina 3 di 3"));
        QVERIFY(r.t.GetErrors().isEmpty());
    }

    void commands_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QStringList>("errors");
        // Errors of a template read "{key}: message", with the key in lower case and without
        // blanks outside quotes, so {Stampa.Fine Se} is reported as stampa.finese.
        auto err = [](const QString &key, int id) { return QStringLiteral("{%1}: %2").arg(key, printMessage(id)); };
        QTest::newRow("variable") << "{Stampa.Dichiara(Nome)}{Stampa.Assegna(Nome; \"Rossi\")}Sig. {Stampa.Valore(Nome)}"
                                  << "Sig. Rossi" << QStringList{};
        // A number assigned without a format keeps its decimals: 2,345 is not cut to two places.
        QTest::newRow("number variable") << "{Stampa.Dichiara(n)}{Stampa.Assegna(n;2,345)}{Stampa.Valore(n)}"
                                         << "2,345" << QStringList{};
        QTest::newRow("no name") << "{Stampa.Dichiara()}" << "{Stampa.Dichiara()}"
                                 << QStringList{err("stampa.dichiara()", 15219)};
        // The first declaration succeeds and disappears from the text. The second is refused and
        // stays, so one key is left and one error reported.
        QTest::newRow("declared twice") << "{Stampa.Dichiara(a)}{Stampa.Dichiara(a)}" << "{Stampa.Dichiara(a)}"
                                        << QStringList{err("stampa.dichiara(a)", 15220)};
        QTest::newRow("not declared") << "{Stampa.Valore(x)}" << "{Stampa.Valore(x)}"
                                      << QStringList{err("stampa.valore(x)", 15221)};
        QTest::newRow("no semicolon") << "{Stampa.Dichiara(a)}{Stampa.Assegna(a)}" << "{Stampa.Assegna(a)}"
                                      << QStringList{err("stampa.assegna(a)", 15222)};
        QTest::newRow("condition true") << "{Stampa.Dichiara(s)}{Stampa.Assegna(s;1)}"
                                           "{Stampa.Se(s)}si{Stampa.Altrimenti}no{Stampa.Fine Se}"
                                        << "si" << QStringList{};
        // A variable that is declared but never assigned counts as false, so the branch after
        // Altrimenti is printed.
        QTest::newRow("condition false") << "{Stampa.Dichiara(s)}{Stampa.Se(s)}si{Stampa.Altrimenti}no{Stampa.Fine Se}"
                                         << "no" << QStringList{};
        // The first end key closes the inner condition, so just "b" is dropped and "c" still
        // belongs to the outer block.
        QTest::newRow("nested condition") << "{Stampa.Se(1)}a{Stampa.Se(0)}b{Stampa.Fine Se}c{Stampa.Fine Se}"
                                          << "ac" << QStringList{};
        QTest::newRow("repetition") << "{Stampa.Ripeti(3)}{Prova.Nome};{Stampa.Fine Ripeti}" << "Casa;Casa;Casa;"
                                    << QStringList{};
        QTest::newRow("end without block") << "x{Stampa.Fine Se}" << "x{Stampa.Fine Se}"
                                           << QStringList{err("stampa.finese", 15215)};
        // The decimals are written as two digits after the slash, so 12,5 gives 50 and not 5.
        QTest::newRow("in words") << "{Stampa.In Lettere(12,5)}" << "dodici/50" << QStringList{};
        QTest::newRow("archive") << "{Stampa.Archivio}" << "Casa" << QStringList{};
        QTest::newRow("unknown command") << "{Stampa.Boh}" << "{Stampa.Boh}" << QStringList{err("stampa.boh", 15214)};
    }
    void commands()
    {
        QFETCH(QString, body);
        QFETCH(QString, printed);
        QFETCH(QStringList, errors);
        TemplateRun r;
        // The expected list has one entry, so the test also fails if a command causes a second
        // page.
        QCOMPARE(r.print(body), QStringList{printed});
        QCOMPARE(r.t.GetErrors(), errors);
    }

    // A template is user data: nesting, repetitions, page numbers and the
    // text repetitions make are bounded, each with the interpreter's
    // message; a run past a limit that would exhaust the program stops.
    void limits_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QStringList>("errors");
        auto err = [](const QString &key, int id) { return QStringLiteral("{%1}: %2").arg(key, printMessage(id)); };
        auto nested = [](int depth) {
            return QStringLiteral("{Stampa.Se(1)}").repeated(depth) + u'x' + QStringLiteral("{Stampa.Fine Se}").repeated(depth);
        };
        QTest::newRow("deepest nesting") << nested(VArchiviPrintTemplate::MaxBlockDepth) << "x" << QStringList{};
        // A null text means that the printed result is not compared. What counts is a single
        // error, however many levels too deep the nesting goes; depth 5000 expects the same list.
        QTest::newRow("one level deeper") << nested(VArchiviPrintTemplate::MaxBlockDepth + 1) << QString()
                                          << QStringList{err("stampa.se(1)", 15992)};
        QTest::newRow("depth 5000") << nested(5000) << QString() << QStringList{err("stampa.se(1)", 15992)};
        // The refused start key stays in the text, but the block's content and its end key go,
        // leaving "a", the key and "b".
        QTest::newRow("repeat beyond the limit") << "a{Stampa.Ripeti(2147483647)}x{Stampa.Fine Ripeti}b"
                                                 << "a{Stampa.Ripeti(2147483647)}b"
                                                 << QStringList{err("stampa.ripeti(2147483647)", 15993)};
        // This count does not fit in 32 bits. Cut down to an int it would become 1410065408, so it
        // has to be refused on its full value.
        QTest::newRow("repeat beyond int") << "{Stampa.Ripeti(10000000000)}x{Stampa.Fine Ripeti}"
                                           << "{Stampa.Ripeti(10000000000)}"
                                           << QStringList{err("stampa.ripeti(10000000000)", 15993)};
        QTest::newRow("negative repeat") << "{Stampa.Ripeti(-1)}x{Stampa.Fine Ripeti}" << "{Stampa.Ripeti(-1)}"
                                         << QStringList{err("stampa.ripeti(-1)", 15993)};
        // Zero is a valid count: the block vanishes without an error, unlike -1 in the row above.
        QTest::newRow("no repeat") << "a{Stampa.Ripeti(0)}x{Stampa.Fine Ripeti}b" << "ab" << QStringList{};
        // Each count is just 2, but twenty levels multiply to 2^20, or 1048576 copies. A limit on
        // the single count would not catch this, hence a separate message for the text produced.
        QTest::newRow("nested repeats multiply")
            << QStringLiteral("{Stampa.Ripeti(2)}").repeated(20) + u'x' + QStringLiteral("{Stampa.Fine Ripeti}").repeated(20)
            << QString() << QStringList{err("stampa.ripeti(2)", 15995)};
        QTest::newRow("page number beyond the limit") << "{Stampa.Inizia Numero Pagina(2147483647)}a" << "{Stampa.Inizia Numero Pagina(2147483647)}a"
                                                      << QStringList{err("stampa.inizianumeropagina(2147483647)", 15994)};
    }
    void limits()
    {
        QFETCH(QString, body);
        QFETCH(QString, printed);
        QFETCH(QStringList, errors);
        TemplateRun r;
        const QStringList pages = r.print(body);
        QCOMPARE(r.t.GetErrors(), errors);
        // Tests isNull and not isEmpty, so that a row could still expect an empty page; QString()
        // alone switches the comparison off.
        if (!printed.isNull())
            QCOMPARE(pages, QStringList{printed});
    }

    // Copies of a block within one line, with formats and keys in them:
    // each copy is evaluated in turn.
    void manyCopiesOnOneLine()
    {
        TemplateRun r;
        // Room for 400 lines, since the 6000 characters of the repetition wrap over many of them.
        r.printer.PageSetup().height = 2000 + 400 * 240;
        // The second repetition reads n before assigning it. The first copy prints nothing because
        // n has no value yet, and the second prints the 1 set by the first. Evaluating both copies
        // at once would lose that 1.
        const QStringList pages = r.print(QStringLiteral("{Stampa.Dichiara(n)}<{Stampa.Ripeti(3000)}ab{Stampa.Fine Ripeti}>"
                                                         "{Stampa.Ripeti(2)}{Stampa.Valore(n)}{Stampa.Assegna(n;1)}{Stampa.Fine Ripeti}"));
        QVERIFY(r.t.GetErrors().isEmpty());
        QString text = pages.join(QString());
        // Wrapping puts line breaks at places that depend on the page width, so they are removed
        // before the comparison.
        text.remove(u'\n');
        QCOMPARE(text, u'<' + QStringLiteral("ab").repeated(3000) + QStringLiteral(">1"));
    }

    void numberingStartsWhereTheTemplateSays()
    {
        TemplateRun r;
        const QStringList pages = r.print(QStringLiteral("{Stampa.Inizia Numero Pagina(7)}a{Stampa.Nuova Pagina}b"),
                                          QString(), QStringLiteral("{Stampa.Numero Pagina}"));
        // The number applies to the page the key stands on, whose foot shows 7, and counting goes
        // on from there to 8.
        QCOMPARE(pages, (QStringList{QStringLiteral("a\n7"), QStringLiteral("b\n8")}));
    }
};

VTEST_CLASS(tst_VArchiviPrintTemplate)
#include "tst_VArchiviPrintTemplate.moc"
