#include "vtest.h"

#include "FindFixture.h"

#include "CFindAll.h"
#include "CFindPageArts.h"
#include "CFindPageCaps.h"
#include "CFindTreeWalk.h"

#include "VElencoTable.h"

#include "VPrompt.h"
#include "VPromptScript.h"
#include "VTestTimeLimit.h"
#include "VdbDatabase.h"
#include "VdbQueryRow.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

using namespace findfixture;

namespace {

// Answers every question with one answer and notes the thread that asked.
class ThreadPrompt : public VPrompt {
public:
    explicit ThreadPrompt(int answer) : m_answer(answer), m_previous(VPrompt::Install(this)) {}
    ~ThreadPrompt() override { VPrompt::Install(m_previous); }
    int MessageBox(const QString &text, unsigned, int) override
    {
        texts << text;
        threads << QThread::currentThread();
        return m_answer;
    }
    QStringList texts;
    QList<QThread *> threads;

private:
    int m_answer;
    VPrompt *m_previous;
};

// A page searching the descriptions of the large demo price list.
void searchText(CFindPageArts &page, const QString &text)
{
    page.SetMode(CFindThreadArts::modeTesto);
    page.SetText(text);
}

} // namespace

// The page's protocol with its workers: the button, starting, stopping,
// closing, rows of former searches, and failures shown on the interface
// thread; and the tree order the workers read archives in.
class tst_CFindPage : public QObject {
    Q_OBJECT

    // Bank 1 holds a price list of some thousands of articles, so that a
    // search lasts long enough to be stopped and closed while it runs.
    std::unique_ptr<Banks> m_banks;

private slots:
    void initTestCase()
    {
        DemoData::Options options;
        options.articoli = 6000;
        options.elementi = 10;
        m_banks = std::make_unique<Banks>(options);
    }
    void cleanup() { QVERIFY(allWorkersGone()); }

    // The button needs the criterion of the current mode; while a search
    // runs it reads "Stop", and after a confirmed stop "Trova", disabled
    // until the stopped worker has really ended.
    void buttonFollowsCriterionAndState()
    {
        CFindPageArts page(m_banks->banks());
        QVERIFY(!page.IsTrovaEnabled());
        page.SetText(QStringLiteral("muratura"));
        QVERIFY(!page.IsTrovaEnabled()); // the number mode's edit is empty
        page.SetMode(CFindThreadArts::modeTesto);
        QVERIFY(page.IsTrovaEnabled());
        QCOMPARE(page.GetTrovaText(), QStringLiteral("Trova"));
        page.SetMode(CFindThreadArts::modeCodice);
        QVERIFY(!page.IsTrovaEnabled());
        QVERIFY(!page.Start());
        page.SetMode(CFindThreadArts::modeTesto);

        ThreadPrompt no(VPrompt::IDNO);
        QVERIFY(page.Start());
        QCOMPARE(page.GetTrovaText(), QStringLiteral("Stop"));
        QVERIFY(page.IsTrovaEnabled());
        QVERIFY(page.IsProgressVisible());
        QVERIFY(!page.Start()); // a running search is never restarted
        page.OnTrova();
        QCOMPARE(no.texts, QStringList{QStringLiteral("Interrompere la ricerca?")});
        QVERIFY(page.GetState() == CFindPage::stateSearching || page.GetState() == CFindPage::stateIdle);
    }

    // Yes stops at once: "Trova", no progress, no further rows; the button
    // comes back only when the worker has ended, and a new search then
    // starts on a new worker.
    void stopThenRestart()
    {
        CFindPageArts page(m_banks->banks());
        searchText(page, QStringLiteral("e")); // every article: a long search
        QVERIFY(page.Start());
        QPointer<CFindThread> first = page.GetWorker();
        QVERIFY(waitFor([&] { return !page.GetRows().isEmpty(); }));
        QCOMPARE(page.GetState(), CFindPage::stateSearching);
        ThreadPrompt yes(VPrompt::IDYES);
        page.OnTrova();
        QCOMPARE(page.GetTrovaText(), QStringLiteral("Trova"));
        QVERIFY(!page.IsProgressVisible());
        const qsizetype rows = page.GetRows().size();
        QCOMPARE(page.GetState(), CFindPage::stateStopping);
        QVERIFY(!page.IsTrovaEnabled());
        QVERIFY(!page.Start());
        QVERIFY(waitFor([&] { return page.GetState() == CFindPage::stateIdle; }));
        QVERIFY(waitFor([&] { return first.isNull(); })); // freed once ended
        QCOMPARE(page.GetRows().size(), rows);
        QVERIFY(page.IsTrovaEnabled());
        QVERIFY(page.Start());
        QVERIFY(page.GetWorker() != nullptr);
        QVERIFY(waitFor([&] { return page.GetState() == CFindPage::stateIdle; }));
        QVERIFY(page.GetRows().size() > rows);
    }

    // A second search empties the rows first; a double-click then chooses
    // a row of the second search; a click off the rows does nothing.
    void secondSearchReplacesRows()
    {
        CFindPageArts page(m_banks->banks());
        searchText(page, QStringLiteral("muratura portante"));
        QVERIFY(search(page));
        QVERIFY(!page.GetRows().isEmpty());
        QSignalSpy cleared(&page, &CFindPage::RowsCleared);
        searchText(page, QStringLiteral("battiscopa"));
        QVERIFY(search(page));
        QCOMPARE(cleared.size(), 1);
        for (const CFindRow &row : page.GetRows())
            QVERIFY(row.columns.at(3).contains(QStringLiteral("Battiscopa")));
        QSignalSpy chosen(&page, &CFindPage::Chosen);
        QVERIFY(page.OnDblclkList(0));
        QVERIFY(!page.OnDblclkList(-1));
        QVERIFY(!page.OnDblclkList(int(page.GetRows().size())));
        QCOMPARE(chosen.size(), 1);
        const CFindRecord record = chosen.first().at(1).value<CFindRecord>();
        QCOMPARE(record.idArticolo, page.GetRows().at(0).record.idArticolo);
        const CQrzElemInfo::CQrzArtInfo art = record.ToArtInfo();
        QCOMPARE(art.bancaDati, quint8(1));
        QCOMPARE(art.idArticolo, record.idArticolo);
        QCOMPARE(art.prezzoTable, record.prezzoTable);
    }

    // The worker never waits on the interface thread: it ends while this
    // thread processes no event at all; its rows then arrive queued.
    void workerNeverWaitsOnTheInterfaceThread()
    {
        CFindPageArts page(m_banks->banks());
        searchText(page, QStringLiteral("intonaco"));
        QVERIFY(page.Start());
        QVERIFY(page.GetWorker()->wait(60000));
        QVERIFY(page.GetRows().isEmpty());
        QVERIFY(waitFor([&] { return page.GetState() == CFindPage::stateIdle; }));
        QVERIFY(page.GetRows().size() > 100);
    }

    // A failure of a worker is shown on the interface thread, and the run
    // does not wait for the answer.
    void failureShownOnTheInterfaceThread()
    {
        ThreadPrompt prompt(VPrompt::IDOK);
        CFindPageCaps page({CFindBank{1, m_banks->folder() + QStringLiteral("/none.db"), 0}});
        page.SetText(QStringLiteral("x"));
        QVERIFY(page.Start());
        QVERIFY(page.GetWorker()->wait(60000));
        QVERIFY(prompt.texts.isEmpty());
        QVERIFY(waitFor([&] { return page.GetState() == CFindPage::stateIdle; }));
        QCOMPARE(prompt.texts.size(), 1);
        QCOMPARE(prompt.threads, QList<QThread *>{QThread::currentThread()});
    }

    // Closing the dialog during its searches and opening a new one at once,
    // 100 times: every search stops, nothing waits, nothing is left over.
    void closeDuringSearchAndRestart()
    {
        VPromptScript prompt;
        for (int i = 0; i < 100; ++i) {
            auto all = std::make_unique<CFindAll>(m_banks->banks());
            auto *arts = static_cast<CFindPageArts *>(all->Select(0));
            searchText(*arts, i % 2 ? QStringLiteral("muratura") : QStringLiteral("e"));
            QVERIFY(arts->Start());
            auto *caps = static_cast<CFindPageCaps *>(all->Select(1));
            caps->SetText(QStringLiteral("dovranno"));
            QVERIFY(caps->Start());
            // Some rows arrive before the closing, now and then.
            if (i % 3 == 0)
                QTest::qWait(1);
            QSignalSpy closed(all.get(), &CFindAll::Closed);
            all->CloseFind();
            QCOMPARE(closed.size(), 1);
            QCOMPARE(all->GetPage(0), nullptr);
        }
        QVERIFY(allWorkersGone(int(VTestTimeLimit(60000))));
        QVERIFY(prompt.Texts().isEmpty());
    }

    // A page destroyed during its search lets its worker end on its own.
    void pageDestroyedDuringSearch()
    {
        QPointer<CFindThread> worker;
        {
            CFindPageArts page(m_banks->banks());
            searchText(page, QStringLiteral("e"));
            QVERIFY(page.Start());
            worker = page.GetWorker();
        }
        QVERIFY(waitFor([&] { return worker.isNull(); }));
    }

    // The program's end stops every worker and waits for them.
    void stopAllAtTheEnd()
    {
        CFindPageArts page(m_banks->banks());
        searchText(page, QStringLiteral("e"));
        QVERIFY(page.Start());
        QVERIFY(CFindThread::StopAll(60000));
        QVERIFY(page.GetWorker()->isFinished());
    }

    // The archive's rows alone, or among rows of another archive: so that
    // the pass over every row reads them as one run of ids or through the
    // archive's index.
    void treeOrderIsTheRecordsetOrder_data()
    {
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("noArchive");
        QTest::newRow("one run of ids") << 0 << false;
        QTest::newRow("a row of no archive in the run") << 0 << true;
        QTest::newRow("another archive's rows in the run") << 1 << false;
        QTest::newRow("a few rows among another archive's") << 3 << false;
    }
    // The walk reads an archive in the order of the module's tree recordset
    // (siblings by insertion order, then id; NULL or 0 as no parent); rows
    // whose parent is missing, themselves or in a loop are read once, last.
    void treeOrderIsTheRecordsetOrder()
    {
        QFETCH(int, others); // rows of another archive after each of its own
        QFETCH(bool, noArchive); // a row of no archive halfway
        const long archive = 9001;
        const long other = 9002;
        VdbDatabase db;
        db.Open(m_banks->file(2));
        QRandomGenerator rng(7);
        QList<long> ids;
        QVariant orphan;
        for (int i = 0; i < 400; ++i) {
            for (int o = 0; o < others; ++o)
                db.Execute(QStringLiteral("INSERT INTO [Elenco] ([IdArchivio],[InsOrder],[Numero]) VALUES (?,?,?)"), {other, o, i});
            if (noArchive && i == 200) {
                db.Execute(QStringLiteral("INSERT INTO [Elenco] ([InsOrder],[Numero]) VALUES (0,?)"), {i});
                orphan = db.GetLastInsertId();
            }
            QVariant parent;
            const int pick = int(rng.bounded(5));
            if (!ids.isEmpty() && pick > 1)
                parent = qlonglong(ids.at(int(rng.bounded(qsizetype(ids.size())))));
            else if (pick == 1)
                parent = 0;
            const QVariant order = rng.bounded(8) == 0 ? QVariant() : QVariant(int(rng.bounded(6)));
            db.Execute(QStringLiteral("INSERT INTO [Elenco] ([IdArchivio],[IdParent],[InsOrder],[Numero]) VALUES (?,?,?,?)"),
                       {archive, parent, order, i});
            ids << long(db.GetLastInsertId());
        }
        // The recordset's order, depth first.
        VElencoTable table(&db);
        table.SetArchiveDefault(archive);
        table.Open();
        QList<qint64> expected;
        QSet<qint64> parents;
        std::function<void(VdbBookmark)> walk = [&](VdbBookmark bm) {
            for (; bm; bm = table.GetNext(bm)) {
                expected << table.GetId(bm);
                if (table.GetFirstChild(bm))
                    parents.insert(table.GetId(bm));
                walk(table.GetFirstChild(bm));
            }
        };
        walk(table.VdbRecordset::GetFirst());
        QList<qint64> top;
        for (VdbBookmark bm = table.VdbRecordset::GetFirst(); bm; bm = table.GetNext(bm))
            top << table.GetId(bm);
        table.Close();

        // Read through the index alone, or partly and the rest in one pass;
        // only the rows kept are visited, in the same order, each knowing
        // whether it has children.
        bool checkChildren = true;
        const auto read = [&](bool topOnly, int streamRows, bool odd = false) {
            QList<qint64> got;
            CFindTreeWalk w(db, {QStringLiteral("Elenco")}, QStringLiteral("[Numero],[Id]"));
            w.SetStreamRows(streamRows);
            w.Walk(
                archive, topOnly, [&](const VdbQueryRow &row) { return !odd || row.Int(0) % 2 == 1; },
                [&](const QVariantList &row, bool hasChildren) {
                    got << row.at(1).toLongLong();
                    if (checkChildren && hasChildren != parents.contains(got.last()))
                        got << -1; // the list then differs from the one expected
                });
            return got;
        };
        QVERIFY(parents.size() > 100); // more than the walk looks up one by one
        for (const int stream : {100000, 37, 1, 0}) {
            QCOMPARE(read(false, stream), expected);
            QCOMPARE(read(true, stream), top);
        }
        QList<qint64> odd;
        for (const qint64 id : std::as_const(expected))
            if ((ids.indexOf(long(id)) % 2) == 1)
                odd << id;
        QCOMPARE(read(false, 37, true), odd);

        // A missing parent, a row that is its own parent and a loop of two.
        checkChildren = false;
        db.Execute(QStringLiteral("UPDATE [Elenco] SET [IdParent]=999999 WHERE [Id]=?"), {ids.at(10)});
        db.Execute(QStringLiteral("UPDATE [Elenco] SET [IdParent]=[Id] WHERE [Id]=?"), {ids.at(20)});
        db.Execute(QStringLiteral("UPDATE [Elenco] SET [IdParent]=? WHERE [Id]=?"), {ids.at(31), ids.at(30)});
        db.Execute(QStringLiteral("UPDATE [Elenco] SET [IdParent]=? WHERE [Id]=?"), {ids.at(30), ids.at(31)});
        const QList<qint64> all = read(false, 100000);
        QCOMPARE(QSet<qint64>(all.begin(), all.end()).size(), all.size());
        QCOMPARE(all.size(), ids.size());
        QCOMPARE(read(false, 5), all); // the same order when read in one pass
        const QList<qint64> roots = read(true, 100000);
        QVERIFY(roots.contains(ids.at(10)));
        QVERIFY(roots.contains(ids.at(20)));
        db.Execute(QStringLiteral("DELETE FROM [Elenco] WHERE [IdArchivio] IN (?,?) OR [Id]=?"), {archive, other, orphan});
    }
};

VTEST_CLASS(tst_CFindPage)
#include "tst_CFindPage.moc"
