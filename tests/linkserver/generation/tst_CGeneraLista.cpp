#include "vtest.h"

#include "GenerationFixture.h"

#include "CGeneraCap.h"
#include "CGeneraMan.h"

#include "VArchivi.h"
#include "VArchiviDatabases.h"

#include <QtTest>

using namespace fixture;

namespace {

QByteArray itemList(const QList<QPair<int, QString>> &items, const QByteArray &end = "0")
{
    QByteArray out;
    for (const auto &[bank, code] : items)
        out += "1\r\n" + QByteArray::number(bank) + "\r\n" + code.toLatin1() + "\r\n";
    return out + end + "\r\n";
}

template <typename G>
struct Outcome {
    int result = -1;
    CGeneraLista::Contatori c;
    QStringList messages;
};

// Runs generation G on an item list into the job's target archive.
template <typename G>
Outcome<G> generate(DemoBanks &banks, const QByteArray &list, long target)
{
    Outcome<G> o;
    const QString path = banks.path(QStringLiteral("items.txt"));
    if (!writeAll(path, list))
        return o;
    Prompt prompt;
    G g(banks.app.get(), path);
    g.Inizializza();
    if (!g.SelezionaArchivio(target) || !g.IsOkAbilitato())
        return o;
    o.result = g.OnOK();
    o.c = g.GetContatori();
    o.messages = prompt.texts;
    return o;
}

qlonglong rows(DemoBanks &banks, const QString &sql, long archive)
{
    return scalar(banks, sql, {qlonglong(archive)});
}

} // namespace

class tst_CGeneraLista : public QObject {
    Q_OBJECT

private slots:
    void itemListFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("unreached");
        QTest::newRow("empty file") << QByteArray() << 0 << 0;
        QTest::newRow("first line 0") << QByteArray("0\r\n1\r\n1\r\nX\r\n") << 0 << 0;
        QTest::newRow("two of one archive") << QByteArray("@0@1") << 2 << 0;
        QTest::newRow("empty code skipped, next line is a marker") << QByteArray("1\r\n1\r\n\r\n@0") << 1 << 0;
        QTest::newRow("ends after a bank line") << QByteArray("@0" "1\r\n1\r\n") << 1 << 0;
        QTest::newRow("unknown code") << QByteArray("1\r\n1\r\n{00000000-0000-0000-0000-000000000001}\r\n0\r\n") << 0 << 0;
        QTest::newRow("no such bank") << QByteArray("1\r\n7\r\n@code\r\n0\r\n") << 0 << 0;
        QTest::newRow("lower-case code, no braces") << QByteArray("1\r\n1\r\n@lower\r\n0\r\n") << 1 << 0;
    }
    void itemListFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, items);
        QFETCH(int, unreached);
        DemoBanks banks;
        const QStringList codes = banks.demo().CodiciCapitolati(1);
        bytes.replace("@0", "1\r\n1\r\n" + codes.at(0).toLatin1() + "\r\n");
        bytes.replace("@1", "1\r\n1\r\n" + codes.at(1).toLatin1() + "\r\n");
        bytes.replace("@code", codes.at(0).toLatin1());
        bytes.replace("@lower", codes.at(0).mid(1, 36).toLower().toLatin1());
        const QString path = banks.path(QStringLiteral("items.txt"));
        QVERIFY(writeAll(path, bytes));
        Prompt prompt;
        CGeneraCap g(banks.app.get(), path);
        g.Inizializza();
        QCOMPARE(g.GetItems().size(), items);
        QCOMPARE(g.GetNonRaggiunti(), unreached);
        QCOMPARE(g.IsSelezioneAbilitata(), items > 0);
        QVERIFY(prompt.texts.isEmpty());
    }

    // The chosen archive must be of the generation's kind to enable OK.
    void targetKind()
    {
        DemoBanks banks;
        const QString path = banks.path(QStringLiteral("items.txt"));
        QVERIFY(writeAll(path, itemList({{1, banks.demo().CodiciCapitolati(1).at(0)}})));
        Prompt prompt;
        CGeneraCap g(banks.app.get(), path);
        g.Inizializza();
        QVERIFY(g.SelezionaArchivio(banks.demo().IdManutenzioneLavoro()));
        QVERIFY(!g.GetPercorsoArchivio().isEmpty());
        QVERIFY(!g.IsOkAbilitato());
        QCOMPARE(g.OnOK(), 0);
        QVERIFY(g.SelezionaArchivio(banks.demo().IdCapitolatiLavoro()));
        QVERIFY(g.IsOkAbilitato());
    }

    // Specifications: the listed article comes with its chapter and with
    // the article its text refers to (and that one's chapter); a new run
    // finds them all; what is no longer listed goes, unless something
    // refers to it or the user added to it.
    void specifications()
    {
        DemoBanks banks;
        const QStringList codes = banks.demo().CodiciCapitolati(1);
        const long target = banks.demo().IdCapitolatiLavoro();
        const QString articles = QStringLiteral("SELECT COUNT(*) FROM CapitolatiArticoli WHERE IdArchivio=?");
        auto o = generate<CGeneraCap>(banks, itemList({{1, codes.at(4)}, {1, codes.at(4)}}), target);
        QCOMPARE(o.result, 1);
        QCOMPARE(o.c.create, 4L);
        QCOMPARE(rows(banks, articles, target), 4);
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM CapitolatiArtsRevitRif WHERE IdArchivio=?"), target), 4);
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM CapitolatiTipiElem WHERE IdArchivio=?"), target), 1);
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM CapitolatiEditorRif WHERE IdArchivio=?"), target), 1);
        {
            QSqlQuery q = banks.app->GetOwnDatabase().Query(QStringLiteral("SELECT DISTINCT Riferimento FROM CapitolatiArtsRevitRif"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("RvtCapARif\u00A71"));
        }
        // The copies keep the codes of the data bank; the chapter is above the article.
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM CapitolatiArticoli a JOIN CapitolatiArticoli p ON a.IdParent=p.Id "
                                              "WHERE a.IdArchivio=? AND a.Codice='2.1' AND p.Codice='Art. 2' AND a.CodeInternal=?"),
                        {qlonglong(target), codes.at(4)}),
                 1);

        o = generate<CGeneraCap>(banks, itemList({{1, codes.at(4)}}), target);
        QCOMPARE(o.c.create, 0L);
        QCOMPARE(o.c.trovate, 4L);
        QCOMPARE(o.c.eliminate, 0L);
        QCOMPARE(rows(banks, articles, target), 4);
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM CapitolatiEditorRif WHERE IdArchivio=?"), target), 1);

        // An article added by hand under the generated "2.1".
        VdbDatabase &db = banks.app->GetOwnDatabase();
        const qlonglong idArt21 = scalar(banks, QStringLiteral("SELECT Id FROM CapitolatiArticoli WHERE IdArchivio=? AND Codice='2.1'"), {qlonglong(target)});
        db.Execute(QStringLiteral("INSERT INTO CapitolatiArticoli (IdArchivio,IdParent,InsOrder,Codice) VALUES (?,?,1,'2.1.a')"), {qlonglong(target), idArt21});

        // Now "2.2" only: "2.1" is obsolete but holds the user's article;
        // "Art. 1" is obsolete but "2.1" refers into it.
        o = generate<CGeneraCap>(banks, itemList({{1, codes.at(5)}}), target);
        QCOMPARE(o.c.create, 1L);
        QCOMPARE(o.c.eliminate, 0L);
        QCOMPARE(o.c.mantenute, 1L);
        QCOMPARE(rows(banks, articles, target), 6);

        // Without the user's article "2.1" goes; then nothing refers to "Art. 1".
        db.Execute(QStringLiteral("DELETE FROM CapitolatiArticoli WHERE Codice='2.1.a'"));
        o = generate<CGeneraCap>(banks, itemList({{1, codes.at(5)}}), target);
        QCOMPARE(o.c.eliminate, 1L);
        o = generate<CGeneraCap>(banks, itemList({{1, codes.at(5)}}), target);
        QCOMPARE(o.c.eliminate, 1L);
        QCOMPARE(rows(banks, articles, target), 2);

        // A data bank out of reach: its items are skipped, nothing is
        // deleted, and the run says so.
        banks.app->GetBancaDatiDatabase(1)->Close();
        o = generate<CGeneraCap>(banks, itemList({{2, banks.demo().CodiciCapitolati(2).at(0)}, {1, codes.at(0)}}), target);
        QCOMPARE(o.result, 1);
        QCOMPARE(o.c.create, 1L);
        QCOMPARE(o.c.eliminate, 0L);
        QCOMPARE(rows(banks, articles, target), 3);
        QVERIFY(o.messages.last().contains(QStringLiteral("Non è stato possibile raggiungere 1 elementi")));
    }

    // The maker's data bank moved away after a run: with no item in reach
    // OK stays off, nothing made for the items is deleted or rewritten, and
    // the dialog says at once which bank, its file and why.
    void bankThatCannotBeOpened_data()
    {
        QTest::addColumn<bool>("cap");
        QTest::newRow("specifications") << true;
        QTest::newRow("maintenance units") << false;
    }
    void bankThatCannotBeOpened()
    {
        QFETCH(bool, cap);
        DemoBanks banks;
        const QString code = cap ? banks.demo().CodiciCapitolati(1).at(4) : banks.demo().CodiciManutenzione().at(9);
        const long target = cap ? banks.demo().IdCapitolatiLavoro() : banks.demo().IdManutenzioneLavoro();
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdArchivio=?")
                                  .arg(cap ? QStringLiteral("CapitolatiArticoli") : QStringLiteral("ManutUTTree"));
        const QByteArray list = itemList({{1, code}});
        QCOMPARE(cap ? generate<CGeneraCap>(banks, list, target).result : generate<CGeneraMan>(banks, list, target).result, 1);
        const qlonglong made = rows(banks, count, target);
        QVERIFY(made > 0);
        VArchiviDatabases::Instance().FreeAll();
        const QString bank = DemoData::BankFile(banks.path({}), 1);
        QVERIFY(QFile::rename(bank, bank + QStringLiteral(".altrove")));
        const QString path = banks.path(QStringLiteral("items.txt"));
        QVERIFY(writeAll(path, list));
        Prompt prompt;
        const auto check = [&](CGeneraLista &g) {
            g.Inizializza();
            QCOMPARE(g.GetNonRaggiunti(), 1);
            QVERIFY(g.SelezionaArchivio(target));
            QVERIFY(!g.IsOkAbilitato());
        };
        if (cap) {
            CGeneraCap g(banks.app.get(), path);
            check(g);
        } else {
            CGeneraMan g(banks.app.get(), path);
            check(g);
        }
        QCOMPARE(rows(banks, count, target), made);
        QCOMPARE(prompt.texts.size(), 1);
        QVERIFY2(prompt.texts.first().contains(QStringLiteral("Non è stato possibile raggiungere 1 elementi")), qPrintable(prompt.texts.first()));
        QVERIFY2(prompt.texts.first().contains(QStringLiteral("Banca dati Varnel Corp (%1) non si può leggere: Database non trovato").arg(bank)),
                 qPrintable(prompt.texts.first()));
    }

    // Rows a run meets that it made itself are no rows found again: "1.1"
    // of both data banks under an "Art. 1" of the same code, the second
    // bank's rows meeting the first one's copies; maintenance units that
    // the copy of the unit above them brought along. A second run finds
    // each of them once.
    void foundAgainOnlyWhatWasThere_data()
    {
        QTest::addColumn<bool>("cap");
        QTest::newRow("specifications of two banks") << true;
        QTest::newRow("maintenance units below listed ones") << false;
    }
    void foundAgainOnlyWhatWasThere()
    {
        QFETCH(bool, cap);
        DemoBanks banks;
        const DemoData &d = banks.demo();
        QList<QPair<int, QString>> items;
        if (cap)
            items = {{1, d.CodiciCapitolati(1).at(1)}, {2, d.CodiciCapitolati(2).at(1)}};
        else
            for (const QString &code : d.CodiciManutenzione().mid(1))
                items.append({1, code});
        const long target = cap ? d.IdCapitolatiLavoro() : d.IdManutenzioneLavoro();
        const auto run = [&] { return cap ? generate<CGeneraCap>(banks, itemList(items), target).c : generate<CGeneraMan>(banks, itemList(items), target).c; };
        const CGeneraLista::Contatori first = run();
        QVERIFY(first.create > 0);
        QCOMPARE(first.trovate, 0L);
        const CGeneraLista::Contatori second = run();
        QCOMPARE(second.create, 0L);
        QVERIFY2(second.trovate >= first.create, qPrintable(QString::number(second.trovate)));
        if (cap)
            QCOMPARE(second.trovate, 2L);
    }

    // An article the user moved under another chapter is still the copy:
    // found there, neither copied again nor deleted.
    void movedArticleStays()
    {
        DemoBanks banks;
        const QStringList codes = banks.demo().CodiciCapitolati(1);
        const long target = banks.demo().IdCapitolatiLavoro();
        generate<CGeneraCap>(banks, itemList({{1, codes.at(1)}, {1, codes.at(5)}}), target); // "1.1" and "2.2"
        const qlonglong art2 = scalar(banks, QStringLiteral("SELECT Id FROM CapitolatiArticoli WHERE IdArchivio=? AND Codice='Art. 2'"), {qlonglong(target)});
        banks.app->GetOwnDatabase().Execute(QStringLiteral("UPDATE CapitolatiArticoli SET IdParent=?, InsOrder=9 WHERE Codice='1.1'"), {art2});
        const auto o = generate<CGeneraCap>(banks, itemList({{1, codes.at(1)}, {1, codes.at(5)}}), target);
        QCOMPARE(o.c.create, 0L);
        QCOMPARE(o.c.eliminate, 0L);
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM CapitolatiArticoli WHERE IdArchivio=? AND Codice='1.1'"), target), 1);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT IdParent FROM CapitolatiArticoli WHERE Codice='1.1'")), art2);
    }

    // Maintenance: units come with their own records; a new run finds
    // them by internal code; units no longer listed go unless the user
    // added to them.
    void maintenance()
    {
        DemoBanks banks;
        const QStringList codes = banks.demo().CodiciManutenzione();
        const long target = banks.demo().IdManutenzioneLavoro();
        const QString nodes = QStringLiteral("SELECT COUNT(*) FROM ManutUTTree WHERE IdArchivio=?");
        // "02.01.01 Intonaci esterni", listed twice: with "02" and "02.01" above it.
        auto o = generate<CGeneraMan>(banks, itemList({{1, codes.at(9)}, {1, codes.at(9)}}), target);
        QCOMPARE(o.result, 1);
        QCOMPARE(o.c.create, 3L);
        QCOMPARE(rows(banks, nodes, target), 5); // with its anomalies and interventions
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM ManutUT WHERE IdArchivio=?"), target), 3);
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM ManutUTAnomalie WHERE IdArchivio=?"), target), 1);
        QCOMPARE(rows(banks, QStringLiteral("SELECT COUNT(*) FROM ManutUTTreeRvtRif WHERE IdArchivio=?"), target), 3);
        {
            QSqlQuery q = banks.app->GetOwnDatabase().Query(QStringLiteral("SELECT DISTINCT Riferimento FROM ManutUTTreeRvtRif"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("RvtManUTree\u00A71"));
        }

        o = generate<CGeneraMan>(banks, itemList({{1, codes.at(9)}}), target);
        QCOMPARE(o.c.create, 0L);
        QCOMPARE(o.c.trovate, 3L);
        QCOMPARE(rows(banks, nodes, target), 5);

        // A unit added by hand under the generated "02.01".
        const qlonglong parent = scalar(banks, QStringLiteral("SELECT IdUTTree FROM ManutUTTree WHERE IdArchivio=? AND CodeInternal=?"),
                                        {qlonglong(target), codes.at(8)});
        banks.app->GetOwnDatabase().Execute(QStringLiteral("INSERT INTO ManutUTTree (IdArchivio,IdParent,InsOrder,Tipologia,Titolo) "
                                                           "VALUES (?,?,9,2,'Fatta a mano')"),
                                            {qlonglong(target), parent});
        // Now "01.01.01" only: "02.01.01" goes, "02" and "02.01" hold the user's unit.
        o = generate<CGeneraMan>(banks, itemList({{1, codes.at(2)}}), target);
        QCOMPARE(o.c.create, 3L);
        QCOMPARE(o.c.eliminate, 1L);
        QCOMPARE(o.c.mantenute, 2L);
        QCOMPARE(scalar(banks, QStringLiteral("SELECT COUNT(*) FROM ManutUTTree WHERE Titolo='Fatta a mano'")), 1);

        banks.app->GetOwnDatabase().Execute(QStringLiteral("DELETE FROM ManutUTTree WHERE Titolo='Fatta a mano'"));
        o = generate<CGeneraMan>(banks, itemList({{1, codes.at(2)}}), target);
        QCOMPARE(o.c.eliminate, 1L);
        QCOMPARE(rows(banks, nodes, target), 7); // "01", "01.01", "01.01.01" and its four records
    }
};

VTEST_CLASS(tst_CGeneraLista)
#include "tst_CGeneraLista.moc"
