#include "vtest.h"

#include "DemoBanks.h"

#include "CQrzArtAssignedParamsMap.h"
#include "CQrzArticoliArchivi.h"
#include "CQrzElemInfoLoadExtraInfo.h"
#include "CQrzSharedPass.h"
#include "VElenco.h"

#include "VPromptScript.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <thread>
#include <tuple>

using Elem = CQrzElemInfo;

namespace {

Elem::CQrzArtInfo row(quint8 bank, long article, const char *formula = "")
{
    Elem::CQrzArtInfo a;
    a.bancaDati = bank;
    a.idArticolo = qint32(article);
    a.partiUguali = QStringLiteral("1");
    a.formula = QString::fromUtf8(formula);
    return a;
}

template <typename T>
T item(quint8 bank, const QString &code)
{
    T t;
    t.bancaDati = bank;
    t.codeInternal = code;
    return t;
}

QString codeOf(VdbDatabase *db, const char *table, const QString &condition, const VdbValues &values)
{
    QString code;
    db->Lookup(code, QStringLiteral("[CodeInternal]"), QString::fromUtf8(table), condition, values);
    return code;
}

} // namespace

class TestCQrzElemInfoLoadExtraInfo : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;
    QString m_cap, m_sic, m_man;

    // Three elements share an article of bank 1; one has a row of bank 0 and
    // the items of the other families.
    QList<Elem> elements() const
    {
        const DemoData &d = m_banks->demo();
        QList<Elem> list(3);
        for (int i = 0; i < 3; ++i) {
            list[i].elemKey = QStringLiteral("E%1").arg(i);
            list[i].elemNumber = QString::number(100 + i);
            list[i].artInfos = {row(1, d.IdArticoloDieci(), "\"Lunghezza\"*2")};
            Elem::CQrzParamInfo p;
            p.name = QStringLiteral("Lunghezza");
            p.value = 3;
            list[i].params = {p};
        }
        list[0].typeArtInfos = {row(0, d.Articoli(0).first())};
        list[0].capInfos = {item<Elem::CQrzCapInfo>(1, m_cap), item<Elem::CQrzCapInfo>(1, QStringLiteral("nessun codice"))};
        list[0].sicInfos = {item<Elem::CQrzSicInfo>(1, m_sic), item<Elem::CQrzSicInfo>(3, m_sic)};
        list[0].manInfos = {item<Elem::CQrzManInfo>(1, m_man)};
        list[1].artInfos.append(row(1, 0));
        return list;
    }

private slots:
    void initTestCase()
    {
        m_banks = std::make_unique<DemoBanks>();
        VdbDatabase *bank1 = m_banks->app->GetBancaDatiDatabase(1);
        m_cap = codeOf(bank1, "[CapitolatiArticoli]", QStringLiteral("[IdParent] IS NOT NULL"), {});
        m_sic = codeOf(bank1, "[SicurezzaFasi]", QStringLiteral("[Type]=4"), {});
        m_man = codeOf(bank1, "[ManutUTTree]", QStringLiteral("[Dotazione]=1"), {});
        QVERIFY(!m_cap.isEmpty() && !m_sic.isEmpty() && !m_man.isEmpty());
    }
    void cleanupTestCase() { m_banks.reset(); }

    // Many articles looked up at once are read on two connections, each
    // part of the ids by one; the rows are those of the article table, by
    // archive and id, ids of no row left out. Where a second connection
    // would not read the same (an article added in a transaction not yet
    // committed; the file gone from its folder, so that it cannot be opened
    // again), the caller's connection reads them all.
    void manyArticlesFoundOnTwoConnections_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("two connections") << QStringLiteral("two");
        QTest::newRow("uncommitted article") << QStringLiteral("transaction");
        QTest::newRow("file gone") << QStringLiteral("gone");
    }
    void manyArticlesFoundOnTwoConnections()
    {
        QFETCH(QString, road);
        QTemporaryDir dir;
        DemoData::Options options;
        options.articoli = 20000;
        DemoData demo(dir.path(), options);
        demo.Create();
        const QString file = DemoData::BankFile(dir.path(), 1);
        VdbDatabase bank;
        bank.Open(file);
        QList<long> ids = demo.Articoli(1);
        ids << 0 << -5 << 999999999; // no row
        if (road == QLatin1String("transaction")) {
            bank.BeginTrans();
            bank.Execute(QStringLiteral("INSERT INTO [Elenco] ([IdArchivio],[Codice]) VALUES (?,?)"),
                         {qlonglong(demo.IdElenco(1)), QStringLiteral("nuovo")});
            ids << long(bank.GetLastInsertId());
        }
        if (road == QLatin1String("gone"))
            QVERIFY(QFile::remove(file));
        std::reverse(ids.begin(), ids.end());
        const QSet<long> asked(ids.cbegin(), ids.cend());
        QList<QPair<long, long>> expected;
        QSqlQuery q = bank.Query(QStringLiteral("SELECT [IdArchivio],[Id] FROM [Elenco] ORDER BY [IdArchivio],[Id]"));
        while (q.next()) {
            if (asked.contains(long(q.value(1).toLongLong())))
                expected.append({long(q.value(0).toLongLong()), long(q.value(1).toLongLong())});
        }
        QVERIFY(expected.size() >= 20000);
        const QList<CQrzArticoliArchivi::Riga> rows = CQrzArticoliArchivi(bank).Trova(ids);
        QList<QPair<long, long>> found;
        for (const CQrzArticoliArchivi::Riga &r : rows)
            found.append({r.idArchivio, r.id});
        QCOMPARE(found, expected);
        if (road == QLatin1String("transaction"))
            bank.RollbackTrans();
    }

    // One query per data bank, each price list opened once, however many
    // rows point into it.
    void oneQueryPerBankOneOpeningPerArchive()
    {
        QList<Elem> list = elements();
        CQrzElemInfoLoadExtraInfo::TypeMap types;
        Elem type;
        type.elemKey = QStringLiteral("T1");
        type.artInfos = {row(1, m_banks->demo().IdArticoloDieci())};
        types.insert(type.elemKey, type);
        CQrzArtAssignedParamsMap params;

        DemoBanks::Counter queries0{"[Elenco].[Id] IN ("}, queries1{"[Elenco].[Id] IN ("};
        m_banks->count(0, queries0);
        m_banks->count(1, queries1);
        const int before = VElenco::GetOpenCount();
        CQrzElemInfoLoadExtraInfo loader(m_banks->app.get(), &list, &types, &params);
        loader.Load(nullptr, nullptr, false);
        QCOMPARE(VElenco::GetOpenCount() - before, 2);
        m_banks->stopCounting(0);
        m_banks->stopCounting(1);
        QCOMPARE(queries0.count, 1);
        QCOMPARE(queries1.count, 1);
        // One entry per archive: the two price lists, then the other families of bank 1.
        QCOMPARE(loader.GetArchivi().size(), 5);

        const DemoData &d = m_banks->demo();
        for (const Elem &e : std::as_const(list)) {
            const Elem::CQrzArtInfo &a = e.artInfos.first();
            QCOMPARE(a.idArchivio, qint32(d.IdElenco(1)));
            QCOMPARE(a.prezzo, 10.0);
            QVERIFY(!a.codice.isEmpty());
            QVERIFY(!a.descrizione.isEmpty());
            QCOMPARE(a.tipologiaName, QStringLiteral("Prezzi 2024"));
            QVERIFY(params.IsParamAssigned(1, a.idArchivio, a.idArticolo, QStringLiteral("Lunghezza")));
        }
        QCOMPARE(list[0].typeArtInfos.first().idArchivio, qint32(d.IdElenco(0)));
        QVERIFY(!list[0].typeArtInfos.first().codice.isEmpty());
        QCOMPARE(list[1].artInfos[1].idArchivio, 0); // article id 0: not looked up
        QCOMPARE(types.value(QStringLiteral("T1")).artInfos.first().prezzo, 10.0);

        QCOMPARE(list[0].capInfos[0].idArchivio, qint32(d.IdCapitolati(1)));
        QVERIFY(!list[0].capInfos[0].itemText.isEmpty());
        QVERIFY(!list[0].capInfos[0].codStampaDesc.isEmpty());
        QCOMPARE(list[0].capInfos[1].idArchivio, 0); // no GUID text
        QCOMPARE(list[0].sicInfos[0].idArchivio, qint32(d.IdSicurezza()));
        QCOMPARE(list[0].sicInfos[0].tipo, quint8(4));
        QVERIFY(!list[0].sicInfos[0].itemText.isEmpty());
        QCOMPARE(list[0].sicInfos[1].idArchivio, 0); // bank 3 takes no part
        QVERIFY(list[0].sicInfos[1].itemText.isEmpty());
        QCOMPARE(list[0].manInfos[0].idArchivio, qint32(d.IdManutenzione()));
        QCOMPARE(list[0].manInfos[0].image, 9); // equipment
        QVERIFY(!list[0].manInfos[0].itemText.isEmpty());
    }

    // Records that share one list of rows (the elements of a type read
    // alike, an element and its type) get what a record with a list of its
    // own gets, and still share one list afterwards.
    void sharedRowsFilledAlike()
    {
        const DemoData &d = m_banks->demo();
        const QList<Elem::CQrzArtInfo> rows{row(1, d.IdArticoloDieci(), "2"), row(0, d.Articoli(0).first()), row(1, 0)};
        QList<Elem> list(4);
        for (int i = 0; i < list.size(); ++i)
            list[i].elemKey = QStringLiteral("E%1").arg(i);
        list[0].artInfos = rows;
        list[1].artInfos = rows;
        // A list equal to the others but not shared with them.
        for (const Elem::CQrzArtInfo &r : rows)
            list[2].artInfos.append(r);
        Elem type;
        type.elemKey = QStringLiteral("T1");
        type.artInfos = rows;
        list[3].typeArtInfos = rows;
        CQrzElemInfoLoadExtraInfo::TypeMap types;
        types.insert(type.elemKey, type);
        CQrzArtAssignedParamsMap params;
        CQrzElemInfoLoadExtraInfo loader(m_banks->app.get(), &list, &types, &params);
        QCOMPARE(loader.Load(nullptr, nullptr, false), 1);

        const QList<Elem::CQrzArtInfo> &own = list[2].artInfos;
        QCOMPARE(own[0].idArchivio, qint32(d.IdElenco(1)));
        QCOMPARE(own[1].idArchivio, qint32(d.IdElenco(0)));
        QVERIFY(!own[0].descrizione.isEmpty() && !own[1].descrizione.isEmpty());
        const Elem &typeRead = types[QStringLiteral("T1")];
        const CQrzSharedList<Elem::CQrzArtInfo> *const shared[] = {&list[0].artInfos, &list[1].artInfos,
                                                                   &list[3].typeArtInfos, &typeRead.artInfos};
        for (const CQrzSharedList<Elem::CQrzArtInfo> *filled : shared) {
            QCOMPARE(filled->size(), own.size());
            for (qsizetype i = 0; i < own.size(); ++i) {
                const Elem::CQrzArtInfo &a = filled->at(i);
                const Elem::CQrzArtInfo &b = own[i];
                QCOMPARE(a.idArchivio, b.idArchivio);
                QCOMPARE(a.codice, b.codice);
                QCOMPARE(a.descrizione, b.descrizione);
                QCOMPARE(a.unita, b.unita);
                QCOMPARE(a.prezzo, b.prezzo);
                QCOMPARE(a.prezzoFormat, b.prezzoFormat);
                QCOMPARE(a.tipologiaName, b.tipologiaName);
            }
        }
        QCOMPARE(list[1].artInfos.constData(), list[0].artInfos.constData());
        QCOMPARE(list[3].typeArtInfos.constData(), list[0].artInfos.constData());
        QCOMPARE(typeRead.artInfos.constData(), list[0].artInfos.constData());
    }

    // Rows of one article in different price tables each get the price of
    // their own table, as the article's prices read one by one give it.
    void eachRowItsTablesPrice()
    {
        const DemoData &d = m_banks->demo();
        const qlonglong article = d.IdArticoloDieci();
        // The article's prices as the bank holds them (the loading frees the bank).
        struct Expected {
            double price = 0;
            QString format;
        };
        QMap<qint32, Expected> expected;
        {
            VdbDatabase *bank1 = m_banks->app->GetBancaDatiDatabase(1);
            const QString where = QStringLiteral("[IdArticolo]=? AND [IdTipologia]=?");
            for (qlonglong t = 0; t < 8; ++t) {
                Expected e;
                if (bank1->Lookup(e.price, QStringLiteral("[Prezzo]"), QStringLiteral("[ElencoPrezzi]"), where, {article, t})) {
                    bank1->Lookup(e.format, QStringLiteral("[Formato]"), QStringLiteral("[ElencoPrezzi]"), where, {article, t});
                    expected.insert(qint32(t), e);
                }
            }
        }
        QVERIFY(expected.size() > 1);
        QList<Elem> list(1);
        for (qint32 t : expected.keys()) {
            Elem::CQrzArtInfo r = row(1, article);
            r.prezzoTable = t;
            list[0].artInfos.append(r);
        }
        CQrzArtAssignedParamsMap params;
        CQrzElemInfoLoadExtraInfo loader(m_banks->app.get(), &list, nullptr, &params);
        QCOMPARE(loader.Load(nullptr, nullptr, false), 1);

        QSet<double> seen;
        for (const Elem::CQrzArtInfo &a : std::as_const(list[0].artInfos)) {
            QCOMPARE(a.prezzo, expected.value(a.prezzoTable).price);
            QCOMPARE(a.prezzoFormat, expected.value(a.prezzoTable).format);
            QVERIFY(!a.tipologiaName.isEmpty());
            seen.insert(a.prezzo);
        }
        QCOMPARE(seen.size(), expected.size()); // the tables' prices differ: each row got its own
    }

    void openingsCount()
    {
        QList<Elem> list = elements();
        // The rows of three elements point into two price lists: two openings.
        int before = VElenco::GetOpenCount();
        CQrzElemInfoLoadExtraInfo(m_banks->app.get(), &list, nullptr, nullptr).Load(nullptr, nullptr, false);
        QCOMPARE(VElenco::GetOpenCount() - before, 2);
        // Skipping the price lists: archive ids, no texts, no opening.
        list = elements();
        before = VElenco::GetOpenCount();
        CQrzElemInfoLoadExtraInfo(m_banks->app.get(), &list, nullptr, nullptr).Load(nullptr, nullptr, true);
        QCOMPARE(VElenco::GetOpenCount(), before);
        QCOMPARE(list[0].artInfos.first().idArchivio, qint32(m_banks->demo().IdElenco(1)));
        QVERIFY(list[0].artInfos.first().codice.isEmpty());
        QVERIFY(!list[0].capInfos[0].itemText.isEmpty());
    }

    // With a second thread writing rows' archives beside the finder (which
    // opens the archives meanwhile), or with the rows' article ids collected
    // by the caller (in runs, in any order), elements and types end as with
    // the finder alone: lists shared by thousands of records, and one of each.
    void helpedFinderFindsAlike_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("idsGiven");
        QTest::newRow("shared pass") << true << false;
        QTest::newRow("ids given") << false << true;
        QTest::newRow("shared pass, ids given") << true << true;
    }
    void helpedFinderFindsAlike()
    {
        QFETCH(bool, shared);
        QFETCH(bool, idsGiven);
        // The archives found, in order: the order the texts are read in.
        using Found = QList<std::tuple<int, int, int>>;
        const auto load = [this](bool shared, bool idsGiven, QList<Elem> &list, CQrzElemInfoLoadExtraInfo::TypeMap &types,
                                 Found &found) {
            const QList<Elem> some = elements();
            for (int i = 0; i < 5000; ++i)
                list.append(some[i % some.size()]);
            list.append(elements());
            Elem type;
            type.elemKey = QStringLiteral("T1");
            type.artInfos = some[0].artInfos;
            types.insert(type.elemKey, type);
            CQrzSharedPass pass;
            std::thread second([&pass] { pass.Join(); });
            CQrzElemInfoLoadExtraInfo loader(m_banks->app.get(), &list, &types, nullptr);
            if (shared)
                loader.SetSharedPass(&pass);
            if (idsGiven) {
                // As two threads would: the later runs and the types in one
                // list, the first runs in another, appended after.
                CQrzElemInfoLoadExtraInfo::ArticoliIds ids, first;
                for (const Elem &t : std::as_const(types))
                    CQrzElemInfoLoadExtraInfo::CollectArticoli(t, ids);
                for (qsizetype i = 0; i < list.size(); ++i)
                    CQrzElemInfoLoadExtraInfo::CollectArticoli(list.at(i), i < 1024 ? first : ids);
                for (size_t bank = 0; bank < ids.size(); ++bank)
                    ids[bank].append(first[bank]);
                loader.SetArticoli(std::move(ids));
            }
            const int loaded = loader.Load(nullptr, nullptr, true);
            pass.Close();
            second.join();
            for (const CQrzElemInfoLoadExtraInfo::ArchInfo &a : loader.GetArchivi())
                found.append({a.bancaDati, a.kind, a.idArchivio});
            return loaded;
        };
        QList<Elem> alone, both;
        CQrzElemInfoLoadExtraInfo::TypeMap aloneTypes, bothTypes;
        Found aloneFound, bothFound;
        QCOMPARE(load(false, false, alone, aloneTypes, aloneFound), 1);
        QCOMPARE(load(shared, idsGiven, both, bothTypes, bothFound), 1);
        QCOMPARE(bothFound, aloneFound);
        QVERIFY(aloneFound.contains(std::tuple<int, int, int>(1, 0, int(m_banks->demo().IdElenco(1)))));
        const auto archives = [](const CQrzSharedList<Elem::CQrzArtInfo> &rows) {
            QList<qint32> ids;
            for (const Elem::CQrzArtInfo &a : rows)
                ids << a.idArchivio;
            return ids;
        };
        QCOMPARE(archives(alone[0].artInfos).first(), qint32(m_banks->demo().IdElenco(1)));
        QCOMPARE(both.size(), alone.size());
        for (qsizetype i = 0; i < alone.size(); ++i) {
            QCOMPARE(archives(both[i].artInfos), archives(alone[i].artInfos));
            QCOMPARE(archives(both[i].typeArtInfos), archives(alone[i].typeArtInfos));
            QCOMPARE(both[i].GetInfosString(), alone[i].GetInfosString());
            QCOMPARE(both[i].capInfos.size(), alone[i].capInfos.size());
            for (qsizetype k = 0; k < alone[i].capInfos.size(); ++k)
                QCOMPARE(both[i].capInfos[k].itemText, alone[i].capInfos[k].itemText);
            for (qsizetype k = 0; k < alone[i].sicInfos.size(); ++k)
                QCOMPARE(both[i].sicInfos[k].itemText, alone[i].sicInfos[k].itemText);
            for (qsizetype k = 0; k < alone[i].manInfos.size(); ++k)
                QCOMPARE(both[i].manInfos[k].itemText, alone[i].manInfos[k].itemText);
        }
        QVERIFY(!alone[0].capInfos[0].itemText.isEmpty());
        const QString t1 = QStringLiteral("T1");
        QCOMPARE(archives(bothTypes[t1].artInfos), archives(aloneTypes[t1].artInfos));
        QCOMPARE(archives(bothTypes[t1].artInfos).first(), qint32(m_banks->demo().IdElenco(1)));
    }

    // A failing query of one bank shows one message; the other banks are resolved.
    void aBankErrorStaysInItsBank()
    {
        QList<Elem> list = elements();
        list[2].artInfos.append(row(2, m_banks->demo().Articoli(2).first()));
        m_banks->app->GetBancaDatiDatabase(2)->Execute(QStringLiteral("ALTER TABLE [Elenco] RENAME TO [ElencoVecchio]"));
        VPromptScript script;
        CQrzElemInfoLoadExtraInfo(m_banks->app.get(), &list, nullptr, nullptr).Load(nullptr, nullptr, false);
        m_banks->app->GetBancaDatiDatabase(2)->Execute(QStringLiteral("ALTER TABLE [ElencoVecchio] RENAME TO [Elenco]"));
        QCOMPARE(script.Texts().size(), 1);
        QCOMPARE(list[0].artInfos.first().prezzo, 10.0);
        QCOMPARE(list[2].artInfos.last().idArchivio, 0);
    }
};

VTEST_CLASS(TestCQrzElemInfoLoadExtraInfo)
#include "tst_CQrzElemInfoLoadExtraInfo.moc"
