/*
 * Runs searches of the four families (price lists, specifications, safety, maintenance) against
 * small demo banks and compares rows, columns and records with fixed expectations. The banks are
 * built once and shared by all tests, so rows added in the set-up stay visible to later tests,
 * while tests that add rows of their own remove them through scope guards. A test builds a page on
 * a bank list, sets its criterion, runs it through search() and reads the page's rows. A few tests
 * call the workers' or pages' helpers directly, without any search. The last tests compare a
 * search over several banks with the same banks searched alone.
 */
#include "vtest.h"

#include "FindFixture.h"

#include "CFindPageArts.h"
#include "CFindPageCaps.h"
#include "CFindPageMans.h"
#include "CFindPageSics.h"
#include "CFindThreadSics.h"

#include "VSicurezzaFasiTable.h"

#include "VEditorDocument.h"
#include "VPromptScript.h"
#include "VdbDatabase.h"

#include <QtTest>

using namespace findfixture;

namespace {

// Builds the rich text that the description and text columns hold, by way of a temporary editor
// document, so the searches have to read real rich text instead of plain words.
QByteArray rtf(const QString &text)
{
    VEditorDocument doc;
    doc.Add(text);
    return doc.Save();
}

// The values travel through the int test column "family" and back into makePage, whose default
// branch stands for familyMans; a new value needs its own case there, or it would silently search
// the maintenance plans.
enum Family { familyArts, familyCaps, familySics, familyMans };

// A page of the family searching the text (descriptions and rich texts).
std::unique_ptr<CFindPage> makePage(int family, const QList<CFindBank> &banks, const QString &text)
{
    // Three families need a mode or place set besides the text, so that the same words are looked
    // for in descriptions and rich texts; the specifications page takes the text alone.
    switch (family) {
    case familyArts: {
        auto page = std::make_unique<CFindPageArts>(banks);
        page->SetMode(CFindThreadArts::modeTesto);
        page->SetText(text);
        return page;
    }
    case familyCaps: {
        auto page = std::make_unique<CFindPageCaps>(banks);
        page->SetText(text);
        return page;
    }
    case familySics: {
        auto page = std::make_unique<CFindPageSics>(banks);
        page->SetWhere(CFindThreadSics::whereTesto);
        page->SetText(text);
        return page;
    }
    default: {
        auto page = std::make_unique<CFindPageMans>(banks);
        page->SetWhere(CFindThreadMans::whereDescrizione);
        page->SetText(text);
        return page;
    }
    }
}

// A row as one text, with the item data it carries.
QString describe(const CFindRow &row, qint64 data)
{
    // Flattens everything comparable in a row into one string, so that two lists can be compared
    // as a whole and a mismatch shows the full row. The item data is passed in rather than read
    // from the row, because the caller has to renumber rows that came from a bank searched alone.
    // Both images are included: the row's own and the record's.
    const CFindRecord &r = row.record;
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(row.columns.join(QLatin1Char('/')))
        .arg(row.image)
        .arg(r.bancaDati)
        .arg(r.idArchivio)
        .arg(r.idArticolo)
        .arg(r.prezzoTable)
        .arg(r.codeInternal)
        .arg(r.image)
        .arg(data);
}

} // namespace

// What each family's search finds in the demo banks, in which order and
// with which columns and records.
class tst_CFindSearches : public QObject {
    Q_OBJECT

    std::unique_ptr<Banks> m_banks;
    // Path text expected in the first column of price list hits from bank 1.
    QString m_pathElenco1;
    long m_voce = 0;   // a top-level article of bank 2 with three prices
    long m_figlia = 0; // its child, without prices
    // Ids of the two price tables added to bank 2: index 0 is "Tabella 1" with the price 2.5,
    // index 1 is "Tabella 2" with 3.5. The article's own price is stored under the table id 0
    // instead.
    long m_tipologie[2] = {};

private slots:
    // Runs once before all tests. What it adds to bank 2 is never removed, so each search that
    // includes this bank can meet these two articles.
    void initTestCase()
    {
        m_banks = std::make_unique<Banks>();
        m_pathElenco1 = QStringLiteral("Prezzari/Prezzario regionale opere edili 2024"); // as shown
        // Bank 2: a top-level article with three prices (its own and two
        // price tables) and a child article without prices.
        const long archive = m_banks->demo().IdElenco(2);
        VdbDatabase db;
        db.Open(m_banks->file(2));
        for (int i = 0; i < 2; ++i) {
            // The insertion order i + 1 puts "Tabella 1" before "Tabella 2"; the names must match
            // the ones priceListModes derives from the ids.
            db.Execute(QStringLiteral("INSERT INTO [ElencoTipologie] ([IdArchivio],[InsOrder],[Nome]) VALUES (?,?,?)"),
                       {archive, i + 1, QStringLiteral("Tabella %1").arg(i + 1)});
            m_tipologie[i] = long(db.GetLastInsertId());
        }
        const QString insert = QStringLiteral("INSERT INTO [Elenco] ([IdArchivio],[IdParent],[InsOrder],[Numero],[Codice],[Descrizione]) "
                                              "VALUES (?,?,?,?,?,?)");
        // The NULL parent makes this a top-level article, which number and code searches can find.
        // Its text shares "prova speciale" with the child's, but only the child's has "figlia", so
        // one criterion finds both and another only the child.
        db.Execute(insert, {archive, QVariant(), 100, 777, QStringLiteral("ZZ-777"), rtf(QStringLiteral("Voce di prova speciale"))});
        m_voce = long(db.GetLastInsertId());
        // Needs m_voce, so the parent has to be inserted and its id read first.
        db.Execute(insert, {archive, m_voce, 1, 778, QStringLiteral("ZZ-778"), rtf(QStringLiteral("Voce figlia di prova speciale"))});
        m_figlia = long(db.GetLastInsertId());
        const QString price = QStringLiteral("INSERT INTO [ElencoPrezzi] ([IdArchivio],[IdArticolo],[IdTipologia],[Prezzo],[Formato]) "
                                             "VALUES (?,?,?,?,?)");
        // The prices go in as 3.5, 1.5, 2.5 on purpose out of the expected order 1.5, 2.5, 3.5:
        // rows in the order of insertion would fail the test, own price first and then the tables
        // in order pass it.
        db.Execute(price, {archive, m_voce, m_tipologie[1], 3.5, QStringLiteral("€ #.##0,00")});
        db.Execute(price, {archive, m_voce, 0, 1.5, QStringLiteral("€ #.##0,00")});
        db.Execute(price, {archive, m_voce, m_tipologie[0], 2.5, QStringLiteral("€ #.##0,00")});
    }
    // Runs after each test, when the test's local pages are already destroyed, and fails if a
    // worker thread outlives them.
    void cleanup() { QVERIFY(allWorkersGone()); }

    // A description hit gives one row per price, own price first, each
    // with the hit's archive, number, code and description.
    void priceListHitsGiveOneRowPerPrice()
    {
        CFindPageArts page(m_banks->banks());
        page.SetMode(CFindThreadArts::modeTesto);
        // Upper case on purpose: the stored descriptions read "Scavo", so a hit shows that case is
        // ignored.
        page.SetText(QStringLiteral("SCAVO"));
        QVERIFY(search(page));
        const QList<CFindRow> &rows = page.GetRows();
        // Two articles match and each has four prices, hence 2 x 4 rows.
        QCOMPARE(rows.size(), 8);
        const QString first = QStringLiteral("Scavo di sbancamento in terreno di qualsiasi natura e consistenza, eseguito con mezzi meccanici");
        QCOMPARE(rows.at(0).columns, (QStringList{m_pathElenco1, QStringLiteral("1"), QStringLiteral("A.01.001"), first,
                                                  QStringLiteral("€ 8,50"), QStringLiteral("Nessuno"), QStringLiteral("1")}));
        // "Nessuno" stands in the table column for the article's own price; the three price tables
        // follow.
        QCOMPARE(column(rows, 5).mid(0, 4), (QStringList{QStringLiteral("Nessuno"), QStringLiteral("Prezzi 2023"),
                                                         QStringLiteral("Prezzi comprensivi di manodopera"),
                                                         QStringLiteral("Prezzi ribassati del 10%")}));
        QCOMPARE(column(rows, 2), (QStringList(4, QStringLiteral("A.01.001")) + QStringList(4, QStringLiteral("A.01.002"))));
        for (int i = 0; i < rows.size(); ++i) {
            // The item data of a price list row is its place in the list, counted over all hits
            // and not per article.
            QCOMPARE(rows.at(i).data, qint64(i));
            QCOMPARE(rows.at(i).image, int(CFindThreadArts::kImageWithoutChildren));
            QCOMPARE(rows.at(i).record.bancaDati, quint8(1));
            QCOMPARE(rows.at(i).record.idArchivio, qint32(m_banks->demo().IdElenco(1)));
            // Four rows belong to each article, so i / 4 gives 0 for rows 0 to 3 and 1 for rows 4
            // to 7.
            QCOMPARE(rows.at(i).record.idArticolo, qint32(m_banks->demo().Articoli(1).at(i / 4)));
        }
        // Table id 0 marks the own price; a row from a price table carries that table's id.
        QCOMPARE(rows.at(0).record.prezzoTable, 0);
        QVERIFY(rows.at(1).record.prezzoTable > 0);
    }

    // Number and code find top-level articles only; the description finds
    // them at any depth, parents before children; an article with three
    // prices gives three rows, one without prices a row without price.
    void priceListModes_data()
    {
        // The modes are plain ints here: 0 searches by number, 1 by code, 2 by description. The
        // criterion is always text, and the test converts it for the number mode.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("prices");
        const QStringList three{QStringLiteral("€ 1,50"), QStringLiteral("€ 2,50"), QStringLiteral("€ 3,50")};
        const QStringList voce(3, QStringLiteral("ZZ-777"));
        QTest::newRow("number of a top-level article") << 0 << "777" << voce << three;
        // An existing number, yet no row: the article 778 lies below 777. Compare the description
        // case, which does reach it.
        QTest::newRow("number of a child article") << 0 << "778" << QStringList() << QStringList();
        // The article numbered 1 exists in bank 1, as the first row of the "SCAVO" search shows,
        // but it sits inside a chapter.
        QTest::newRow("number of a chapter's article") << 0 << "1" << QStringList() << QStringList();
        // The code of the child, ZZ-778, matches "zz-7" as well; only its depth keeps it out of
        // the result.
        QTest::newRow("code, lower case") << 1 << "zz-7" << voce << three;
        // Parent first with its three prices, then the child as a single row whose price is empty.
        QTest::newRow("description at any depth") << 2 << "prova speciale" << (voce + QStringList{QStringLiteral("ZZ-778")})
                                                  << (three + QStringList{QString()});
        // Both words have to occur, in whatever order and case. The parent has "speciale" but not
        // "figlia", so only the child remains.
        QTest::newRow("every word, any order") << 2 << "speciale FIGLIA" << QStringList{QStringLiteral("ZZ-778")} << QStringList{QString()};
    }
    void priceListModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, criterion);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, prices);
        CFindPageArts page(m_banks->banks());
        page.SetMode(mode);
        if (mode == 0)
            page.SetNumber(criterion.toDouble(), false);
        else if (mode == 1)
            page.SetCode(criterion);
        else
            page.SetText(criterion);
        QVERIFY(search(page));
        QCOMPARE(column(page.GetRows(), 2), codes);
        QCOMPARE(column(page.GetRows(), 4), prices);
        // Checks nothing when no row is expected; the comparisons of codes and prices above cover
        // that case.
        for (const CFindRow &row : page.GetRows()) {
            // The rows found can only be of m_voce or its child, as the codes were compared
            // already, so "not the parent" means the child.
            const bool parent = row.record.idArticolo == m_voce;
            QCOMPARE(row.image, int(parent ? CFindThreadArts::kImageWithChildren : CFindThreadArts::kImageWithoutChildren));
            // Derives the table name from the record's table id, tying the text shown to the data
            // carried: 0 gives "Nessuno", m_tipologie[0] gives "Tabella 1", the other id "Tabella
            // 2". The child has no price and therefore no table name.
            QCOMPARE(row.columns.at(5), parent ? (row.record.prezzoTable == 0 ? QStringLiteral("Nessuno")
                                                                              : QStringLiteral("Tabella %1").arg(row.record.prezzoTable == m_tipologie[0] ? 1 : 2))
                                               : QString());
            QCOMPARE(row.record.bancaDati, quint8(2));
        }
    }

    // The words are looked for in the rich description, never in the
    // stored plain copy beside it, which may be missing, out of date, or
    // cut to its column's size: the list shows the rich text's words too.
    void descriptionIsTheRichText_data()
    {
        QTest::addColumn<QString>("rich");
        QTest::addColumn<QVariant>("plain");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("found");
        // 11 characters of text and 250 of "x" make 261, so a copy cut to 250 loses the last 11
        // "x" and whatever follows the filler.
        const QString filler = QStringLiteral("Voce lunga ") + QString(250, QLatin1Char('x'));
        QTest::newRow("no plain copy") << "Posa di zorbite" << QVariant() << "zorbite" << true;
        QTest::newRow("plain copy out of date") << "Posa di plinsite lucida" << QVariant(QStringLiteral("Posa di grumbite"))
                                                << "plinsite" << true;
        // The reverse of the case before: the stored copy has the word, the rich text does not, so
        // a search that looked at the copy would wrongly find the article.
        QTest::newRow("word only in the out-of-date copy") << "Posa di plinsite lucida" << QVariant(QStringLiteral("Posa di grumbite"))
                                                           << "grumbite" << false;
        QTest::newRow("word past the copy's size") << filler + QStringLiteral(" quibbite") << QVariant(filler.left(250)) << "quibbite"
                                                   << true;
        // The quotation marks ask for the words side by side. The phrase joins the filler's last
        // "x" to the word after it, and both lie beyond the 250 characters of the copy.
        QTest::newRow("phrase across the copy's cut") << filler + QStringLiteral(" quibbite") << QVariant(filler.left(250))
                                                      << "\"x quibbite\"" << true;
    }
    void descriptionIsTheRichText()
    {
        QFETCH(QString, rich);
        QFETCH(QVariant, plain);
        QFETCH(QString, words);
        QFETCH(bool, found);
        const long archive = m_banks->demo().IdElenco(2);
        VdbDatabase db;
        db.Open(m_banks->file(2));
        // One article per data row, written straight into bank 2 so that the plain copy can
        // disagree with the rich text, as the case demands.
        db.Execute(QStringLiteral("INSERT INTO [Elenco] ([IdArchivio],[IdParent],[InsOrder],[Numero],[Codice],[Descrizione],[DescrizioneView]) "
                                  "VALUES (?,?,?,?,?,?,?)"),
                   {archive, QVariant(), 200, 900, QStringLiteral("ZZ-900"), rtf(rich), plain});
        const qint64 id = db.GetLastInsertId();
        // Removes the article even when a check below returns early, so that the next data row
        // starts from the same bank. The guard is declared after the database and therefore runs
        // while that is still open.
        const auto remove = qScopeGuard([&] { db.Execute(QStringLiteral("DELETE FROM [Elenco] WHERE [Id]=?"), {id}); });
        CFindPageArts page(m_banks->banks());
        page.SetMode(CFindThreadArts::modeTesto);
        page.SetText(words);
        QVERIFY(search(page));
        // The whole list is compared, so the invented words must not occur in any other article of
        // the banks.
        QCOMPARE(column(page.GetRows(), 2), found ? QStringList{QStringLiteral("ZZ-900")} : QStringList());
        // The row may only be read when one is expected. Its description column has to hold the
        // complete rich text's words, also those beyond the size of the plain copy.
        if (found)
            QCOMPARE(page.GetRows().at(0).columns.at(3), rich);
    }

    // Specification articles are searched at every depth, depth first.
    void specificationsDepthFirst()
    {
        CFindPageCaps page(m_banks->banks());
        page.SetText(QStringLiteral("dovranno"));
        QVERIFY(search(page));
        const QString cap1 = QStringLiteral("Capitolati/Capitolato speciale d'appalto - opere edili");
        // Three hits of bank 1 come before the one of bank 2: banks follow each other in the order
        // of the list.
        QCOMPARE(column(page.GetRows(), 0), (QStringList{cap1, cap1, cap1, QStringLiteral("Capitolato utente")}));
        // The hit on "Art. 2" itself stands between 1.2 and 2.4, the place a depth-first reading
        // gives it; a search level by level would list it before 1.2.
        QCOMPARE(column(page.GetRows(), 1), (QStringList{QStringLiteral("1.2-Laterizi"), QStringLiteral("Art. 2-Modalità di esecuzione delle opere"),
                                                          QStringLiteral("2.4-Serramenti"), QStringLiteral("1.2-Laterizi")}));
        const CFindRecord &record = page.GetRows().at(0).record;
        QCOMPARE(record.bancaDati, quint8(1));
        QCOMPARE(record.idArchivio, qint32(m_banks->demo().IdCapitolati(1)));
        QCOMPARE(record.codeInternal, m_banks->demo().CodiciCapitolati(1).at(2));
        // The first and last rows show the same title, so only bank, archive and internal code
        // tell them apart; this code must come from bank 2.
        QCOMPARE(page.GetRows().at(3).record.codeInternal, m_banks->demo().CodiciCapitolati(2).at(2));
    }

    // Safety: by name (lower case finds capitals, count 1) or by the
    // occurrences in the rich text; of one type or all.
    void safety_data()
    {
        // Place 0 is the name and 1 the rich text. The type index is a position in the type choice
        // and not a type value; 0 stands for all types.
        QTest::addColumn<int>("where");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("name") << 0 << 0 << "scavi" << QStringList{QStringLiteral("F03 Scavi di fondazione")} << QStringList{QStringLiteral("1")};
        QTest::newRow("text") << 1 << 0 << "sicurezza"
                              << QStringList{QStringLiteral("D01 Guanti e calzature di sicurezza"),
                                             QStringLiteral("M01 Parapetti e cinture di sicurezza con doppio cordino")}
                              << QStringList{QStringLiteral("1"), QStringLiteral("1")};
        // No demo text contains this word, which safetyCountsAndEachOnce relies on: there only its
        // own added phase may be found.
        QTest::newRow("text absent") << 1 << 0 << "ponteggio" << QStringList() << QStringList();
        // The table turns a type value, here 4, into its position among the types; 1 is added
        // because position 0 of the choice is taken by "all".
        const int rischio = 1 + VSicurezzaFasiTable::s_nFasiOrderFromType[4];
        // The letter also occurs in names of other types, such as "D01 Guanti e calzature di
        // sicurezza", so three rows of R codes alone show that the type condition works.
        QTest::newRow("one type") << 0 << rischio << "r"
                                  << QStringList{QStringLiteral("R01 Urti, colpi, impatti e compressioni"), QStringLiteral("R02 Caduta dall'alto"),
                                                 QStringLiteral("R03 Seppellimento e sprofondamento")}
                                  << QStringList(3, QStringLiteral("1"));
    }
    void safety()
    {
        QFETCH(int, where);
        QFETCH(int, typeIndex);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QStringList, counts);
        CFindPageSics page(m_banks->banks());
        page.SetWhere(where);
        page.SetTypeIndex(typeIndex);
        page.SetText(text);
        QVERIFY(search(page));
        QCOMPARE(column(page.GetRows(), 0), names);
        QCOMPARE(column(page.GetRows(), 2), counts);
        for (const CFindRow &row : page.GetRows()) {
            QCOMPARE(row.columns.at(1), QStringLiteral("Piano di sicurezza e coordinamento"));
            // The last column is the weight of the name shown in the first, written as a decimal
            // number.
            QCOMPARE(row.columns.at(3), QString::number(CFindThreadSics::TextWeight(row.columns.at(0))));
            QVERIFY(m_banks->demo().CodiciSicurezza().contains(row.record.codeInternal));
            QVERIFY(row.data > 0); // the phase's id
        }
    }

    // The count is the number of occurrences; each phase once, from the
    // first archive in search order, when asked.
    void safetyCountsAndEachOnce()
    {
        const long archive = m_banks->demo().IdSicurezza();
        // The text has the word three times in three spellings, "Ponteggio", "ponteggio" and
        // "PONTEGGIO", so the expected count is 3. The name contains it too, and a count of 4
        // would mean that the name was counted along with the text.
        m_banks->exec(1, QStringLiteral("INSERT INTO [SicurezzaFasi] ([IdArchivio],[InsOrder],[Type],[Codice],[ViewText],[Text],[CodeInternal]) "
                                        "VALUES (?,?,?,?,?,?,?)"),
                      {archive, 99, 0, QStringLiteral("F99"), QStringLiteral("F99 Montaggio del ponteggio"),
                       rtf(QStringLiteral("Ponteggio: montaggio del ponteggio e verifica del PONTEGGIO.")),
                       QStringLiteral("{0F0F0F0F-0000-0000-0000-000000000099}")});
        // Bank 1 is shared with the other safety tests, which expect no hit for this word, so the
        // phase has to go even if a check fails.
        const auto cleanup = qScopeGuard([&] { m_banks->exec(1, QStringLiteral("DELETE FROM [SicurezzaFasi] WHERE [Codice]='F99'")); });
        // Bank 1 twice, as two banks: the same phases twice.
        const QList<CFindBank> twice{CFindBank{1, m_banks->file(1), 0}, CFindBank{2, m_banks->file(1), 0}};
        // Without the option the phase appears once per bank, two rows of count 3; with it the
        // second bank's copy is dropped. The row kept is the one of bank 1, the first in the list.
        for (const bool once : {false, true}) {
            CFindPageSics page(twice);
            page.SetWhere(CFindThreadSics::whereTesto);
            page.SetText(QStringLiteral("ponteggio"));
            page.SetEachOnce(once);
            QVERIFY(search(page));
            QCOMPARE(column(page.GetRows(), 2), once ? QStringList{QStringLiteral("3")} : QStringList(2, QStringLiteral("3")));
            QCOMPARE(page.GetRows().at(0).record.bancaDati, quint8(1));
            QCOMPARE(page.GetRows().at(0).image, CFindThreadSics::ImageOfType(0));
        }
    }

    // The name search asks the database in its own dialect, with the text
    // in upper case between percent signs and an explicit escape; a type
    // adds its condition.
    void safetyQuery_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        // The part common to all cases. Its placeholder takes the archive id, so this is always
        // the first value bound.
        const QString select = QStringLiteral("SELECT Id, ViewText, CodeInternal, [Type], Periodicita FROM SicurezzaFasi WHERE IdArchivio=?");
        // The embedded dialect spells the upper-case function UCase, the server dialect UPPER. The
        // criterion "scavo" is bound as "%SCAVO%", since the column side is turned to upper case
        // as well.
        QTest::newRow("embedded") << false << 0 << select + QStringLiteral(" AND UCase(ViewText) LIKE ? ESCAPE '!'") << QVariantList{7, QStringLiteral("%SCAVO%")};
        QTest::newRow("server") << true << 0 << select + QStringLiteral(" AND UPPER(ViewText) LIKE ? ESCAPE '!'") << QVariantList{7, QStringLiteral("%SCAVO%")};
        // The type condition stands before the LIKE, so its value 4 must be bound between the
        // archive id and the text. What is bound is the type itself, not its position in the
        // choice.
        QTest::newRow("type") << false << 1 + VSicurezzaFasiTable::s_nFasiOrderFromType[4]
                              << select + QStringLiteral(" AND [Type]=? AND UCase(ViewText) LIKE ? ESCAPE '!'") << QVariantList{7, 4, QStringLiteral("%SCAVO%")};
    }
    void safetyQuery()
    {
        QFETCH(bool, server);
        QFETCH(int, typeIndex);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        VdbDatabase db;
        // The same demo file is opened in both cases; the flag only has to make the database
        // report the other dialect, as the query is built and compared but not run by this test.
        db.Open(m_banks->file(1), server ? VdbDatabase::flagServer : 0);
        CFindThreadSics::Criteria criteria;
        criteria.where = CFindThreadSics::whereNome;
        criteria.typeIndex = typeIndex;
        criteria.text = QStringLiteral("scavo");
        // Given no banks and never started: the worker serves only to call BuildQuery on this
        // thread.
        CFindThreadSics worker({}, criteria);
        VdbValues bound;
        QCOMPARE(worker.BuildQuery(db, 7, bound), sql);
        // Must come before the loop, which reads both lists by the same index.
        QCOMPARE(bound.size(), values.size());
        // Compared as text, so that an id bound as another integer type still equals the expected
        // 7.
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(bound.at(i).toString(), values.at(i).toString());
    }

    void textWeight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("weight");
        // The sum of the character codes: 65 + 66 = 131. The u suffix matters, because the test
        // data must have exactly the column's type.
        QTest::newRow("AB") << "AB" << 131u;
        QTest::newRow("a grave") << QStringLiteral("à") << 224u;
        // The euro sign counts as its Windows-1252 byte 0x80 = 128, not as its Unicode value
        // 0x20AC = 8364. The "à" above cannot show this, being 224 in both.
        QTest::newRow("euro") << QStringLiteral("€") << 128u;
        QTest::newRow("empty") << QString() << 0u;
    }
    void textWeight()
    {
        QFETCH(QString, text);
        QFETCH(uint, weight);
        QCOMPARE(CFindThreadSics::TextWeight(text), weight);
    }

    // Maintenance: code and title test the units only; the description
    // also the sheets, requirements, anomalies and interventions, whose
    // rows lead to their node.
    void maintenance_data()
    {
        // Place 0 is the code, 1 the title, 2 the description. The rows leave out the archive
        // title, which is the same for all; the nodes are positions in the demo's list of internal
        // codes.
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QList<int>>("nodes");
        // The code is matched anywhere, not only at its start: "02.01.01" is found because it ends
        // in "01.01".
        QTest::newRow("code") << 0 << "01.01"
                              << QList<QStringList>{{QStringLiteral("Unità tecnologica"), QStringLiteral("01.01"), QStringLiteral("Strutture in elevazione in c.a."),
                                                     QStringLiteral("Pilastri, travi e setti in calcestruzzo armato.")},
                                                    {QStringLiteral("Elemento tecnico"), QStringLiteral("01.01.01"), QStringLiteral("Pilastri"),
                                                     QStringLiteral("Elementi verticali in calcestruzzo armato gettato in opera.")},
                                                    {QStringLiteral("Elemento tecnico"), QStringLiteral("02.01.01"), QStringLiteral("Intonaci esterni"),
                                                     QStringLiteral("Intonaci e finiture delle facciate.")}}
                              << QList<int>{1, 2, 9};
        // A detail node titled "Anomalie" does exist, as the next case shows, but the title search
        // tests units only and finds nothing.
        QTest::newRow("title of detail nodes") << 1 << "anomalie" << QList<QStringList>() << QList<int>();
        // The anomaly and the intervention rows fill different columns: the first leaves the
        // second column empty, the other the third. Their records carry the codes of the detail
        // nodes 5 and 6.
        QTest::newRow("description") << 2 << "COPRIFERRO"
                                     << QList<QStringList>{{QStringLiteral("Anomalie"), QString(), QStringLiteral("Anomalie"), QStringLiteral("Ordinario")},
                                                           {QStringLiteral("Interventi"), QStringLiteral("Interventi"), QString(), QStringLiteral("Ordinario")}}
                                     << QList<int>{5, 6};
        QTest::newRow("description of a sheet") << 2 << "sezione rettangolare"
                                                << QList<QStringList>{{QStringLiteral("Scheda tecnica"), QString(), QStringLiteral("Descrizione scheda tecnica"),
                                                                       QStringLiteral("Pilastri a sezione rettangolare 30x50 cm, calcestruzzo C25/30.")}}
                                                << QList<int>{3};
    }
    void maintenance()
    {
        QFETCH(int, where);
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<int>, nodes);
        CFindPageMans page(m_banks->banks());
        page.SetWhere(where);
        page.SetText(text);
        QVERIFY(search(page));
        // Checked first, because the loop below indexes the page's rows by the length of the
        // expected list.
        QCOMPARE(page.GetRows().size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const CFindRow &row = page.GetRows().at(i);
            QStringList shown = row.columns;
            // Takes the archive title out of the copy while checking it, so that the remaining
            // four columns line up with the test data.
            QCOMPARE(shown.takeAt(1), QStringLiteral("Piano di manutenzione dell'opera"));
            QCOMPARE(shown, rows.at(i));
            QCOMPARE(row.record.codeInternal, m_banks->demo().CodiciManutenzione().at(nodes.at(i)));
            QCOMPARE(row.record.bancaDati, quint8(1));
        }
    }

    void unitTypeFilter_data()
    {
        // Type and filter are equal in the simple case. Filter 5 is wider: it also lets type 8
        // through, but not 4; filter 8 accepts 8 and refuses 7.
        QTest::addColumn<int>("tipologia");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("passes");
        QTest::newRow("every type") << 3 << int(CFindThreadMans::kEveryType) << true;
        QTest::newRow("same type") << 2 << 2 << true;
        QTest::newRow("other type") << 2 << 1 << false;
        QTest::newRow("sheet under filter 5") << 5 << 5 << true;
        QTest::newRow("interventions under filter 5") << 8 << 5 << true;
        QTest::newRow("unit under filter 5") << 4 << 5 << false;
        QTest::newRow("interventions under filter 8") << 8 << 8 << true;
        QTest::newRow("anomalies under filter 8") << 7 << 8 << false;
    }
    void unitTypeFilter()
    {
        QFETCH(int, tipologia);
        QFETCH(int, filter);
        QFETCH(bool, passes);
        QCOMPARE(CFindThreadMans::PassesType(tipologia, filter), passes);
    }

    // The unit-type choice lists "Tutti" and each type with an image once;
    // its entries choose the types back.
    void unitTypeChoice()
    {
        QList<int> images;
        const QStringList names = CFindPageMans::TypeNames(&images);
        // "Tutti" and nine types.
        QCOMPARE(names.size(), 10);
        QCOMPARE(names.first(), QStringLiteral("Tutti"));
        QCOMPARE(names.at(6), QStringLiteral("Scheda tecnica"));
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        // No banks are needed, as the page is only asked for its criteria and never started.
        CFindPageMans page({});
        // Entry and type differ by position: entry 6, "Scheda tecnica", has to give type 5, the
        // filter that also admits the interventions. Passing the entry number on unchanged would
        // filter by the wrong type.
        page.SetTypeEntry(6);
        QCOMPARE(page.GetCriteria().typeFilter, 5);
        page.SetTypeEntry(0);
        QCOMPARE(page.GetCriteria().typeFilter, int(CFindThreadMans::kEveryType));
    }

    // Several banks are read side by side; the list is still the one of each
    // bank searched alone, one after another in bank order, rows numbered
    // in that order; a bank that cannot be opened is reported once and ends
    // the list there, whatever the later banks found.
    void banksSideBySide_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("files"); // the bank file of each bank in turn, -1 none that opens
        // Using one file under two bank numbers gives equal rows that differ only in their bank,
        // so a list with banks in the wrong order cannot pass unnoticed.
        QTest::newRow("price lists") << int(familyArts) << "e" << QList<int>{1, 2, 1};
        QTest::newRow("specifications") << int(familyCaps) << "dovranno" << QList<int>{2, 1, 2};
        QTest::newRow("safety") << int(familySics) << "sicurezza" << QList<int>{1, 1, 1};
        QTest::newRow("maintenance") << int(familyMans) << "COPRIFERRO" << QList<int>{1, 2, 1};
        QTest::newRow("bank that does not open") << int(familyCaps) << "dovranno" << QList<int>{1, -1, 2};
        QTest::newRow("first bank does not open") << int(familyArts) << "e" << QList<int>{-1, 1, 2};
    }
    void banksSideBySide()
    {
        QFETCH(int, family);
        QFETCH(QString, text);
        QFETCH(QList<int>, files);
        QList<CFindBank> banks;
        // The bank number is the place in the list, starting at 0, and describe() includes it; it
        // is what separates the rows of two banks that share a file.
        for (int i = 0; i < files.size(); ++i) {
            const QString file = files.at(i) < 0 ? m_banks->folder() + QStringLiteral("/missing.db") : m_banks->file(files.at(i));
            banks << CFindBank{quint8(i), file, 0};
        }
        // Safety rows carry the phase's id; the others their place.
        const bool numbered = family != familySics;
        QStringList expected;
        int expectedMessages = 0;
        // Builds the expected list from searches of one bank each. The prompt lives for one turn
        // of the loop, so its texts are the messages of this bank alone.
        for (const CFindBank &bank : std::as_const(banks)) {
            VPromptScript prompt;
            const auto alone = makePage(family, {bank}, text);
            QVERIFY(search(*alone));
            // A bank searched alone numbers its rows from 0, whereas the joint list goes on
            // counting. If the first bank gave 3 rows, the second bank's row 0 is expected with
            // the data 3, which is the size of the list so far.
            for (const CFindRow &row : alone->GetRows())
                expected << describe(row, numbered ? expected.size() : row.data);
            expectedMessages += int(prompt.Texts().size());
            // A message means that the bank did not open, and nothing after it may be expected.
            // With the files 1, -1, 2 the list ends after the rows of the first bank, although the
            // third has hits.
            if (!prompt.Texts().isEmpty())
                break;
        }
        // Keeps the comparison from passing on two empty lists; only when the very first bank
        // fails is an empty result right.
        QVERIFY(expected.size() > 1 || files.first() < 0);
        VPromptScript prompt;
        const auto together = makePage(family, banks, text);
        QVERIFY(search(*together));
        QStringList found;
        // Here the data is taken as the row carries it, so that the numbering across banks is
        // tested and not recomputed.
        for (const CFindRow &row : together->GetRows())
            found << describe(row, row.data);
        QCOMPARE(found, expected);
        QCOMPARE(int(prompt.Texts().size()), expectedMessages);
    }

    // Banks come from the application: those with an open database, in
    // order; a bank that cannot be opened is reported on the interface
    // thread and ends the run.
    void banks()
    {
        VdbDatabase open;
        open.Open(m_banks->file(2), VdbDatabase::flagReadOnly);
        // Name and flags are taken over from the open database, so that a worker can open the bank
        // in the same way.
        const CFindBank bank = CFindBank::FromDatabase(2, &open);
        QCOMPARE(bank.name, m_banks->file(2));
        QCOMPARE(bank.flags, int(VdbDatabase::flagReadOnly));
        VdbDatabase closed;
        // A closed database and a null pointer both give a bank with an empty name, the kind that
        // the last part of this test expects to be skipped.
        QVERIFY(CFindBank::FromDatabase(1, &closed).name.isEmpty());
        QVERIFY(CFindBank::FromDatabase(1, nullptr).name.isEmpty());

        VPromptScript prompt;
        // The second bank does contain "laterizi", as the end of this test shows; the list stays
        // empty only because the first bank ended the run.
        CFindPageCaps page({CFindBank{1, m_banks->folder() + QStringLiteral("/missing.db"), 0}, CFindBank{2, m_banks->file(2), 0}});
        page.SetText(QStringLiteral("laterizi"));
        QVERIFY(search(page));
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().contains(QStringLiteral("missing.db")));
        QVERIFY(page.GetRows().isEmpty());

        // A bank without database is skipped silently.
        VPromptScript quiet;
        // An empty name differs from a name that cannot be opened: no message appears, and the
        // search goes on to bank 2 and finds its row.
        CFindPageCaps skipping({CFindBank{1, QString(), 0}, CFindBank{2, m_banks->file(2), 0}});
        skipping.SetText(QStringLiteral("laterizi"));
        QVERIFY(search(skipping));
        QVERIFY(quiet.Texts().isEmpty());
        QCOMPARE(column(skipping.GetRows(), 1), QStringList{QStringLiteral("1.2-Laterizi")});
    }
};

// The generated moc code has to be included after the class, because the Q_OBJECT class is defined
// in this source file and not in a header.
VTEST_CLASS(tst_CFindSearches)
#include "tst_CFindSearches.moc"
