// The archive copy over the demo job: every row of every kind arrives,
// references follow their rows, names of copies, the replace question, and
// a copy stopped or failed halfway leaves the target as it was.
#include "vtest.h"
#include "VTestEngine.h"

#include "DemoData.h"

#include "VArchiviCopy.h"
#include "VArchiviCopyMap.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviTable.h"
#include "VException.h"
#include "VProgress.h"
#include "VTestChild.h"
#include "VPromptScript.h"
#include "VdbArchiveDef.h"
#include "VdbDatabase.h"

#include <QFileInfo>
#include <QMap>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sqlite3.h>

#include <sys/resource.h>

namespace {

// A progress that answers Cancel from its n-th question on.
class StopAfter : public VProgress {
public:
    explicit StopAfter(int n) : m_left(n) {}
    void SetTitle(const QString &) override {}
    void SetText(const QString &) override {}
    void SetRange(qint64, qint64) override {}
    void SetPos(qint64 pos) override { m_pos = pos; }
    qint64 GetPos() const override { return m_pos; }
    bool CheckCancel() override { return m_left < 0 || --m_left < 0; }
    int m_left;
    qint64 m_pos = 0;
};

QString idList(const QList<long> &ids)
{
    QStringList parts;
    for (long id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// Rows per table of the archives given, over every kind's tables (and the
// standard categories' pertinence): "table" -> count.
QMap<QString, long> rowsOf(VdbDatabase &db, const QList<long> &ids)
{
    QMap<QString, long> counts;
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate) {
        const VdbArchiveDef *def = kind->GetDatabaseSchema();
        if (!def)
            continue;
        for (const VdbTableDef &t : def->m_aTables) {
            for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
                if (!f->refTable || !f->refCascade || QString::fromUtf8(f->refTable) != QLatin1String("Dedezov"))
                    continue;
                long n = 0;
                db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(QString::fromUtf8(t.name)),
                          QStringLiteral("[%1] IN (%2)").arg(QString::fromUtf8(f->name), idList(ids)));
                counts[QString::fromUtf8(t.name)] = n;
                break;
            }
        }
    }
    long n = 0;
    db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandardPertinenti]"), QStringLiteral("[IdArchivio] IN (%1)").arg(idList(ids)));
    counts[QStringLiteral("CategorieStandardPertinenti")] = n;
    return counts;
}

// Every row of every table a database holds: what "unchanged" compares.
QMap<QString, long> everyRow(VdbDatabase &db)
{
    QMap<QString, long> counts;
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        if (const VdbArchiveDef *def = kind->GetDatabaseSchema())
            for (const VdbTableDef &t : def->m_aTables) {
                long n = 0;
                db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(QString::fromUtf8(t.name)));
                counts[QString::fromUtf8(t.name)] = n;
            }
    for (const char *t : {"Dedezov", "ArchiviComponent", "CategorieStandardPertinenti", "LavoroDati"}) {
        if (!db.TableExists(QString::fromUtf8(t)))
            continue;
        long n = 0;
        db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(QString::fromUtf8(t)));
        counts[QString::fromUtf8(t)] = n;
    }
    return counts;
}

QList<long> subtree(VArchiviTable &table, long id)
{
    QList<long> ids{id};
    for (qsizetype i = 0; i < ids.size(); ++i)
        for (auto *c = table.Get(ids[i])->GetFirstChildren(); c; c = c->GetNext())
            ids << c->GetId();
    return ids;
}

// Every row of every table of a file in row order, each value with its
// type (the engine's quote()), the sequences of the counters and the
// engine's own check of the indexes against the rows: "table" -> rows.
QMap<QString, QStringList> dumpOf(VdbDatabase &db)
{
    QMap<QString, QStringList> rows;
    QStringList tables;
    QSqlQuery names = db.Query(QStringLiteral("SELECT [name] FROM [sqlite_master] WHERE [type]='table' ORDER BY [name]"));
    while (names.next())
        tables << names.value(0).toString();
    for (const QString &t : tables) {
        QStringList values;
        for (const QString &c : db.TableColumns(t))
            values << QStringLiteral("quote([%1])").arg(c);
        QSqlQuery q = db.Query(QStringLiteral("SELECT rowid, %1 FROM [%2] ORDER BY rowid").arg(values.join(QLatin1Char(',')), t));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i <= int(values.size()); ++i)
                row << q.value(i).toString();
            rows[t] << row.join(QLatin1Char('|'));
        }
    }
    QSqlQuery check = db.Query(QStringLiteral("PRAGMA integrity_check"));
    while (check.next())
        rows[QStringLiteral("integrity")] << check.value(0).toString();
    return rows;
}

// Counts the statements whose text holds `part` that a connection runs
// while it lives.
class StatementCount {
public:
    StatementCount(VdbDatabase &db, const QByteArray &part) : m_part(part)
    {
        m_handle = *static_cast<sqlite3 *const *>(db.Connection().driver()->handle().data());
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementCount::trace, this);
    }
    ~StatementCount() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    int count = 0;

private:
    static int trace(unsigned, void *context, void *, void *sql)
    {
        auto *self = static_cast<StatementCount *>(context);
        if (QByteArray(static_cast<const char *>(sql)).contains(self->m_part))
            ++self->count;
        return 0;
    }
    sqlite3 *m_handle = nullptr;
    QByteArray m_part;
};

} // namespace

class TestArchiviCopy : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
    VdbDatabase m_job;
    int m_targets = 0;

    // A new, empty database with the catalogue and every kind's tables.
    void newTarget(VdbDatabase &db)
    {
        db.Create(VTestEngine::NewDatabase(m_dir, QStringLiteral("copia%1.db").arg(++m_targets)));
        QVERIFY(VArchiviDatabaseCheck(&db));
    }
    long jobFolder()
    {
        long id = 0;
        m_job.Lookup(id, QStringLiteral("[IdParent]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(m_demo->IdElenco(0))});
        return id;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        m_job.Open(DemoData::JobFile(m_dir.path()));
        // A measurement archive that uses the job's price list: one row
        // priced from it, and the list attached.
        const long misure = m_demo->IdMisureLavoro();
        m_job.Execute(QStringLiteral("INSERT INTO [MisureElenchi] ([IdArchivio],[IdElenco]) VALUES (?,?)"), {qlonglong(misure), qlonglong(m_demo->IdElenco(0))});
        m_job.Execute(QStringLiteral("INSERT INTO [Misure] ([IdComputo],[InsOrder],[IdArchivio],[IdArticolo],[Codice],[Quantita]) VALUES (?,1,?,?,'A.1',2)"),
                      {qlonglong(misure), qlonglong(m_demo->IdElenco(0)), qlonglong(m_demo->Articoli(0).first())});
    }
    void cleanupTestCase() { m_job.Close(); }

    // The job with its five archives into another database: every row of
    // every table arrives, the references inside follow their rows.
    void jobIntoOtherDatabase()
    {
        VdbDatabase target;
        newTarget(target);
        VArchiviTable from(&m_job), to(&target);
        from.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        to.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        const long job = jobFolder();
        const QList<long> sourceIds = subtree(from, job);
        VPromptScript prompt;
        VArchiviCopyMap map(1, &from, &to);
        int answer = 0;
        const long copy = VArchiviCopy(&from, job, &to, 0, &map, 1, &answer);
        QVERIFY(copy != 0);
        QCOMPARE(answer, 6);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QList<long> copies;
        for (long id : sourceIds)
            copies << map.Get(QStringLiteral("Dedezov"), id);
        QVERIFY(!copies.contains(0));
        QCOMPARE(subtree(to, copy).size(), sourceIds.size());

        QMap<QString, long> before = rowsOf(m_job, sourceIds);
        QMap<QString, long> after = rowsOf(target, copies);
        // Between databases the categories arrive as a tree: the ancestors
        // of a pertinent category become pertinent too.
        QVERIFY(after.take(QStringLiteral("CategorieStandardPertinenti")) >= before.value(QStringLiteral("CategorieStandardPertinenti")));
        const long pertinent = before.take(QStringLiteral("CategorieStandardPertinenti"));
        QCOMPARE(after, before);
        QVERIFY(before.value(QStringLiteral("ElencoPrezzi")) > 0);
        QVERIFY(pertinent > 0);

        // The measurement row names the copied price list and its article.
        const long newElenco = map.Get(QStringLiteral("Dedezov"), m_demo->IdElenco(0));
        QSqlQuery q = target.Query(QStringLiteral("SELECT [IdArchivio],[IdArticolo] FROM [Misure] WHERE [IdComputo]=?"),
                                   {qlonglong(map.Get(QStringLiteral("Dedezov"), m_demo->IdMisureLavoro()))});
        QVERIFY(q.next());
        QCOMPARE(long(q.value(0).toLongLong()), newElenco);
        QCOMPARE(long(q.value(1).toLongLong()), map.Get(QStringLiteral("Elenco"), m_demo->Articoli(0).first()));
        long articleArchive = 0;
        target.Lookup(articleArchive, QStringLiteral("[IdArchivio]"), QStringLiteral("[Elenco]"), QStringLiteral("[Id]=?"), {q.value(1)});
        QCOMPARE(articleArchive, newElenco);
        // Prices hang on the copied articles, tree parents on copied rows.
        long stray = -1;
        target.Lookup(stray, QStringLiteral("COUNT(*)"), QStringLiteral("[ElencoPrezzi] p"),
                      QStringLiteral("p.[IdArchivio]=? AND NOT EXISTS (SELECT 1 FROM [Elenco] e WHERE e.[Id]=p.[IdArticolo] AND e.[IdArchivio]=p.[IdArchivio])"),
                      {qlonglong(newElenco)});
        QCOMPARE(stray, 0L);
        target.Lookup(stray, QStringLiteral("COUNT(*)"), QStringLiteral("[Elenco] c"),
                      QStringLiteral("c.[IdArchivio]=? AND c.[IdParent]<>0 AND NOT EXISTS (SELECT 1 FROM [Elenco] e WHERE e.[Id]=c.[IdParent] AND e.[IdArchivio]=c.[IdArchivio])"),
                      {qlonglong(newElenco)});
        QCOMPARE(stray, 0L);
        // The second copy of a map's row is the first.
        QCOMPARE(VArchiviCopy(&from, job, &to, 0, &map, 1, &answer), copy);
    }

    // From another database the price list a measurement archive uses comes
    // first, into the target folder.
    void linkedPriceListFirst()
    {
        VdbDatabase target;
        newTarget(target);
        VArchiviTable from(&m_job), to(&target);
        from.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        to.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        VPromptScript prompt;
        VArchiviCopyMap map(1, &from, &to);
        const long copy = VArchiviCopy(&from, m_demo->IdMisureLavoro(), &to, 0, &map);
        QVERIFY(copy != 0);
        const long elenco = map.Get(QStringLiteral("Dedezov"), m_demo->IdElenco(0));
        QVERIFY(elenco != 0);
        QVERIFY(elenco < copy);
        QCOMPARE(to.Get(elenco)->m_strName, QStringLiteral("Elenco prezzi del lavoro"));
        QCOMPARE(to.Get(elenco)->GetParent(), nullptr);
    }

    // Copies into the source's own folder take numbered names; names of
    // other types do not count.
    void namesInOwnFolder()
    {
        VArchiviTable table(&m_job);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        const long folder = jobFolder();
        const long source = m_demo->IdElenco(0);
        VPromptScript prompt;
        QStringList names;
        QList<long> copies;
        for (int i = 0; i < 3; ++i) {
            copies << VArchiviCopy(&table, source, &table, folder, nullptr, 1);
            QVERIFY(copies.last() != 0);
            names << table.Get(copies.last())->m_strName;
        }
        QCOMPARE(prompt.Texts(), QStringList());
        QCOMPARE(names, (QStringList{QStringLiteral("Copia di Elenco prezzi del lavoro"), QStringLiteral("Copia (1) di Elenco prezzi del lavoro"),
                                     QStringLiteral("Copia (2) di Elenco prezzi del lavoro")}));
        // The copy's rows are its own: the same counts, no row shared.
        QCOMPARE(rowsOf(m_job, {copies.first()}), rowsOf(m_job, {source}));
        long shared = -1;
        m_job.Lookup(shared, QStringLiteral("COUNT(*)"), QStringLiteral("[ElencoPrezzi] p"),
                     QStringLiteral("p.[IdArchivio]=? AND NOT EXISTS (SELECT 1 FROM [Elenco] e WHERE e.[Id]=p.[IdArticolo] AND e.[IdArchivio]=?)"),
                     {qlonglong(copies.first()), qlonglong(copies.first())});
        QCOMPARE(shared, 0L);
        for (long id : copies)
            table.Delete(id, 0);
    }

    // Between two files the rows move a run at a time inside the target's
    // connection; from a source holding changes not yet committed (which
    // that connection would not see) they go one by one. Both roads give
    // the same files: ids, values, sequences and indexes. The target is
    // not empty, and its counters remember rows deleted since.
    void bothRoadsGiveTheSameFile()
    {
        if (VTestEngine::IsServer())
            QSKIP("rows move in runs between files only");
        VdbDatabase runs, single;
        newTarget(runs);
        newTarget(single);
        QCOMPARE(dumpOf(runs), dumpOf(single));
        auto copy = [&](VdbDatabase &target) {
            VArchiviTable from(&m_job), to(&target);
            from.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
            to.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
            VPromptScript prompt;
            const long first = VArchiviCopy(&from, m_demo->IdElenco(0), &to, 0, nullptr, 1);
            QVERIFY(first != 0);
            to.Delete(first, 0);
            QVERIFY(VArchiviCopy(&from, jobFolder(), &to, 0, nullptr, 1) != 0);
            QVERIFY(VArchiviCopy(&from, m_demo->IdElenco(0), &to, 0, nullptr, 1) != 0);
            QCOMPARE(prompt.Texts(), QStringList());
        };
        {
            StatementCount inRuns(runs, "vdb_copy_map");
            copy(runs);
            QVERIFY(inRuns.count > 0);
        }
        {
            StatementCount inRuns(single, "vdb_copy_map");
            m_job.BeginTrans();
            copy(single);
            m_job.RollbackTrans();
            QCOMPARE(inRuns.count, 0);
        }
        const QMap<QString, QStringList> expected = dumpOf(single);
        const QMap<QString, QStringList> actual = dumpOf(runs);
        QVERIFY(expected.value(QStringLiteral("ElencoPrezzi")).size() > 0);
        QCOMPARE(actual.value(QStringLiteral("integrity")), QStringList{QStringLiteral("ok")});
        QCOMPARE(actual.keys(), expected.keys());
        for (auto t = expected.cbegin(); t != expected.cend(); ++t)
            QVERIFY2(actual.value(t.key()) == t.value(), qPrintable(t.key()));
    }

    void replaceQuestion_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("copied");
        QTest::newRow("yes") << 6 << true;
        QTest::newRow("no") << 7 << false;
        QTest::newRow("cancel") << 2 << false;
    }
    // Into another folder that holds an archive of that name and type.
    void replaceQuestion()
    {
        QFETCH(int, reply);
        QFETCH(bool, copied);
        VArchiviTable table(&m_job);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        const long other = table.Get(jobFolder())->GetParent()->GetId();
        VPromptScript prompt;
        const long first = VArchiviCopy(&table, m_demo->IdElenco(0), &table, other, nullptr, 1);
        QVERIFY(first != 0);
        QCOMPARE(prompt.Texts().size(), 0);
        const QMap<QString, long> before = everyRow(m_job);
        prompt.Answer(reply);
        int answer = 0;
        const long second = VArchiviCopy(&table, m_demo->IdElenco(0), &table, other, nullptr, 1, &answer);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().contains(QStringLiteral("Elenco prezzi del lavoro")));
        QCOMPARE(answer, copied ? 6 : reply);
        QCOMPARE(second != 0, copied);
        QCOMPARE(everyRow(m_job), before); // replaced: as many rows as before
        if (copied) {
            QVERIFY(!table.Get(first));
            QCOMPARE(table.Get(second)->m_strName, QStringLiteral("Elenco prezzi del lavoro"));
        }
        table.Delete(copied ? second : first, 0);
    }

    void cancelLeavesTargetUnchanged_data()
    {
        QTest::addColumn<int>("questions");
        QTest::newRow("before the rows") << 0;
        QTest::newRow("among the rows") << 3;
        QTest::newRow("late") << 12;
    }
    // Stopped at any point: the target's tables and catalogue are as
    // before (the replaced archive too), and the user is told.
    void cancelLeavesTargetUnchanged()
    {
        QFETCH(int, questions);
        VdbDatabase target;
        newTarget(target);
        VArchiviTable from(&m_job), to(&target);
        from.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        to.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        VPromptScript prompt;
        QVERIFY(VArchiviCopy(&from, m_demo->IdElenco(0), &to, 0) != 0);
        const QMap<QString, long> before = everyRow(target);
        const int catalogue = to.GetCount();
        StopAfter stop(questions);
        prompt.Answer(6); // replace the first copy
        int answer = 0;
        QCOMPARE(VArchiviCopy(&from, jobFolder(), &to, 0, nullptr, 1, &answer, &stop), 0L);
        prompt.Answer(6); // and again (the question defaults to No)
        QCOMPARE(VArchiviCopy(&from, m_demo->IdElenco(0), &to, 0, nullptr, 1, &answer, &stop), 0L);
        QCOMPARE(everyRow(target), before);
        QCOMPARE(to.GetCount(), catalogue);
        QVERIFY(prompt.Texts().last().contains(QStringLiteral("non è stata modificata")));
        VArchiviTable reread(&target);
        reread.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        QCOMPARE(reread.GetCount(), catalogue);
    }

    // On a disk that takes no more the copy fails, the target stays as it
    // was and the one message says why: the write's own error, not only
    // that the copy failed. A child process with a file-size limit stands
    // for the full disk, so that the test runs without root.
    void fullDiskSaysWhy()
    {
        if (VTestEngine::IsServer())
            QSKIP("a file-size limit stops only the file engine");
        VdbDatabase target;
        newTarget(target);
        const QString targetFile = target.GetFilePath();
        const QMap<QString, long> before = everyRow(target);
        target.Close();
        const QString jobFile = DemoData::JobFile(m_dir.path());
        const long elenco = m_demo->IdElenco(0);
        const VTestChild child = VTestChild::Run([&](int out) {
            int copied = 2;
            QString said;
            try {
                // Connections of its own: an open one does not cross a fork.
                VdbDatabase source, full;
                source.Open(jobFile);
                full.Open(targetFile);
                VArchiviTable from(&source), to(&full);
                from.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
                to.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit r {};
                ::getrlimit(RLIMIT_FSIZE, &r);
                // Less than the copy writes, wherever it writes it first.
                r.rlim_cur = 16 * 1024;
                ::setrlimit(RLIMIT_FSIZE, &r);
                VPromptScript prompt;
                copied = VArchiviCopy(&from, elenco, &to, 0) != 0;
                said = prompt.Texts().join(QStringLiteral("\n---\n"));
            } catch (const VException &e) {
                said = QStringLiteral("escaped: ") + e.message();
            }
            VTestChild::Say(out, said.toUtf8());
            return copied;
        });
        const int status = child.status;
        const QString texts = QString::fromUtf8(child.said);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QStringLiteral("status %1: ").arg(status) + texts));
        // One message: that the copy failed, and the write's reason.
        QVERIFY2(!texts.contains(QStringLiteral("---")), qPrintable(texts));
        QVERIFY2(texts.contains(QStringLiteral("Copia non riuscita")), qPrintable(texts));
        QVERIFY2(texts.contains(QStringLiteral("File too large")), qPrintable(texts));
        target.Open(targetFile);
        QCOMPARE(everyRow(target), before);
    }
};

VTEST_ENGINE_CLASS(TestArchiviCopy)

#include "tst_ArchiviCopy.moc"
