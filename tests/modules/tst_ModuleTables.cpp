// The stand-in modules on the demo data: their kinds, their tables and the
// queries that the link server and the library run on them.
#include "vtest.h"

#include "DemoData.h"

#include "VCapitolatiArticoliTable.h"
#include "VElenco.h"
#include "VElencoAggregazioniTable.h"
#include "VElencoArchiveDef.h"
#include "VElencoAllPrezziTable.h"
#include "VElencoPrezziTable.h"
#include "VElencoTable.h"
#include "VElencoTipologieTable.h"
#include "VManutenzioneUTAnomalieTable.h"
#include "VManutenzioneUTTable.h"
#include "VManutenzioneUTTreeTable.h"
#include "VMisureArchiveDef.h"
#include "VMisureQuantitaParser.h"
#include "VSicurezzaFasiTable.h"

#include "VArchiviCreate.h"
#include "VArchivi.h"
#include "VArchiviOpen.h"
#include "VArchiviPrintInstall.h"
#include "VArchiviPrintTemplate.h"
#include "VPPageCollector.h"
#include "VPrinter.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbRecordsetBase.h"
#include "VdbRecordsetForEach.h"
#include "VdbSideConnection.h"
#include "VProgress.h"
#include <QSqlError>
#include <QSqlQuery>
#include "VParserException.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestModuleTables : public QObject {
    Q_OBJECT

    // The price tables a price can be asked for in: the archive's own (0),
    // one of no table (999), then the archive's others.
    static QList<long> tipologieOf(VdbDatabase &bank, long archive)
    {
        QList<long> tipologie{0, 999};
        VElencoTipologieTable tip(&bank);
        tip.Open(archive);
        for (VdbRecordsetForEach it(tip); it.next();)
            tipologie << it.id;
        return tipologie;
    }

    // A price list of many articles, each in the four price tables: enough
    // keys for the price read to take a second connection.
    struct ManyPrices {
        QTemporaryDir dir;
        std::unique_ptr<DemoData> demo;
        QString file;
        ManyPrices()
        {
            DemoData::Options options;
            options.articoli = 3000;
            demo = std::make_unique<DemoData>(dir.path(), options);
            demo->Create();
            file = DemoData::BankFile(dir.path(), 1);
        }
        // Every (price table, article) key of the list, 12,000.
        QList<QPair<long, long>> Keys(VdbDatabase &bank) const
        {
            QList<QPair<long, long>> keys;
            const QList<long> tipologie = tipologieOf(bank, demo->IdElenco(1));
            for (long id : demo->Articoli(1)) {
                for (long t : tipologie) {
                    if (t != 999) // no price table
                        keys.append({t, id});
                }
            }
            return keys;
        }
    };

    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
    VdbDatabase m_bank1;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        m_bank1.Open(DemoData::BankFile(m_dir.path(), 1));
    }

    void kindsAreRegistered_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("extension");
        QTest::newRow("price list") << 0 << "ele";
        QTest::newRow("specifications") << 4 << "cap";
        QTest::newRow("safety") << 5 << "sic";
        QTest::newRow("maintenance") << 7 << "man";
    }
    void kindsAreRegistered()
    {
        QFETCH(int, type);
        QFETCH(QString, extension);
        VArchiviCreate *kind = VArchiviCreate::Find(type);
        QVERIFY(kind);
        QCOMPARE(kind->GetType(), type);
        QCOMPARE(kind->GetExtension(), extension);
        QVERIFY(!kind->GetName().isEmpty());
        // The demo bank was checked with every kind: it supports them all.
        QVERIFY(kind->IsSupported(&m_bank1));
    }

    // Statements as the link server, the pages and the generation write them.
    void queriesOfTheCallersRun_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        const QVariantList none;
        const QVariant code = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
        QTest::newRow("articles by id") << "SELECT [Id],[IdArchivio] FROM [Elenco] WHERE [Elenco].[Id] IN (1,2,3) ORDER BY [Elenco].[IdArchivio]" << none;
        QTest::newRow("aggregations, intersection")
            << "SELECT IdArticolo FROM ElencoAggregazioniValori WHERE IdArchivio=12 AND (IdAggregazione=3 OR IdAggregazione=5) "
               "GROUP BY IdArticolo HAVING Count(IdArticolo)=2"
            << none;
        QTest::newRow("aggregations, union with none")
            << "SELECT Elenco.Id AS IdArticolo FROM Elenco LEFT JOIN ElencoAggregazioniValori ON Elenco.Id = "
               "ElencoAggregazioniValori.IdArticolo WHERE Elenco.IdArchivio=12 AND ElencoAggregazioniValori.Id IS NULL OR "
               "(IdAggregazione=3 OR IdAggregazione=5)"
            << none;
        QTest::newRow("element type name") << "SELECT Nome FROM CapitolatiTipiElem WHERE IdTipoElem=?" << QVariantList{1};
        QTest::newRow("specification archive") << "SELECT IdArchivio FROM CapitolatiArticoli WHERE CodeInternal=?" << QVariantList{code};
        QTest::newRow("safety archive") << "SELECT IdArchivio FROM SicurezzaFasi WHERE CodeInternal=?" << QVariantList{code};
        QTest::newRow("maintenance archive")
            << "SELECT ManutUTTree.IdArchivio FROM ManutUTTree INNER JOIN Dedezov ON ManutUTTree.IdArchivio = Dedezov.Id "
               "WHERE ManutUTTree.CodeInternal=? AND Dedezov.Type=7"
            << QVariantList{code};
        QTest::newRow("safety search")
            << "SELECT Id, ViewText, CodeInternal, [Type], Periodicita, Text FROM SicurezzaFasi WHERE IdArchivio=1 AND [Type]=4" << none;
        QTest::newRow("specification reference")
            << "SELECT CapitolatiArticoli.Id, CapitolatiArticoli.IdArchivio FROM CapitolatiArticoli INNER JOIN Dedezov ON "
               "CapitolatiArticoli.IdArchivio=Dedezov.Id WHERE CodeInternal=? AND Dedezov.[Type]=?"
            << QVariantList{code, 4};
        QTest::newRow("maintenance reference")
            << "SELECT IdUTTree, IdArchivio, Tipologia FROM ManutUTTree INNER JOIN Dedezov ON ManutUTTree.IdArchivio=Dedezov.Id "
               "WHERE ManutUTTree.CodeInternal=? AND Dedezov.[Type]=?"
            << QVariantList{code, 7};
    }
    void queriesOfTheCallersRun()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        VdbRecordsetBase rs(&m_bank1);
        rs.Open(sql, VdbRecordsetBase::openReadOnly, VdbValues(values));
        QVERIFY(rs.IsOpen());
    }

    // Chapter rows have no price; every article has one in each of the four tables.
    void priceTablesHoldTheArticles()
    {
        const long archive = m_demo->IdElenco(1);
        VElencoTable table(&m_bank1);
        table.Open(archive);
        VElencoPrezziTable own(&m_bank1);
        own.Open(archive, 0);
        QVERIFY(own.IsArticolo(m_demo->IdArticoloDieci()));
        QVERIFY(own.MoveArticolo(m_demo->IdArticoloDieci()));
        QCOMPARE(own.GetPrezzo(), 10.0);
        QCOMPARE(own.GetPrezzoText(), QStringLiteral("€ 10,00"));

        int articles = 0;
        VdbRecordsetForEach it(table);
        while (it.next()) {
            const bool isArticle = m_demo->Articoli(1).contains(it.id);
            QCOMPARE(bool(own.IsArticolo(it.id)), isArticle);
            articles += isArticle;
        }
        QCOMPARE(articles, m_demo->Articoli(1).size());
        QVERIFY(!own.MoveArticolo(table.GetFirst()->GetId()));

        VElencoAllPrezziTable all(&m_bank1);
        all.OpenArticolo(archive, m_demo->IdArticoloDieci());
        QCOMPARE(all.GetCount(), 4);
    }

    // A price list opens without loading its tables and finds prices and
    // articles by key; what it finds equals what the loaded tables hold,
    // for articles, chapter rows, ids of no row, and price tables of the
    // archive and of none. A price list of the earlier schema, without the
    // index that holds whole price rows, finds the same.
    void keyedLookupsEqualTheLoadedTables_data()
    {
        QTest::addColumn<bool>("earlierSchema");
        QTest::newRow("current schema") << false;
        QTest::newRow("earlier schema") << true;
    }
    void keyedLookupsEqualTheLoadedTables()
    {
        QFETCH(bool, earlierSchema);
        VdbDatabase earlier;
        if (earlierSchema) {
            const QString copy = m_dir.filePath(QStringLiteral("banca1-schema2.db"));
            QFile::remove(copy);
            m_bank1.Execute(QStringLiteral("VACUUM INTO ?"), {copy});
            earlier.Open(copy);
            earlier.Execute(QStringLiteral("DROP INDEX [ElencoPrezzi_ArticoloPrezzo]"));
            QVERIFY(!earlier.IndexExists(QStringLiteral("ElencoPrezzi"), QStringLiteral("ArticoloPrezzo")));
        }
        VdbDatabase &bank = earlierSchema ? earlier : m_bank1;
        QVERIFY(bank.IndexExists(QStringLiteral("ElencoPrezzi"), QStringLiteral("Articolo")));
        const long archive = m_demo->IdElenco(1);
        VElenco keyed;
        QVERIFY(keyed.Open(&bank, archive, 1));
        VElenco bulk;
        QVERIFY(bulk.Open(&bank, archive, 1));
        VElencoTable table(&bank);
        table.Open(archive);
        QList<long> ids;
        for (VdbRecordsetForEach it(table); it.next();)
            ids << it.id;
        bulk.LoadPrezzi(ids); // the items of the archive, read together
        ids << 999999 << m_demo->Articoli(2).first(); // no row; a row of another bank's ids
        const QList<long> tipologie = tipologieOf(bank, archive);
        QCOMPARE(tipologie.size(), 5);
        // A third reads only some (price table, article) pairs together: one
        // table of each article, a second one of every third, and a table of
        // none; the others are then found by key.
        VElenco asked;
        QVERIFY(asked.Open(&bank, archive, 1));
        QList<QPair<long, long>> pairs;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            pairs.append({tipologie.at(i % tipologie.size()), ids.at(i)});
            if (i % 3 == 0)
                pairs.append({tipologie.at((i + 2) % tipologie.size()), ids.at(i)});
        }
        asked.LoadPrezzi(pairs);
        int found = 0;
        for (long t : tipologie) {
            VElencoPrezziTable loaded(&bank);
            if (t != 999)
                loaded.Open(archive, t);
            for (long id : ids) {
                const bool expected = t != 999 && table.Get(id) && loaded.IsArticolo(id);
                VElenco::Prezzo a;
                VElenco::Prezzo b;
                VElenco::Prezzo c;
                QCOMPARE(bool(keyed.FindPrezzo(t, id, a)), expected);
                QCOMPARE(bool(bulk.FindPrezzo(t, id, b)), expected);
                QCOMPARE(bool(asked.FindPrezzo(t, id, c)), expected);
                if (!expected)
                    continue;
                ++found;
                loaded.MoveArticolo(id);
                QCOMPARE(a.prezzo, loaded.GetPrezzo());
                QCOMPARE(a.formato, loaded.GetFormato());
                QCOMPARE(b.prezzo, a.prezzo);
                QCOMPARE(b.formato, a.formato);
                QCOMPARE(c.prezzo, a.prezzo);
                QCOMPARE(c.formato, a.formato);
            }
        }
        // Every article of the list in each of the four tables (the id taken
        // from the other bank may name one more).
        QVERIFY(found >= 4 * m_demo->Articoli(1).size());
        for (long id : ids) {
            QString codice;
            QString unita;
            QByteArray descrizione;
            const bool exists = table.Move(id);
            QCOMPARE(bool(keyed.LoadArticoloData(id, &codice, nullptr, &descrizione, &unita)), exists);
            if (!exists)
                continue;
            table.GetText();
            QCOMPARE(codice, table.m_Codice.GetValue());
            QCOMPARE(unita, table.m_UnitaMisura.GetValue());
            QCOMPARE(descrizione, table.m_Descrizione.GetValue());
        }
        keyed.Close();
        bulk.Close();
    }

    // Prices asked for as (price table, article) pairs are read table by
    // table; every key then finds what the look-up of its article alone
    // finds, on both schemas: a price stored without a table counts as the
    // archive's own, a table of no price or no table finds nothing, and
    // the keys not asked for are read when they are.
    void pricesAskedByTableAsFoundAlone_data()
    {
        QTest::addColumn<bool>("earlierSchema");
        QTest::newRow("current schema") << false;
        QTest::newRow("earlier schema") << true;
    }
    void pricesAskedByTableAsFoundAlone()
    {
        QFETCH(bool, earlierSchema);
        const QString copy = m_dir.filePath(QStringLiteral("banca1-asked.db"));
        QFile::remove(copy);
        m_bank1.Execute(QStringLiteral("VACUUM INTO ?"), {copy});
        VdbDatabase bank;
        bank.Open(copy);
        if (earlierSchema)
            bank.Execute(QStringLiteral("DROP INDEX [ElencoPrezzi_ArticoloPrezzo]"));
        const long archive = m_demo->IdElenco(1);
        const QList<long> &articoli = m_demo->Articoli(1);
        QVERIFY(articoli.size() >= 3);
        const long senzaTabella = articoli.at(0);
        bank.Execute(QStringLiteral("UPDATE [ElencoPrezzi] SET [IdTipologia]=NULL WHERE [IdArticolo]=? AND [IdTipologia]=0"),
                     {senzaTabella});
        const QList<long> tipologie = tipologieOf(bank, archive);
        QCOMPARE(tipologie.size(), 5);
        const QList<long> ids{articoli.at(0), articoli.at(1), articoli.at(2), 999999};

        VElenco keyed;
        QVERIFY(keyed.Open(&bank, archive, 1));
        VElenco asked;
        QVERIFY(asked.Open(&bank, archive, 1));
        // Keys named again and again, as rows name them; one article in two
        // tables; a table of none; an id of no article.
        asked.LoadPrezzi(QList<QPair<long, long>>{{0, ids.at(0)}, {tipologie.at(2), ids.at(0)}, {0, ids.at(0)},
                                                   {tipologie.at(3), ids.at(1)}, {999, ids.at(2)}, {0, ids.at(3)},
                                                   {tipologie.at(3), ids.at(1)}});
        int found = 0;
        for (long t : tipologie) {
            for (long id : ids) {
                VElenco::Prezzo a;
                VElenco::Prezzo b;
                const bool byKey = keyed.FindPrezzo(t, id, a);
                QCOMPARE(bool(asked.FindPrezzo(t, id, b)), byKey);
                QCOMPARE(b.prezzo, a.prezzo);
                QCOMPARE(b.formato, a.formato);
                found += byKey ? 1 : 0;
            }
        }
        // Three articles in four tables each.
        QCOMPARE(found, 12);
        VElenco::Prezzo own;
        QVERIFY(asked.FindPrezzo(0, senzaTabella, own));
        keyed.Close();
        asked.Close();
        bank.Close();
    }

    // Many prices asked for at once are read on two connections, each part
    // of the index by one, and every key then finds what the look-up of its
    // article alone finds. Where a second connection would not read the
    // same (the file gone from its folder, so that it cannot be opened
    // again; a change not yet committed on the caller's connection), the
    // caller's connection reads them all. On the earlier schema, with a
    // price stored without a table among them, the keys find the same.
    void manyPricesAsFoundAlone_data()
    {
        QTest::addColumn<QString>("road");
        // With a second connection opened before, in windows of its own.
        QTest::addColumn<bool>("ahead");
        for (const bool ahead : {false, true}) {
            const char *suffix = ahead ? ", connection opened ahead" : "";
            QTest::addRow("two connections%s", suffix) << QStringLiteral("two") << ahead;
            QTest::addRow("earlier schema%s", suffix) << QStringLiteral("schema") << ahead;
            QTest::addRow("file gone%s", suffix) << QStringLiteral("gone") << ahead;
            QTest::addRow("uncommitted change%s", suffix) << QStringLiteral("transaction") << ahead;
        }
    }
    void manyPricesAsFoundAlone()
    {
        QFETCH(QString, road);
        QFETCH(bool, ahead);
        ManyPrices many;
        VdbDatabase bank;
        bank.Open(many.file);
        QList<QPair<long, long>> keys = many.Keys(bank);
        QVERIFY(keys.size() >= 12000);
        // A connection opened before serves fewer keys, which would
        // otherwise be read on one: those of the last articles.
        if (ahead)
            keys = keys.mid(keys.size() - 6000);
        const long archive = many.demo->IdElenco(1);
        const long last = many.demo->Articoli(1).last();
        if (road == QLatin1String("schema")) {
            bank.Execute(QStringLiteral("DROP INDEX [ElencoPrezzi_ArticoloPrezzo]"));
            bank.Execute(QStringLiteral("UPDATE [ElencoPrezzi] SET [IdTipologia]=NULL WHERE [IdArticolo]=? AND [IdTipologia]=0"),
                         {qlonglong(last)});
        }
        if (road == QLatin1String("gone"))
            QVERIFY(QFile::remove(many.file));
        if (road == QLatin1String("transaction")) {
            bank.BeginTrans();
            bank.Execute(QStringLiteral("UPDATE [ElencoPrezzi] SET [Prezzo]=1234.5 WHERE [IdArticolo]=? AND [IdTipologia]=0"),
                         {qlonglong(last)});
        }
        VElenco asked;
        QVERIFY(asked.Open(&bank, archive, 1));
        std::optional<VdbSideConnection> side;
        if (ahead)
            side.emplace(bank);
        asked.LoadPrezzi(keys, side ? &*side : nullptr);
        VElenco keyed;
        QVERIFY(keyed.Open(&bank, archive, 1));
        for (const auto &[t, id] : keys) {
            VElenco::Prezzo a;
            VElenco::Prezzo b;
            QVERIFY(keyed.FindPrezzo(t, id, a));
            QVERIFY(asked.FindPrezzo(t, id, b));
            QCOMPARE(b.prezzo, a.prezzo);
            QCOMPARE(b.formato, a.formato);
        }
        if (road == QLatin1String("transaction")) {
            VElenco::Prezzo changed;
            QVERIFY(asked.FindPrezzo(0, last, changed));
            QCOMPARE(changed.prezzo, 1234.5);
            bank.RollbackTrans();
        }
    }

    // A price index damaged where the first keys lie, where the last ones
    // lie, or both: whichever connection meets the damage, the read of many
    // prices fails with the engine's error instead of leaving prices out,
    // and the keys are not held as read: an article of an intact part is
    // read again by itself and finds its price.
    void manyPricesFromADamagedIndex_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("last");
        QTest::newRow("first keys") << true << false;
        QTest::newRow("last keys") << false << true;
        QTest::newRow("both") << true << true;
    }
    void manyPricesFromADamagedIndex()
    {
        QFETCH(bool, first);
        QFETCH(bool, last);
        ManyPrices many;
        const long archive = many.demo->IdElenco(1);
        const QList<long> &articoli = many.demo->Articoli(1);
        const long intact = articoli.at(articoli.size() / 2);
        QList<QPair<long, long>> keys;
        VElenco::Prezzo expected;
        QList<qint64> leaves;
        qint64 pageSize = 0;
        {
            VdbDatabase bank;
            bank.Open(many.file);
            keys = many.Keys(bank);
            VElenco keyed;
            QVERIFY(keyed.Open(&bank, archive, 1));
            QVERIFY(keyed.FindPrezzo(0, intact, expected));
            keyed.Close();
            bank.Query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            QSqlQuery size = bank.Query(QStringLiteral("PRAGMA page_size"));
            if (size.next())
                pageSize = size.value(0).toLongLong();
            QSqlQuery q = bank.Query(QStringLiteral("SELECT [pageno] FROM [dbstat] WHERE [name]='ElencoPrezzi_ArticoloPrezzo' "
                                                    "AND [pagetype]='leaf' ORDER BY [path]"));
            while (q.next())
                leaves << q.value(0).toLongLong();
        }
        QVERIFY(leaves.size() > 20);
        QVERIFY(pageSize > 0);
        {
            // A leaf's page type made invalid.
            QFile file(many.file);
            QVERIFY(file.open(QIODevice::ReadWrite));
            for (qint64 page : {first ? leaves.first() : 0, last ? leaves.last() : 0}) {
                if (page && (!file.seek((page - 1) * pageSize) || file.write("\x00", 1) != 1))
                    QFAIL("page not written");
            }
        }
        VdbDatabase bank;
        bank.Open(many.file);
        VElenco asked;
        QVERIFY(asked.Open(&bank, archive, 1));
        QVERIFY_THROWS_EXCEPTION(VdbException, asked.LoadPrezzi(keys));
        VElenco::Prezzo found;
        QVERIFY(asked.FindPrezzo(0, intact, found));
        QCOMPARE(found.prezzo, expected.prezzo);
        QCOMPARE(found.formato, expected.formato);
        asked.Close();
    }

    void internalCodesFindTheirItems()
    {
        VCapitolatiArticoliTable cap(&m_bank1);
        QVERIFY(cap.Open(m_demo->IdCapitolati(1)));
        QVERIFY(cap.GetCount() > 0);
        VdbRecordsetForEach c(cap);
        while (c.next()) {
            c.MoveRecordset();
            QCOMPARE(cap.FindItemByCodeInternal(cap.m_CodeInternal.GetValue())->GetId(), c.id);
        }
        QVERIFY(!cap.FindItemByCodeInternal(QUuid::createUuid()));

        VSicurezzaFasiTable fasi(&m_bank1);
        fasi.Open(m_demo->IdSicurezza());
        VdbRecordsetForEach f(fasi);
        while (f.next()) {
            f.MoveRecordset();
            auto *item = fasi.FindCodiceInterno(fasi.m_CodeInternal.GetValue());
            QCOMPARE(item->GetId(), f.id);
            QCOMPARE(item->GetViewText(), fasi.m_ViewText.GetValue());
        }

        VManutenzioneUTTreeTable tree(&m_bank1);
        tree.Open(m_demo->IdManutenzione());
        VManutenzioneUTTable units(&m_bank1);
        units.Open(m_demo->IdManutenzione());
        VdbRecordsetForEach m(tree);
        int unitNodes = 0;
        while (m.next()) {
            m.MoveRecordset();
            QCOMPARE(tree.GetId(tree.FindByCodiceInterno(tree.m_CodeInternal.GetValue())), m.id);
            // Unit nodes have their unit row; detail nodes have none.
            QCOMPARE(bool(units.MoveIdUTTree(m.id)), tree.m_Tipologia.GetValue() <= 4);
            unitNodes += tree.m_Tipologia.GetValue() <= 4;
        }
        QCOMPARE(units.GetCount(), unitNodes);
        QVERIFY(tree.FindByCodiceInterno(QUuid::createUuid()).IsNull());
    }

    void detailRowsOfANode()
    {
        VManutenzioneUTTreeTable tree(&m_bank1);
        tree.Open(m_demo->IdManutenzione());
        VdbRecordsetForEach m(tree);
        int found = 0;
        while (m.next()) {
            m.MoveRecordset();
            VManutenzioneUTAnomalieTable anomalie(&m_bank1);
            anomalie.Open(m.id, m_demo->IdManutenzione());
            QCOMPARE(anomalie.GetCount(), tree.m_Tipologia.GetValue() == 7 ? 1 : 0);
            if (anomalie.GetCount()) {
                anomalie.MoveItem(anomalie.GetFirst());
                anomalie.GetDescrizione();
                QVERIFY(!anomalie.m_Descrizione.GetValue().isEmpty());
                ++found;
            }
        }
        QVERIFY(found > 0);
    }

    void aggregationsOfAnOlderFileGetTheirText()
    {
        // A price list written before aggregations had a code and a text:
        // the upgrade lists each by its name.
        const QString path = m_dir.filePath(QStringLiteral("vecchio.sqlite"));
        QVERIFY(QFile::copy(DemoData::BankFile(m_dir.path(), 1), path));
        {
            VdbDatabase old;
            old.Open(path);
            QSqlQuery q(old.Connection());
            QVERIFY(q.exec(QStringLiteral("UPDATE ElencoAggregazioni SET Codice=NULL, Aggregazione=NULL")));
            QVERIFY(q.exec(QStringLiteral("UPDATE VdbSchema SET Version=2 WHERE Name='Elenco'")));
        }
        VdbDatabase db;
        db.Open(path);
        QCOMPARE(db.CheckSchema(VElencoGetArchiveDef()), 0);
        QCOMPARE(db.GetSchemaVersion(QStringLiteral("Elenco")), kVElencoSchemaVersion);
        QSqlQuery q(db.Connection());
        QVERIFY(q.exec(QStringLiteral("SELECT Nome, Aggregazione FROM ElencoAggregazioni ORDER BY Id")));
        int rows = 0;
        for (; q.next(); ++rows)
            QCOMPARE(q.value(1).toString(), q.value(0).toString());
        QCOMPARE(rows, 4);
        // The demo's own aggregations carry a code and their text.
        VElencoAggregazioniTable table(&m_bank1);
        table.Open(m_demo->IdElenco(1));
        QCOMPARE(table.GetCount(), 4);
        VdbRecordsetForEach first(table);
        QVERIFY(first.next());
        first.MoveRecordset();
        QCOMPARE(table.m_Codice.GetValue(), QStringLiteral("AG01"));
        QCOMPARE(table.m_Aggregazione.GetValue(), QStringLiteral("Opere strutturali"));
    }
    // A job written before the measurement rows named standard categories
    // gets the twenty columns in both tables, its rows kept and the old
    // file copied aside.
    void measurementsOfAnOlderFileGetTheCategoryColumns()
    {
        const QString path = m_dir.filePath(QStringLiteral("lavoro-misure1.sqlite"));
        QVERIFY(QFile::copy(DemoData::JobFile(m_dir.path()), path));
        {
            VdbDatabase old;
            old.Open(path);
            QSqlQuery q(old.Connection());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Misure (IdComputo, Codice) VALUES (%1, 'M1')").arg(m_demo->IdMisureLavoro())));
            for (const char *table : {"Misure", "MisureQuantita"})
                for (int n = 1; n <= 20; ++n)
                    QVERIFY2(q.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN IdCategoriaStandard%2").arg(QLatin1String(table)).arg(n)),
                             qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("UPDATE VdbSchema SET Version=1 WHERE Name='Misure'")));
        }
        VdbDatabase db;
        db.Open(path);
        QCOMPARE(db.CheckSchema(VMisureGetArchiveDef()), 0);
        QCOMPARE(db.GetSchemaVersion(QStringLiteral("Misure")), kVMisureSchemaVersion);
        QVERIFY(QFile::exists(path + QStringLiteral(".v1.bak")));
        QSqlQuery q(db.Connection());
        QVERIFY(q.exec(QStringLiteral("SELECT Codice, IdCategoriaStandard1, IdCategoriaStandard20 FROM Misure WHERE Codice='M1'")));
        QVERIFY(q.next());
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.exec(QStringLiteral("SELECT IdCategoriaStandard20 FROM MisureQuantita")));
    }

    void phaseTypeOrdersAreInverse()
    {
        const int n = VSicurezzaFasiTable::GetTypeCount();
        for (int order = 0; order < n; ++order) {
            const int type = VSicurezzaFasiTable::s_nFasiTypeFromOrder[order];
            QCOMPARE(int(VSicurezzaFasiTable::s_nFasiOrderFromType[type]), order);
            QVERIFY(!VSicurezzaFasiTable::GetName(type).isEmpty());
        }
        // Fixed places: the group phase first, then as the references view expects.
        QCOMPARE(int(VSicurezzaFasiTable::s_nFasiOrderFromType[17]), 0);
        QCOMPARE(int(VSicurezzaFasiTable::s_nFasiOrderFromType[7]), 16);
        QCOMPARE(int(VSicurezzaFasiTable::s_nFasiOrderFromType[28]), 24);
        QCOMPARE(int(VSicurezzaFasiTable::s_nFasiOrderFromType[15]), 25);
        QVERIFY(VSicurezzaFasiTable::GetName(25).isEmpty());
    }

    // Deleting an archive's catalogue row removes its rows in every table.
    void deletingAnArchiveRemovesItsRows()
    {
        QTemporaryDir dir;
        DemoData demo(dir.path());
        demo.Create();
        VdbDatabase db;
        db.Open(DemoData::BankFile(dir.path(), 1));
        const long elenco = demo.IdElenco(1);
        const long capitolati = demo.IdCapitolati(1);
        VArchiviCreate::Find(0)->Delete(&db, elenco);
        db.Delete(QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {capitolati});
        for (const char *table : {"Elenco", "ElencoPrezzi", "ElencoCapitoli", "ElencoInfo", "CapitolatiArticoli"}) {
            long left = -1;
            db.Lookup(left, QStringLiteral("COUNT(*)"), QString::fromUtf8(table));
            QCOMPARE(left, 0L);
        }
        long others = 0;
        db.Lookup(others, QStringLiteral("COUNT(*)"), QStringLiteral("[SicurezzaFasi]"));
        QVERIFY(others > 0);
    }

    void quantityParserRefusesNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("error");
        QTest::newRow("product") << "2*3,5" << 7.0 << false;
        QTest::newRow("function") << "max(2; 4)" << 4.0 << false;
        QTest::newRow("quoted name") << "\"Lunghezza\"*2" << 0.0 << true;
        QTest::newRow("syntax") << "2*" << 0.0 << true;
    }
    void quantityParserRefusesNames()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, error);
        VMisureQuantitaParser parser;
        try {
            VParserResult r;
            parser.Evaluate(VParserString(text, QStringLiteral(","), QStringLiteral(".")), r);
            QVERIFY(!error);
            QCOMPARE(r.GetValue(), value);
        } catch (const VParserException &) {
            QVERIFY(error);
        }
    }

    void demoFilesAreNeverOverwritten()
    {
        DemoData again(m_dir.path());
        QVERIFY_THROWS_EXCEPTION(VException, again.Create());
        QVERIFY(DemoData::Exists(m_dir.path()));
    }

    // Printing an archive: the price list through a template, on the printer
    // the archive makes once the print library is installed.
    void priceListPrintsItsArticles()
    {
        std::unique_ptr<VArchivi> elenco(VArchiviOpen(&m_bank1, m_demo->IdElenco(1), 1));
        QVERIFY(elenco);
        QVERIFY(!elenco->GetPrinter(1)); // no print library yet: no printer
        VArchiviPrintInstall(nullptr);
        VPrinter *printer = elenco->GetPrinter(1);
        QVERIFY(printer);

        VPPageCollector out;
        VArchiviPrintTemplate t;
        t.SetTemplate("Listino {Elenco prezzi.Nome}\n{Elenco prezzi.Articoli}\nFine del listino", QByteArray(),
                      QByteArray(), "Pagina {Stampa.Numero Pagina} di {Stampa.Numero Totale Pagine}");
        const int pages = t.Print(elenco.get(), *printer, out, QStringLiteral("Listino"));
        QVERIFY(t.GetErrors().isEmpty());
        QVERIFY(pages >= 1);
        QCOMPARE(int(out.GetPages().size()), pages);

        QString all;
        for (const VPPage &p : out.GetPages()) {
            const QString text = p.Text();
            QVERIFY2(text.contains(QStringLiteral("Codice Descrizione U.M. Prezzo")), qPrintable(text));
            QVERIFY(text.endsWith(QStringLiteral("Pagina %1 di %2").arg(p.number).arg(pages)));
            all += text + u'\n';
        }
        QVERIFY(all.startsWith(QStringLiteral("Listino Prezzario")));
        QVERIFY(all.contains(QStringLiteral("€ 10,00")));
        QVERIFY(all.contains(QStringLiteral("Fine del listino")));
        // Laws and markers print as their text, without their keys.
        QVERIFY(all.contains(QStringLiteral("secondo il D.Lgs. 152/2006.")));
        QVERIFY(all.contains(QStringLiteral("Da verificare in cantiere")));
        QVERIFY2(!all.contains(u'{'), qPrintable(all));
        VElencoTable table(&m_bank1);
        table.Open(m_demo->IdElenco(1));
        for (long id : m_demo->Articoli(1)) {
            table.Move(id);
            QVERIFY2(all.contains(table.m_Codice.GetValue()), qPrintable(table.m_Codice.GetValue()));
        }
        elenco->Close();
        VArchiviPrintUninstall();
    }

    // The copy of a price list's selected articles, stopped by the user from
    // its progress, writes nothing (its own transaction goes back); run to
    // its end it writes every selected article.
    void copyOfArticlesStopped_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stopped") << true;
        QTest::newRow("to its end") << false;
    }
    void copyOfArticlesStopped()
    {
        QFETCH(bool, stop);
        QTemporaryDir dir;
        DemoData::Options options;
        options.articoli = 300;
        DemoData demo(dir.path(), options);
        demo.Create();
        VdbDatabase bank, job;
        bank.Open(DemoData::BankFile(dir.path(), 1));
        job.Open(DemoData::JobFile(dir.path()));
        VElenco source;
        QVERIFY(source.Open(&bank, demo.IdElenco(1), 1));
        VElenco target;
        QVERIFY(target.Open(&job, demo.IdElenco(0), 0));
        VElencoTable *articoli = source.GetTable();
        articoli->ResetSelect();
        for (VdbRecordsetForEach it(*articoli); it.next();)
            articoli->SetSelected(it.bookmark, 1);
        const auto count = [&job, &demo](const char *table) {
            long n = 0;
            job.Lookup(n, QStringLiteral("COUNT(*)"), QString::fromUtf8(table), QStringLiteral("[IdArchivio]=?"), {qlonglong(demo.IdElenco(0))});
            return n;
        };
        const long before = count("[Elenco]");
        const long prezziBefore = count("[ElencoPrezzi]");
        struct Stop : VProgress {
            void SetTitle(const QString &) override {}
            void SetText(const QString &) override {}
            void SetRange(qint64, qint64) override {}
            void SetPos(qint64) override {}
            qint64 GetPos() const override { return 0; }
            bool CheckCancel() override { return ++asked >= 2; }
            int asked = 0;
        } progress;
        if (stop)
            target.SetProgress(&progress);
        QHash<long, long> mapArticoli, mapPrezzari;
        const int written = target.CopySelectedArticoli(&source, mapArticoli, mapPrezzari, VElenco::kCopiaDefault | VElenco::kCopiaRiusa, true, true);
        if (stop) {
            QCOMPARE(written, 0);
            QVERIFY(progress.asked >= 2);
            QCOMPARE(count("[Elenco]"), before);
            QCOMPARE(count("[ElencoPrezzi]"), prezziBefore);
        } else {
            QVERIFY(written >= 300);
            QCOMPARE(count("[Elenco]"), before + written);
        }
    }
};

VTEST_CLASS(TestModuleTables)
#include "tst_ModuleTables.moc"
