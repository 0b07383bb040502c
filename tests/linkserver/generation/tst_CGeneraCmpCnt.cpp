/*
 * Runs the measurement generation without its dialog and checks the database rows, the counters,
 * the report and the result file. generate() is the common path: it writes an exchange file,
 * chooses the job's measurement archive, sets the options, runs OnOK() and gathers the outcome in
 * a Run. Many tests call it twice on one DemoBanks, since what matters is how a second run treats
 * the rows of the first. The run writes its results over the exchange file, so the input has to be
 * written again before each run.
 */
#include "vtest.h"

#include "GenerationFixture.h"

#include "CGeneraCmpCnt.h"
#include "VMisure.h"

#include "VArchivi.h"
#include "VArchiviOpen.h"

#include "VArchiviDatabases.h"

#include <QDir>

#include <QtTest>

using namespace fixture;

namespace {

// What one run left. The defaults stay when the run was refused before it began.
struct Run {
    // Stays -1 if OnOK() was never reached. In these tests OnOK() gives 1 for a finished run, 4
    // when the user also wants the archive opened, and 0 when the result file could not be
    // written.
    int result = -1;
    CGeneraCmpCntRighe::Contatori c;
    long copiati = 0;
    QString report;
    // For a refused archive these are all the texts shown; after a run, only those that
    // Prompt::others() returns.
    QStringList messages;
};

// The tests fill this by position, so the order of the fields matters.
struct Options {
    bool copia = false;
    bool segnala = false;
    // Below zero, SetFiltro() is not called and the generation keeps its own filter.
    int filtro = -1;
    // The reply given to the prompts, among them the closing question whether to open the archive.
    int answer = VPrompt::IDNO;
};

// The generation on a file holding `bytes` into the job's measurement archive.
Run generate(DemoBanks &banks, const QString &path, const QByteArray &bytes, const Options &o = {})
{
    Run r;
    // Null bytes mean that the file at the path is used as it is; an empty but non-null array
    // would be written.
    if (!bytes.isNull() && !writeAll(path, bytes))
        return r;
    // Set up before the generation, so that it catches every message from the constructor on, and
    // outlives it.
    Prompt prompt(o.answer);
    CGeneraCmpCnt g(banks.app.get(), path);
    g.Inizializza();
    // A refusal ends here with result -1, and the last message gives the reason.
    if (!g.SelezionaArchivio(banks.demo().IdMisureLavoro())) {
        r.messages = prompt.texts;
        return r;
    }
    // Set after the archive is chosen, because that choice restores the settings saved with the
    // archive, segnalaModifiche among them, and would overwrite earlier values.
    g.copiaArticoli = o.copia;
    g.segnalaModifiche = o.segnala;
    if (o.filtro >= 0)
        g.SetFiltro(o.filtro);
    r.result = g.OnOK();
    r.c = g.GetContatori();
    r.copiati = g.GetCopiati();
    r.report = g.GetReport();
    r.messages = prompt.others();
    return r;
}

// An element with one own article (inheriting nothing).
Elem element(const QString &key, int bank, long article, int table, const QString &parti)
{
    Elem e;
    e.key = key;
    // The id comes from the digits after the first letter, so "E1" becomes 101. A key without a
    // number there would give 100, and two of those would share an id.
    e.id = QString::number(100 + key.mid(1).toInt());
    e.own = artText({art(bank, article, table, parti)}, 0);
    return e;
}

// Counts the table over all archives. That works as a count of generated rows because the demo
// starts with no quantities.
qlonglong count(DemoBanks &banks, const QString &table)
{
    return scalar(banks, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table));
}

// The copy in the internal price list of an article of a bank (1 unless told).
qlonglong internalCopy(DemoBanks &banks, long article, int bank = 1)
{
    // The article and its copy may live in different databases, so they are matched in two steps
    // through CodeInternal instead of a join. Callers test the result with > 0 to see whether a
    // copy exists. Bank 0 stands for the job's own price list.
    QSqlQuery q = banks.app->GetBancaDatiDatabase(quint8(bank))->Query(QStringLiteral("SELECT CodeInternal FROM Elenco WHERE Id=?"), {qlonglong(article)});
    const QString code = q.next() ? q.value(0).toString() : QString();
    return scalar(banks, QStringLiteral("SELECT Id FROM Elenco WHERE IdArchivio=? AND CodeInternal=?"),
                  {qlonglong(banks.demo().IdMisureLavoro()), code});
}

} // namespace

// Each test makes its own DemoBanks, and so does each data row, so no test depends on what another
// one wrote.
class tst_CGeneraCmpCnt : public QObject {
    Q_OBJECT

private slots:
    // The demo model: 12 elements, 30 assignments, some of them with
    // dimensions that name the element's parameters.
    void demoFirstRunAndRerun()
    {
        DemoBanks banks;
        const QString path = banks.path(QStringLiteral("g.txt"));
        // Kept in memory because the first run replaces the file's content with its results.
        const QByteArray demo = readAll(DemoData::GeneraFile(banks.path({})));
        Run r = generate(banks, path, demo);
        QCOMPARE(r.result, 1);
        QCOMPARE(r.c.create, 30L);
        QCOMPARE(r.c.aggiornate, 0L);
        QCOMPARE(r.c.errori, 0L);
        // Each article the assignments of the data banks name, once: the
        // articles (rows above no other) of the internal price list.
        const QString articles = QStringLiteral("SELECT COUNT(*) FROM Elenco WHERE IdArchivio=? AND Id NOT IN "
                                                "(SELECT IdParent FROM Elenco WHERE IdParent IS NOT NULL)");
        QVERIFY(r.copiati > 0);
        // The query drops NULL parents on purpose: in SQL, NOT IN against a list holding a NULL is
        // never true, and the count would be 0.
        QCOMPARE(qlonglong(r.copiati), scalar(banks, articles, {qlonglong(banks.demo().IdMisureLavoro())}));
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), 30);
        QCOMPARE(count(banks, QStringLiteral("MisureRifQta")), 30);
        QVERIFY(r.messages.isEmpty());
        // Every row has its value, and every measurement row its total.
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE Valore IS NULL OR Valore=0")), 0);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM Misure WHERE Quantita IS NULL OR Quantita=0")), 0);

        // Unlike the query above, this counts every row of the internal price list, headings
        // included, so a heading made twice would show as well.
        const QString internal = QStringLiteral("SELECT COUNT(*) FROM Elenco WHERE IdArchivio=?");
        const qlonglong copies = scalar(banks, internal, {qlonglong(banks.demo().IdMisureLavoro())});
        // Without this, the comparison after the second run could pass as 0 against 0.
        QVERIFY(copies > 0);
        // A row made by hand under a generated measurement row.
        const qlonglong misura = scalar(banks, QStringLiteral("SELECT MIN(Id) FROM Misure"));
        // The row has no entry in MisureRifQta, which sets it apart from a generated one. The
        // second run must leave it alone: 30 generated rows and this one make 31. InsOrder 999 is
        // only there to find it again.
        banks.app->GetOwnDatabase().Execute(QStringLiteral("INSERT INTO MisureQuantita (IdArchivio,IdMisura,InsOrder,PartiUguali,Valore) "
                                                           "VALUES (?,?,999,'7',7)"),
                                            {qlonglong(banks.demo().IdMisureLavoro()), misura});
        r = generate(banks, path, demo);
        QCOMPARE(r.result, 1);
        // The same model again finds all its 30 rows by their references, so they are updated and
        // none is made or deleted.
        QCOMPARE(r.c.create, 0L);
        QCOMPARE(r.c.aggiornate, 30L);
        QCOMPARE(r.c.eliminate, 0L);
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), 31);
        QCOMPARE(scalar(banks, internal, {qlonglong(banks.demo().IdMisureLavoro())}), copies); // nothing copied twice
        QCOMPARE(r.copiati, 0L);                                                               // nor said to be
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE InsOrder=999")), 1);
    }

    // Quoted parameter names take the element's values; the stored row
    // holds numbers, so the archive computes without the model.
    void parametersInExpressions()
    {
        DemoBanks banks;
        const long a = banks.demo().Articoli(1).at(3);
        Elem e;
        e.key = QStringLiteral("E1");
        e.id = QStringLiteral("100");
        // Values carry a decimal comma, and the last parameter is not a number; as no expression
        // names it, it must not disturb the others.
        e.params = {{QStringLiteral("Lunghezza"), QStringLiteral("3,5")}, {QStringLiteral("Altezza"), QStringLiteral("2")},
                    {QStringLiteral("Nota"), QStringLiteral("non numerica")}};
        // The fields are bank, article, table and equal parts, then the length and the width. The
        // first name is written in lower case to show that parameters are found whatever their
        // case.
        e.own = artText({QStringLiteral("1|%1|0|1|\"lunghezza\"|\"Altezza\"| | |#.##0,00").arg(a)}, 0);
        const Run r = generate(banks, banks.path(QStringLiteral("p.txt")), cmpCntFile({e}));
        QCOMPARE(r.c.create, 1L);
        QSqlQuery q = banks.app->GetOwnDatabase().Query(QStringLiteral("SELECT Lunghezza, Larghezza, Valore FROM MisureQuantita"));
        QVERIFY(q.next());
        // The numbers stand where the names were, still as text with the decimal comma; the value
        // is 3,5 times 2, that is 7. "Altezza" fills the width, since a parameter may go into any
        // dimension.
        QCOMPARE(q.value(0).toString(), QStringLiteral("3,5"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2"));
        QCOMPARE(q.value(2).toDouble(), 7.0);
    }

    void resultFile_data()
    {
        QTest::addColumn<bool>("segnala");
        QTest::newRow("without change records") << false;
        QTest::newRow("with change records") << true;
    }
    void resultFile()
    {
        QFETCH(bool, segnala);
        DemoBanks banks;
        const long a = banks.demo().Articoli(1).at(1);
        // The same article reaches the file in two ways: E1 carries it itself, E2 only through its
        // type T2.
        Elem e1 = element(QStringLiteral("E1"), 1, a, 1, QStringLiteral("2"));
        Elem e2;
        e2.key = QStringLiteral("E2");
        e2.id = QStringLiteral("102");
        e2.typeKey = QStringLiteral("T2");
        e2.typeText = artText({art(1, a, 1, QStringLiteral("3"))}, 1);
        const QString path = banks.path(QStringLiteral("r.txt"));
        const Run r = generate(banks, path, cmpCntFile({e1, e2}), {false, segnala});
        QCOMPARE(r.result, 1);
        // The exchange file is Windows-1252, so the database name is encoded that way before the
        // bytes are compared.
        const QByteArray db = VWin1252::Encode(banks.app->GetOwnDatabase().GetName());
        const QByteArray id = QByteArray::number(qlonglong(banks.demo().IdMisureLavoro()));
        const qlonglong copy = internalCopy(banks, a);
        const qlonglong table = scalar(banks, QStringLiteral("SELECT Id FROM ElencoTipologie WHERE IdArchivio=?"), {qlonglong(banks.demo().IdMisureLavoro())});
        // Missing ids would otherwise go into the expected text and make a failure below hard to
        // read.
        QVERIFY(copy > 0 && table > 0);
        QByteArray expected;
        // Both elements use one article, so there is a single change record: the bank's article
        // and table, then the ids of the internal copy and its table, then E1 and E2 with their
        // types. T1 is not set by element() but is the default of Elem. Without change records two
        // zeros take that place; the database name and the archive id end the file either way.
        if (segnala)
            expected = crlf({"1", "1", QByteArray::number(qlonglong(a)), "1", "0", QByteArray::number(copy), QByteArray::number(table), "0",
                             "1", "E1", "T1", "1", "E2", "T2", "0", db, id});
        else
            expected = crlf({"0", "0", db, id});
        QCOMPARE(readAll(path), expected);
    }

    void report()
    {
        DemoBanks banks;
        Elem e = element(QStringLiteral("E1"), 1, banks.demo().Articoli(1).at(0), 0, QStringLiteral("2"));
        const Run r = generate(banks, banks.path(QStringLiteral("r.txt")), cmpCntFile({e}));
        // The archive by its name and its database's name: neither a catalogue
        // path no file has nor the database file's path (that is the log's).
        QCOMPARE(r.report, QStringLiteral("L'archivio \"Computo metrico del lavoro\" (lavoro) è stato generato.\r\n"
                                          "Risultati della generazione:\r\n"
                                          "\r\nSono state create 1 righe di formule;"
                                          "\r\nSono stati copiati 1 articoli nel prezzario interno;"
                                          "\r\n\r\nVuoi aprire l'archivio in Quarzel?"));
        // Yes asks the add-in to open the archive.
        const Run yes = generate(banks, banks.path(QStringLiteral("y.txt")), cmpCntFile({e}), {false, false, -1, VPrompt::IDYES});
        // Yes turns the result from 1 into 4. The run itself is an ordinary second run, so its one
        // row is updated.
        QCOMPARE(yes.result, 4);
        QCOMPARE(yes.c.aggiornate, 1L);
        // The article is in the internal price list already: nothing copied, nothing said.
        QVERIFY2(!yes.report.contains(QStringLiteral("copiati")), qPrintable(yes.report));
    }

    // The articles of the job's own price list are copied only when asked;
    // unasked, their list is attached to the archive instead. Those of the
    // data banks are copied either way, and the summary counts exactly what
    // went into the internal price list.
    void jobArticlesCopiedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("copia");
        QTest::newRow("unticked") << false;
        QTest::newRow("ticked") << true;
    }
    void jobArticlesCopiedOnlyWhenAsked()
    {
        QFETCH(bool, copia);
        DemoBanks banks;
        // List 0 is the job's own price list, list 1 a data bank.
        const long job = banks.demo().Articoli(0).at(0);
        const long bank = banks.demo().Articoli(1).at(0);
        const QList<Elem> elements{element(QStringLiteral("E1"), 0, job, 0, QStringLiteral("2")),
                                   element(QStringLiteral("E2"), 1, bank, 0, QStringLiteral("3"))};
        Options o;
        o.copia = copia;
        const Run r = generate(banks, banks.path(QStringLiteral("c.txt")), cmpCntFile(elements), o);
        QCOMPARE(r.result, 1);
        QCOMPARE(r.c.create, 2L);
        QVERIFY(internalCopy(banks, bank) > 0);
        // The job's article is looked up in bank 0, and has a copy exactly when the option was
        // set.
        QCOMPARE(internalCopy(banks, job, 0) > 0, copia);
        const qlonglong attached = scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureElenchi WHERE IdArchivio=? AND IdElenco=?"),
                                          {qlonglong(banks.demo().IdMisureLavoro()), qlonglong(banks.demo().IdElenco(0))});
        QCOMPARE(attached, copia ? 0 : 1);
        // The bank's article always counts, the job's one only when asked for: 2 or 1.
        const long copied = copia ? 2 : 1;
        QCOMPARE(r.copiati, copied);
        QVERIFY2(r.report.contains(QStringLiteral("Sono stati copiati %1 articoli nel prezzario interno;").arg(copied)), qPrintable(r.report));
    }

    // A removed element loses its rows; a measurement row left empty goes.
    void obsoleteRows()
    {
        DemoBanks banks;
        // Two different articles, so each element gets a measurement row of its own and the
        // removal of E1 empties one of them.
        const long a = banks.demo().Articoli(1).at(2);
        const long b = banks.demo().Articoli(1).at(5);
        Elem e1 = element(QStringLiteral("E1"), 1, a, 0, QStringLiteral("2"));
        Elem e2 = element(QStringLiteral("E2"), 1, b, 0, QStringLiteral("3"));
        const QString path = banks.path(QStringLiteral("o.txt"));
        QCOMPARE(generate(banks, path, cmpCntFile({e1, e2})).c.create, 2L);
        QCOMPARE(count(banks, QStringLiteral("Misure")), 2);
        // E1 is missing from this file, so its quantity, its reference and its emptied measurement
        // row all go, while E2 is updated in place.
        const Run r = generate(banks, path, cmpCntFile({e2}));
        QCOMPARE(r.c.eliminate, 1L);
        QCOMPARE(r.c.aggiornate, 1L);
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), 1);
        QCOMPARE(count(banks, QStringLiteral("MisureRifQta")), 1);
        QCOMPARE(count(banks, QStringLiteral("Misure")), 1);
    }

    // Reference keys: a type assignment of an element without type key is
    // made once; an element's own and type assignment of one article at
    // one position are two rows; own rows that are the type's count once.
    void referenceKeys_data()
    {
        QTest::addColumn<QString>("typeKey");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("type");
        QTest::addColumn<long>("rows");
        QTest::addColumn<double>("total");
        QTest::newRow("type without key") << QString() << QString() << QStringLiteral("2") << 1L << 2.0;
        // Own 2 and type 3 differ, so both are kept: two rows, total 5.
        QTest::newRow("own and type apart") << QStringLiteral("T1") << QStringLiteral("2") << QStringLiteral("3") << 2L << 5.0;
        // Own 3 equals the type's 3, so only one row is made; counted twice the total would be 6.
        QTest::newRow("own rows are the type's") << QStringLiteral("T1") << QStringLiteral("3") << QStringLiteral("3") << 1L << 3.0;
    }
    void referenceKeys()
    {
        QFETCH(QString, typeKey);
        QFETCH(QString, own);
        QFETCH(QString, type);
        QFETCH(long, rows);
        QFETCH(double, total);
        DemoBanks banks;
        const long a = banks.demo().Articoli(1).at(4);
        Elem e;
        e.key = QStringLiteral("E1");
        e.id = QStringLiteral("100");
        e.typeKey = typeKey;
        // The trailing 1 lets the element take its type's articles too, where element() passes 0
        // to inherit nothing.
        e.own = own.isEmpty() ? QString() : artText({art(1, a, 0, own)}, 1);
        e.typeText = artText({art(1, a, 0, type)}, 1);
        const QString path = banks.path(QStringLiteral("k.txt"));
        QCOMPARE(generate(banks, path, cmpCntFile({e})).c.create, rows);
        // The totals are whole numbers, so the cast loses nothing.
        QCOMPARE(scalar(banks, QStringLiteral("SELECT SUM(Valore) FROM MisureQuantita")), qlonglong(total));
        // A second run shows that the references are stable: if one were built differently, its
        // row would be created again instead of updated.
        const Run again = generate(banks, path, cmpCntFile({e}));
        QCOMPARE(again.c.create, 0L);
        QCOMPARE(again.c.aggiornate, rows);
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), qlonglong(rows));
    }

    void filterModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<long>("rows");
        // Of the four flag pairs used below, FALSE/FALSE and TRUE/FALSE remain.
        QTest::newRow("0 skips flag B") << 0 << 2L;
        QTest::newRow("1 skips flag A") << 1 << 2L;
        // "Both" means both flags on the same element: only TRUE/TRUE is left out, so 3 rows
        // remain. Skipping either flag would leave just 1.
        QTest::newRow("2 skips both") << 2 << 3L;
    }
    void filterModes()
    {
        QFETCH(int, mode);
        QFETCH(long, rows);
        DemoBanks banks;
        // All four combinations of flag A and flag B, one element each, so the number of rows
        // tells how many elements passed the filter.
        const QString flags[4][2] = {{"FALSE", "FALSE"}, {"TRUE", "FALSE"}, {"FALSE", "TRUE"}, {"TRUE", "TRUE"}};
        QList<Elem> elems;
        for (int i = 0; i < 4; ++i) {
            Elem e;
            e.key = QStringLiteral("E%1").arg(i);
            e.id = QString::number(100 + i);
            e.flagA = flags[i][0];
            e.flagB = flags[i][1];
            e.own = artText({art(1, banks.demo().Articoli(1).at(i), 0, QStringLiteral("1"))}, 0);
            elems << e;
        }
        QCOMPARE(generate(banks, banks.path(QStringLiteral("f.txt")), cmpCntFile(elems), {false, false, mode}).c.create, rows);
    }

    // With accounting constraints a locked measurement row is neither
    // matched nor emptied.
    void accountingLock()
    {
        DemoBanks banks;
        Elem e = element(QStringLiteral("E1"), 1, banks.demo().Articoli(1).at(0), 0, QStringLiteral("2"));
        const QString path = banks.path(QStringLiteral("l.txt"));
        generate(banks, path, cmpCntFile({e}));
        // Locks every measurement row in the job, here the single one the first run made.
        banks.app->GetOwnDatabase().Execute(QStringLiteral("UPDATE Misure SET Flags=1"));
        const Run r = generate(banks, path, cmpCntFile({e}));
        // The locked row cannot take the quantity, so a new measurement row is made beside it. Old
        // and new stay, hence two of each below, and vincolate reports the one left alone.
        QCOMPARE(r.c.create, 1L);
        QCOMPARE(r.c.vincolate, 1L);
        QCOMPARE(count(banks, QStringLiteral("Misure")), 2);
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), 2);
    }

    // An item whose data bank cannot be reached, or whose article is gone,
    // keeps what earlier runs generated, and the run says so.
    void skippedItemsKeepTheirRows_data()
    {
        QTest::addColumn<bool>("closeBank");
        QTest::addColumn<bool>("moveBank");
        // A moved bank is also one that cannot be reached, so both flags are set and the checks on
        // closeBank hold for it too.
        QTest::newRow("bank not reachable") << true << false;
        QTest::newRow("bank moved away") << true << true;
        QTest::newRow("article gone") << false << false;
    }
    void skippedItemsKeepTheirRows()
    {
        QFETCH(bool, closeBank);
        QFETCH(bool, moveBank);
        DemoBanks banks;
        // E1 takes its article from bank 2, the one disturbed below; E2 uses bank 1 and shows that
        // the rest of the run goes on.
        const long a = banks.demo().Articoli(2).at(0);
        Elem e1 = element(QStringLiteral("E1"), 2, a, 0, QStringLiteral("2"));
        Elem e2 = element(QStringLiteral("E2"), 1, banks.demo().Articoli(1).at(0), 0, QStringLiteral("3"));
        const QString path = banks.path(QStringLiteral("s.txt"));
        QCOMPARE(generate(banks, path, cmpCntFile({e1, e2})).c.create, 2L);
        const QString bank = DemoData::BankFile(banks.path({}), 2);
        if (moveBank) {
            // Everything opened is released before the rename, so the run has to open the bank by
            // its path again and finds no file there.
            VArchiviDatabases::Instance().FreeAll();
            QVERIFY(QFile::rename(bank, bank + QStringLiteral(".altrove")));
        } else if (closeBank)
            banks.app->GetBancaDatiDatabase(2)->Close();
        else
            banks.app->GetBancaDatiDatabase(2)->Execute(QStringLiteral("DELETE FROM Elenco WHERE Id=?"), {qlonglong(a)});
        const Run r = generate(banks, path, cmpCntFile({e1, e2}));
        QCOMPARE(r.result, 1);
        // E1 could not be processed, yet its row does not count as obsolete. Only E2's row is
        // updated, and both quantities are still there.
        QCOMPARE(r.c.eliminate, 0L);
        QCOMPARE(r.c.aggiornate, 1L);
        // An unreachable bank and a vanished article have separate counters, and each has its own
        // sentence in the report.
        QCOMPARE(closeBank ? r.c.nonRaggiunte : r.c.mancanti, 1L);
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), 2);
        QVERIFY(r.report.contains(closeBank ? QStringLiteral("Non è stato possibile raggiungere") : QStringLiteral("non esistono più")));
        // Which bank, its file and why, under the assignments not reached.
        if (moveBank)
            QVERIFY2(r.report.contains(QStringLiteral("Banca dati Utente (%1) non si può leggere: Database non trovato").arg(bank)), qPrintable(r.report));
    }

    // A row the user moved under another measurement row keeps its place,
    // is updated there and is neither made again nor deleted.
    void movedRowStays()
    {
        DemoBanks banks;
        Elem e1 = element(QStringLiteral("E1"), 1, banks.demo().Articoli(1).at(0), 0, QStringLiteral("2"));
        Elem e2 = element(QStringLiteral("E2"), 1, banks.demo().Articoli(1).at(1), 0, QStringLiteral("3"));
        const QString path = banks.path(QStringLiteral("m.txt"));
        generate(banks, path, cmpCntFile({e1, e2}));
        // The first run makes one measurement row per article, so the lowest and the highest id
        // are the two rows.
        const qlonglong first = scalar(banks, QStringLiteral("SELECT MIN(Id) FROM Misure"));
        const qlonglong second = scalar(banks, QStringLiteral("SELECT MAX(Id) FROM Misure"));
        banks.app->GetOwnDatabase().Execute(QStringLiteral("UPDATE MisureQuantita SET IdMisura=? WHERE IdMisura=?"), {first, second});
        const Run r = generate(banks, path, cmpCntFile({e1, e2}));
        QCOMPARE(r.c.create, 0L);
        QCOMPARE(r.c.aggiornate, 2L);
        QCOMPARE(r.c.eliminate, 0L);
        // Both quantities are still under the first row, so the update did not move the second one
        // back.
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE IdMisura=?"), {first}), 2);
    }

    // A failed deletion deletes nothing; a row that fails keeps its
    // earlier row, and the summary counts it and says why once, with no
    // message of its own; a result file that cannot be written is no
    // success.
    void failures()
    {
        DemoBanks banks;
        Elem e1 = element(QStringLiteral("E1"), 1, banks.demo().Articoli(1).at(0), 0, QStringLiteral("2"));
        Elem e2 = element(QStringLiteral("E2"), 1, banks.demo().Articoli(1).at(1), 0, QStringLiteral("3"));
        const QString path = banks.path(QStringLiteral("x.txt"));
        generate(banks, path, cmpCntFile({e1, e2}));
        VdbDatabase &db = banks.app->GetOwnDatabase();

        // RAISE(ABORT) makes SQLite refuse the statement. The file of the next run lacks E1, so
        // its row is due for deletion and meets this trigger.
        db.Execute(QStringLiteral("CREATE TRIGGER NoDelete BEFORE DELETE ON MisureQuantita BEGIN SELECT RAISE(ABORT, 'no'); END"));
        Run r = generate(banks, path, cmpCntFile({e2}));
        QCOMPARE(r.result, 1);
        QCOMPARE(r.c.eliminate, 0L);
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), 2);
        // The reference stays along with its quantity. Losing it alone would leave a row that
        // later runs no longer recognise as generated.
        QCOMPARE(count(banks, QStringLiteral("MisureRifQta")), 2);
        db.Execute(QStringLiteral("DROP TRIGGER NoDelete"));

        // Fires only on updates that set PartiUguali, so inserts and deletions still work and the
        // run can partly succeed.
        db.Execute(QStringLiteral("CREATE TRIGGER NoUpdate BEFORE UPDATE OF PartiUguali ON MisureQuantita BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END"));
        Elem changed = e2;
        changed.own = artText({art(1, banks.demo().Articoli(1).at(1), 0, QStringLiteral("4"))}, 0);
        // A new element, whose row is written.
        Elem e3 = element(QStringLiteral("E3"), 1, banks.demo().Articoli(1).at(2), 0, QStringLiteral("5"));
        r = generate(banks, path, cmpCntFile({changed, e3}));
        QCOMPARE(r.result, 1);
        // E2 fails on the trigger, E3 is new and is inserted, and E1, still there from the first
        // part, is now deleted: one of each.
        QCOMPARE(r.c.errori, 1L);
        QCOMPARE(r.c.create, 1L);
        QCOMPARE(r.c.eliminate, 1L); // E1 is gone; E2's row stays
        // No box of its own (only the notice of the stored mapping).
        QVERIFY2(!r.messages.join(u'\n').contains(QStringLiteral("riga bloccata")), qPrintable(r.messages.join(u'\n')));
        QVERIFY2(r.report.contains(QStringLiteral("Non è stato possibile processare 1 righe di formule a causa di errori;\r\nriga bloccata")),
                 qPrintable(r.report));
        // A reference begins with the element's key, so this finds E2's row and shows that it is
        // still linked.
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita q JOIN MisureRifQta r ON r.IdQuantita=q.Id "
                                              "WHERE r.Riferimento LIKE 'E2%'")),
                 1);
        db.Execute(QStringLiteral("DROP TRIGGER NoUpdate"));

        // A directory of its own, so that it can be removed without touching the databases.
        QDir dir(banks.path(QStringLiteral("gone")));
        QVERIFY(dir.mkpath(QStringLiteral(".")));
        const QString lost = dir.filePath(QStringLiteral("x.txt"));
        QVERIFY(writeAll(lost, cmpCntFile({e2})));
        Prompt prompt;
        CGeneraCmpCnt g(banks.app.get(), lost);
        g.Inizializza();
        QVERIFY(g.SelezionaArchivio(banks.demo().IdMisureLavoro()));
        // Removed after the archive has been chosen, so the input is already read and only the
        // writing of the results can fail.
        QVERIFY(dir.removeRecursively());
        QCOMPARE(g.OnOK(), 0);
        // The first message is the notice about the stored mapping, so the failure is the second.
        // value() gives an empty string if there is none, and the check fails instead of crashing.
        QVERIFY(prompt.texts.value(1).startsWith(QStringLiteral("Il file dei risultati non è stato scritto")));
    }

    // The target must be writable and open nowhere else.
    void refusedTargets()
    {
        DemoBanks banks;
        const QString path = copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("t.txt"));
        VArchivi *other = VArchiviOpen(&banks.app->GetOwnDatabase(), banks.demo().IdMisureLavoro(), 0);
        QVERIFY(other);
        // No bytes are passed, so the copied demo file is used as it stands.
        Run r = generate(banks, path, {});
        QCOMPARE(r.result, -1);
        QVERIFY(r.messages.last().contains(QStringLiteral("aperto in un'altra finestra")));
        // The archive named as the browser shows it.
        QVERIFY2(r.messages.last().contains(QStringLiteral("\"Lavori/Ristrutturazione scuola di via Verdi/Computo metrico del lavoro\"")),
                 qPrintable(r.messages.last()));
        // Has to be closed before the second part, or the archive would again be refused as open
        // elsewhere and the read-only case never tried.
        other->Close();
        delete other;

        VdbDatabase &db = banks.app->GetOwnDatabase();
        // The name is taken before closing, as it is needed to open the same database again
        // read-only.
        const QString name = db.GetName();
        db.Close();
        db.Open(name, VdbDatabase::flagReadOnly);
        r = generate(banks, path, {});
        QCOMPARE(r.result, -1);
        QVERIFY(r.messages.last().contains(QStringLiteral("sola lettura")));
        // Neither refusal has written anything.
        QCOMPARE(count(banks, QStringLiteral("MisureQuantita")), 0);
    }

    // Saved mapping: a second choice of the archive restores the grid.
    void savedMapping()
    {
        DemoBanks banks;
        const QString path = copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("v.txt"));
        {
            Prompt prompt;
            CGeneraCmpCnt g(banks.app.get(), path);
            g.Inizializza();
            QVERIFY(g.SelezionaArchivio(banks.demo().IdMisureLavoro()));
            // A first choice of the archive gives the starting codes: the first eight rows are
            // assigned, the row at index 8 is free.
            QCOMPARE(g.GetGrid().rows[0].code, 1);
            QCOMPARE(g.GetGrid().rows[7].code, 8);
            QCOMPARE(g.GetGrid().rows[8].code, 0);
            // Choose() takes a position in the list, not a code, so the code is translated first.
            g.GetGrid().Choose(8, g.GetGrid().GetPosition(1001)); // the project parameter "Lotto"
            g.GetGrid().Choose(CGeneraCatGrid::kZona, g.GetGrid().GetPosition(2)); // the level, taken from row 2
            g.segnalaModifiche = true;
            // The run stores the mapping with the archive; choosing alone would not be enough for
            // the second part.
            g.OnOK();
        }
        Prompt prompt;
        // A fresh copy of the model, since the first file now holds the results.
        CGeneraCmpCnt g(banks.app.get(), copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("v2.txt")));
        g.Inizializza();
        QVERIFY(g.SelezionaArchivio(banks.demo().IdMisureLavoro()));
        QCOMPARE(prompt.texts.value(0), QStringLiteral("Attenzione a mantenere la corrispondenza tra la colonna Nome e Tipo definita alla PRIMA generazione dell'archivio"));
        QCOMPARE(g.GetGrid().rows[8].code, 1001);
        QCOMPARE(g.GetGrid().rows[8].name, QStringLiteral("Lotto"));
        // Row 2 starts with code 2 in a new grid, so the 0 shows that the saved mapping is in use
        // and not the starting one.
        QCOMPARE(g.GetGrid().rows[2].code, 0);
        QCOMPARE(g.GetGrid().rows[CGeneraCatGrid::kZona].code, 2);
        QVERIFY(g.segnalaModifiche);
        // Values: the levels of the model are zones, "Lotto" a category.
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureZone")), 3);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE IdZona IS NULL")), 0);
        // The columns count categories from 1, so the row at index 8 fills IdCategoria9.
        // COUNT(DISTINCT) ignores NULL, so these are two real values of "Lotto", written by the
        // first run.
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(DISTINCT IdCategoria9) FROM MisureQuantita")), 2);
    }
};

VTEST_CLASS(tst_CGeneraCmpCnt)
#include "tst_CGeneraCmpCnt.moc"
