/*
 * Exercises the database classes against a real engine, either a database file or a server, with
 * the same tests: opening, statements, list and row queries, SQL dialect, transactions, error
 * texts, recordsets and column types. A typical test opens a database, makes the table [T],
 * changes it through one class and reads it back through another, so an error in either shows.
 * Where the engines differ by nature, the test branches on the engine or skips. Tests that need a
 * second connection, or that open the database again, create it at a path in a temporary
 * directory.
 */
#include "vtest.h"
#include "VdbTestUtil.h"

#include "VdbCommand.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbIdListQuery.h"
#include "VdbRecordsetBase.h"
#include "VdbRowQuery.h"
#include "VdbSQL.h"
#include "VdbTransaction.h"

#include "VTestServer.h"
#include "VPromptScript.h"
#include "VTestEngine.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <sqlite3.h>

// The slots share no members: each opens databases of its own, so they can run alone or in any
// order. A slot whose name ends in _data only fills the table of rows for the slot it is named
// after, which then runs once per row.
class tst_VdbDatabase : public QObject {
    Q_OBJECT

    static void makeTable(VdbDatabase &db) { vdbtest::makeTable(db); }
    // Names beyond ASCII: their bytes differ from their characters.
    static QString nameOf(qint64 id) { return QStringLiteral("n\u00b0 %1 \u20ac").arg(id); }

private slots:
    // Walks one database through its states: missing, created, closed, opened read-only, and
    // opened a second time by another spelling of its name.
    void openCreateAndFlags()
    {
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        VdbDatabase db;
        // Opening does not create: a missing database is an error, and the object stays closed and
        // can still be used for Create.
        QVERIFY_THROWS_EXCEPTION(VdbException, db.Open(path));
        QVERIFY(!db.IsOpen());
        db.Create(path);
        // The cast gives both sides of the comparison the type int, which QCOMPARE needs to
        // compile.
        QCOMPARE(db.GetFlags() & VdbDatabase::flagOpen, int(VdbDatabase::flagOpen));
        QVERIFY(!db.IsReadOnly());
        // Create refuses a database that exists already instead of emptying it; a fresh object is
        // used because db itself is open.
        QVERIFY_THROWS_EXCEPTION(VdbException, VdbDatabase().Create(path));
        db.Close();
        QCOMPARE(db.GetFlags() & VdbDatabase::flagOpen, 0);

        VdbDatabase ro;
        ro.Open(path, VdbDatabase::flagReadOnly);
        QVERIFY(ro.IsReadOnly());
        QVERIFY(!ro.CanChangeSchema());
        // A read-only connection must fail on a change of the schema with an exception, in line
        // with what CanChangeSchema has just answered.
        QVERIFY_THROWS_EXCEPTION(VdbException, ro.Execute(QStringLiteral("CREATE TABLE X (A INTEGER)")));

        VdbDatabase other;
        if (VTestEngine::IsServer()) {
            // The same database by another spelling of the connection.
            VdbConnectionString cs(path);
            // On a server the path is itself a connection text; the key and the provider's name
            // are written in lower case here to show that case does not matter in either.
            cs.SetValue(QStringLiteral("provider"), QStringLiteral("postgresql"));
            other.Open(cs.GetText());
            QVERIFY(other.IsServer());
            QVERIFY(other.GetFilePath().isEmpty());
            QCOMPARE(other.GetUser(), VTestServer::Instance().SuperUser());
        } else {
            other.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(path));
            // For a file the text to show is just its path in the platform's own notation, without
            // the provider and the keys.
            QCOMPARE(VdbConnectionString(other).GetShowText(), QDir::toNativeSeparators(path));
        }
        // Sameness is about the database and not the way it was opened: ro is read-only and other
        // is not, and they still match.
        QVERIFY(other.IsSame(ro));
        QVERIFY(!other.IsSame(VdbDatabase()));
    }

    // Lists shorter than, equal to and longer than a chunk, with repeated
    // ids and ids of no row: every row once per chunk that names it, and the
    // values after the list bound after each chunk's ids.
    void idListQueryRunsInChunks_data()
    {
        // The list is twice as long as count, since each id comes with its negative. So 21 gives
        // 42 ids, six chunks of seven, while 5 gives 10 ids, one full chunk and a rest of three.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("chunk");
        QTest::newRow("one id") << 1 << 7;
        QTest::newRow("short chunk") << 5 << 7;
        QTest::newRow("exact chunks") << 21 << 7;
        QTest::newRow("long list") << 1000 << 100;
        QTest::newRow("beyond the engine's bound values") << 40000 << VdbIdListQuery::kDefaultChunk;
    }
    void idListQueryRunsInChunks()
    {
        QFETCH(int, count);
        QFETCH(int, chunk);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        // One transaction around the inserts spares a commit per row, which would make the run
        // with 40000 rows very slow.
        db.BeginTrans();
        for (int i = 1; i <= count; ++i)
            db.Execute(QStringLiteral("INSERT INTO [T] ([Id],[Name],[N]) VALUES (?,?,?)"), {i, nameOf(i), i % 2});
        db.CommitTrans();
        QList<long> ids;
        for (int i = 1; i <= count; ++i)
            ids << i << -i; // -i names no row
        // The %1 is where the list goes, and the ? after it is bound after the ids. ORDER BY sorts
        // within one chunk only; the whole result is in order because the ids that name rows are
        // themselves in rising order in the list.
        VdbIdListQuery q(db, QStringLiteral("SELECT [Id],[Name] FROM [T] WHERE [Id] IN (%1) AND [N]=? ORDER BY [Id]"), chunk);
        QCOMPARE(q.Chunk(), qsizetype(chunk));
        QList<long> odd;
        QStringList wrongTexts;
        // The value 1 is for [N]=?, and N is the id modulo 2, so only rows with odd ids arrive.
        q.Run(ids, {1}, [&odd, &wrongTexts](const VdbIdListQuery::Row &row) {
            odd << long(row.Int(0));
            // Every reader of a text gives the same characters on either
            // engine, and a text's bytes stay valid while the row's other
            // columns are read. (The file engine turns a value it is asked
            // for as characters into them in place: so the bytes first.)
            const qint64 id = row.Int(0);
            const QByteArray name = nameOf(id).toUtf8();
            // This view is taken first and compared only after column 0 has been read as bytes
            // too, so it shows that reading another column leaves it valid. In the condition
            // below, the || keeps the order: Blob is read before Text, which may turn the value
            // into characters in place.
            const QByteArrayView bytes = row.Utf8(1);
            const QByteArrayView number = row.Utf8(0);
            if (bytes != name || number != QByteArray::number(id) || row.Blob(1) != name
                || row.Text(1) != nameOf(id))
                wrongTexts << QString::number(id);
        });
        // The wrong rows are gathered and compared here because a QCOMPARE inside the handler
        // would only return from the handler and let the test run on.
        QCOMPARE(wrongTexts, QStringList());
        QList<long> expected;
        for (int i = 1; i <= count; i += 2)
            expected << i;
        QCOMPARE(odd, expected);
        QList<long> none;
        // An empty list is no error and gives no rows, so the handler is not called.
        q.Run({}, {1}, [&none](const VdbIdListQuery::Row &row) { none << long(row.Int(0)); });
        QVERIFY(none.isEmpty());
        // The query is built outside the check and run inside it: the constructor has to accept
        // the missing column, and Run is where the failure comes out.
        VdbIdListQuery bad(db, QStringLiteral("SELECT [Missing] FROM [T] WHERE [Id] IN (%1)"), chunk);
        QVERIFY_THROWS_EXCEPTION(VdbException, bad.Run(ids, {}, [](const VdbIdListQuery::Row &) {}));
        // A row handler that throws leaves the statement ready for the next run.
        QVERIFY_THROWS_EXCEPTION(VdbException, q.Run(ids, {1}, [](const VdbIdListQuery::Row &) {
            throw VdbException(QStringLiteral("stop"));
        }));
        // The list still holds the rows of the first run and would otherwise be compared with two
        // runs' worth.
        odd.clear();
        q.Run(ids, {1}, [&odd](const VdbIdListQuery::Row &row) { odd << long(row.Int(0)); });
        QCOMPARE(odd, expected);
    }

    // Sorted ids that fill most of their range are read by one step over
    // it: the same rows as the list gives, each once, where the key has
    // gaps, rows share a key, and values lie between the ids that no id
    // equals (a real, a text, null); the values after the list still
    // filter. Lists unsorted or sparse, and short ones, go by chunks.
    void rangeReadsTheRowsOfTheList_data()
    {
        // Each row gives a list of ids and whether it is expected to be read by range. The first
        // list has 1000 ids between 1 and 1500, two of every three; the sparse one takes every
        // seventh number, 215 ids over the same stretch.
        QTest::addColumn<QList<long>>("ids");
        QTest::addColumn<bool>("byRange");
        QList<long> dense;
        for (long i = 1; i <= 1500; ++i) {
            if (i % 3)
                dense << i;
        }
        // Doubling every id keeps the list sorted, so it still qualifies for a range, but a row
        // must not come twice because its id does.
        QList<long> repeated;
        for (long i : std::as_const(dense))
            repeated << i << i;
        // The same dense ids in falling order: density alone is not enough for a range.
        QList<long> unsorted(dense.crbegin(), dense.crend());
        QList<long> sparse;
        for (long i = 1; i <= 1500; i += 7)
            sparse << i;
        // 200 ids spread from -400 to 993, then 401 ids from 1000 on. Taken as a whole the list
        // fills less than a third of its range, yet its dense part is expected to be read by
        // range, so the choice cannot rest on the list's overall density.
        QList<long> sparseThenDense;
        for (long i = -400; i < 1000; i += 7)
            sparseThenDense << i;
        for (long i = 1000; i <= 1600; ++i) {
            if (i % 3)
                sparseThenDense << i;
        }
        // The odd numbers from -299 to 299: the range has to run across zero.
        QList<long> signs;
        for (long i = -300; i <= 300; ++i) {
            if (i % 2)
                signs << i;
        }
        QTest::newRow("two ids of three") << dense << true;
        QTest::newRow("each id twice") << repeated << true;
        QTest::newRow("both signs") << signs << true;
        QTest::newRow("sparse, then dense") << sparseThenDense << true;
        QTest::newRow("unsorted") << unsorted << false;
        QTest::newRow("sparse") << sparse << false;
        // Five ids between 2 and 8 are dense and sorted, but too few for a range to be used.
        QTest::newRow("short") << QList<long>{2, 4, 5, 7, 8} << false;
    }
    void rangeReadsTheRowsOfTheList()
    {
        QFETCH(QList<long>, ids);
        QFETCH(bool, byRange);
        // A server keeps the list: its statement is prepared there once.
        if (VTestEngine::IsServer())
            QSKIP("ranges are read on the file engine only");
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        // The key tested is [K], not the primary key, because it must be able to repeat, be
        // missing and hold values that are no integers. SQLite lets an INTEGER column keep a real
        // or a text it cannot turn into an integer without loss; only the primary key is strict.
        db.Execute(QStringLiteral("CREATE TABLE [U] ([Id] INTEGER PRIMARY KEY, [K] INTEGER, [N] INTEGER)"));
        db.Execute(QStringLiteral("CREATE INDEX [U_K] ON [U] ([K])"));
        db.BeginTrans();
        const QString insert = QStringLiteral("INSERT INTO [U] ([K],[N]) VALUES (?,?)");
        // The keys cover the whole span of the lists, -400 to 1600, without the multiples of five.
        // Key 143 shows the other two cases together: as a multiple of 13 its first row has N 0
        // and is filtered out, and as a multiple of 11 it has a second row with N 1, which must be
        // found.
        for (int k = -400; k <= 1600; ++k) {
            if (k % 5 == 0)
                continue; // a gap
            db.Execute(insert, {k, k % 13 ? 1 : 0});
            if (k % 11 == 0)
                db.Execute(insert, {k, 1}); // a key of two rows
        }
        // 2.5 and 100.5 lie inside a BETWEEN over the ids although no id equals them, so a range
        // has to drop them itself. A text sorts after all numbers in SQLite and null compares with
        // nothing; neither may come through.
        for (const QVariant &between : {QVariant(2.5), QVariant(QStringLiteral("x")), QVariant(), QVariant(100.5)})
            db.Execute(insert, {between, 1});
        db.CommitTrans();
        const QString sql = QStringLiteral("SELECT [K],[Id] FROM [U] WHERE [K] IN (%1) AND [N]=?");
        // Runs a query over the ids of this row and sorts what it gives by key and row id, because
        // the statement has no ORDER BY and the two ways of reading may deliver in different
        // orders.
        const auto rows = [&](VdbIdListQuery &q) {
            QList<QPair<qint64, qint64>> out;
            q.Run(ids, {1}, [&out](const VdbIdListQuery::Row &row) { out.append({row.Int(0), row.Int(1)}); });
            std::sort(out.begin(), out.end());
            return out;
        };
        // Without a range column the query goes by chunks; its rows are the reference for the
        // other query.
        VdbIdListQuery list(db, sql);
        auto expected = rows(list);
        // The list gives a row once per chunk that names it.
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        QVERIFY(!expected.isEmpty());

        VdbIdListQuery ranged(db, sql);
        // Column 0 of the result is [K], the column that the list is tested against; naming it is
        // what allows reading by range.
        ranged.SetRangeColumn(0);
        int ranges = 0;
        // Qt's driver hands out its SQLite connection as a variant holding an sqlite3 pointer, so
        // data() is the address of that pointer and is read through once. The handle belongs to
        // the driver and must not be closed here.
        sqlite3 *handle = *static_cast<sqlite3 *const *>(db.Connection().driver()->handle().data());
        // SQLite calls this function as each statement starts to run, with the statement's text as
        // the last argument. The statement given to the query has no BETWEEN, so one that contains
        // it was made for a range.
        sqlite3_trace_v2(
                handle, SQLITE_TRACE_STMT,
                [](unsigned, void *count, void *, void *text) {
                    if (QByteArray(static_cast<const char *>(text)).contains("BETWEEN"))
                        ++*static_cast<int *>(count);
                    return 0;
                },
                &ranges);
        // Only the reference was freed of repeated rows. The ranged result is compared as it
        // comes, so a row that a range delivers twice makes the test fail.
        QCOMPARE(rows(ranged), expected);
        // The trace comes off before the later runs: it holds the address of ranges, a local that
        // goes away before the connection does.
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        // Equal rows alone would not tell how they were read; the count shows that ranges were
        // used for the lists meant for them and for no others.
        QCOMPARE(ranges > 0, byRange);
        // A row handler that throws inside a range leaves the query ready.
        QVERIFY_THROWS_EXCEPTION(VdbException, ranged.Run(ids, {1}, [](const VdbIdListQuery::Row &) {
            throw VdbException(QStringLiteral("stop"));
        }));
        QCOMPARE(rows(ranged), expected);
    }

    // The row-by-row reader gives what the general query gives, on either
    // engine, runs again with other values, and stays at its end.
    void rowQueryReadsAsTheQuery()
    {
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        db.BeginTrans();
        // Ids 3 and 6 get no N, and id 3 no name either, so the comparison meets null in a text
        // column, in a number column and in both at once.
        for (int i = 1; i <= 6; ++i)
            db.Execute(QStringLiteral("INSERT INTO [T] ([Id],[Name],[N]) VALUES (?,?,?)"),
                       {i, i == 3 ? QVariant() : QVariant(nameOf(i)), i % 3 == 0 ? QVariant() : QVariant(i * 10)});
        db.CommitTrans();
        const QString sql = QStringLiteral("SELECT [Id],[Name],[N] FROM [T] WHERE [Id]>? ORDER BY [Id]");
        VdbRowQuery rows(db, sql);
        // One reader is run three times with different values: from 0 it gives six rows, from 4
        // the rows 5 and 6, from 6 none at all.
        for (const int from : {0, 4, 6}) {
            // The general query is still open while the reader runs on the same connection, so the
            // two must not disturb each other.
            QSqlQuery query = db.Query(sql, {from});
            rows.Exec({from});
            QCOMPARE(rows.ColumnCount(), 3);
            QStringList got, expected;
            while (rows.Next()) {
                const VdbQueryRow &row = rows.Row();
                // The bytes first: the file engine turns a value asked for
                // as characters into them in place.
                const QByteArray bytes = row.Bytes(1).toByteArray();
                // Six parts per row, so that each way of reading a column is compared: Int, Text,
                // Bytes, Int again, and Value for both columns. Row 3 becomes
                // "3|null||null||null", since its bytes and its value as a text are empty while
                // the null tests say null.
                got << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(row.Int(0))
                           .arg(row.IsNull(1) ? QStringLiteral("null") : row.Text(1), QString::fromUtf8(bytes))
                           .arg(row.IsNull(2) ? QStringLiteral("null") : QString::number(row.Int(2)))
                           .arg(row.Value(1).toString(), row.Value(2).isNull() ? QStringLiteral("null") : row.Value(2).toString());
            }
            while (query.next()) {
                const QString name = query.value(1).toString();
                const QString n = query.isNull(2) ? QStringLiteral("null") : query.value(2).toString();
                expected << QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(query.value(0).toLongLong())
                                .arg(query.isNull(1) ? QStringLiteral("null") : name, name, n, name, n);
            }
            QCOMPARE(got, expected);
            // SQLite starts a finished statement over when it is stepped again, so the reader has
            // to remember that it reached its end.
            QVERIFY(!rows.Next()); // no second round of the same rows
        }
        // A bad statement fails where the engine finds it: prepared on the
        // file, run on a server.
        const auto badRun = [&db] {
            VdbRowQuery bad(db, QStringLiteral("SELECT [Id] FROM [T] WHERE [Missing]=?"));
            bad.Exec({1});
            bad.Next();
        };
        QVERIFY_THROWS_EXCEPTION(VdbException, badRun());
    }

    // Sends one awkward text through every road a value can take: bound in an insert, in a
    // condition, as a new value, as the name and value of a property, as a command's parameter,
    // and pasted into the statement after quoting.
    void hostileTextRoundTrips()
    {
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        const QString h = vdbtest::hostile();
        db.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)"), {h, 1});
        QString name;
        QVERIFY(db.Lookup(name, QStringLiteral("[Name]"), QStringLiteral("[T]"), QStringLiteral("[Name]=?"), {h}));
        QCOMPARE(name, h);
        // The new value comes first in the call and the condition's values last; the result is the
        // number of rows changed. Doubling the text gives a new value that is just as awkward and
        // can be told from the old one.
        QCOMPARE(db.Update(h + h, QStringLiteral("[Name]"), QStringLiteral("[T]"), QStringLiteral("[Name]=?"), {h}), 1);
        QVERIFY(db.Lookup(name, QStringLiteral("[Name]"), QStringLiteral("[T]"), QStringLiteral("[N]=?"), {1}));
        QCOMPARE(name, h + h);
        db.SetProperty(h, h);
        QCOMPARE(db.GetProperty(h), h);
        VdbCommand cmd(&db, QStringLiteral("SELECT [N] FROM [T] WHERE [Name]=?"));
        // The count is known as soon as the command is built, before any value is set.
        QCOMPARE(cmd.GetParameterCount(), 1);
        cmd.SetParameterValue(0, h + h);
        VdbRecordsetBase rs;
        rs.Open(cmd);
        QVERIFY(!rs.IsEOF());
        // The quoting service doubles quotes, so a pasted literal stays a literal.
        long n = 0;
        // The pasted literal has to find the same row that the bound value finds, which it does
        // only if the quoted text reads back character for character.
        QVERIFY(db.Lookup(n, QStringLiteral("[N]"), QStringLiteral("[T]"), QStringLiteral("[Name]='%1'").arg(VdbSQL(h + h))));
        QCOMPARE(n, 1L);
        QCOMPARE(db.Delete(QStringLiteral("[T]"), QStringLiteral("[Name]=?"), {h + h}), 1);
        // After the only row is deleted, the table itself must still be there: no part of the text
        // was run as a statement.
        QVERIFY(db.TableExists(QStringLiteral("T")));
    }

    // A word found anywhere in a name: the pattern's special characters and
    // the escape stand for themselves, on both engines alike.
    void likeFindsTheWordAsWritten_data()
    {
        // Each row gives the word typed and the names that should hold it. Upper and lower case
        // count as equal, so "muro" finds "Muro 100%" as well, and leaves out only "l'arco".
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("plain") << "muro" << QStringList{"Muro 100%", "muro_a", "muro\\b", "muro!c", "muroXa"};
        QTest::newRow("percent") << "100%" << QStringList{"Muro 100%"};
        // Left as a wildcard, the percent sign would match all six names instead of the one that
        // contains it.
        QTest::newRow("percent alone") << "%" << QStringList{"Muro 100%"};
        // As a wildcard the underscore stands for any one character and would again find every
        // name.
        QTest::newRow("underscore") << "_" << QStringList{"muro_a"};
        QTest::newRow("backslash") << "\\" << QStringList{"muro\\b"};
        QTest::newRow("backslash and letter") << "o\\b" << QStringList{"muro\\b"};
        QTest::newRow("escape character") << "!" << QStringList{"muro!c"};
        QTest::newRow("escape and letter") << "!c" << QStringList{"muro!c"};
        QTest::newRow("quote") << "'" << QStringList{"l'arco"};
        QTest::newRow("nothing") << "x%y" << QStringList{};
    }
    void likeFindsTheWordAsWritten()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, found);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        const QStringList names{"Muro 100%", "muro_a", "muro\\b", "muro!c", "muroXa", "l'arco"};
        for (const QString &n : names)
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {n});
        // The column is raised by the engine's function and the word by Qt's toUpper below; the
        // match ignores case only because both sides are raised.
        const QString upper = db.GetUpperFunction();
        QSqlQuery q = db.Query(QStringLiteral("SELECT [Name] FROM [T] WHERE ") + VdbLikeCondition(upper + QStringLiteral("([Name])"))
                                   + QStringLiteral(" ORDER BY [Name]"),
                               {VdbLikeContains(word.toUpper())});
        QStringList names2;
        while (q.next())
            names2 << q.value(0).toString();
        // Both lists are sorted again by Qt, since the database's order need not be that of
        // QStringList and the test is about which names are found.
        names2.sort();
        found.sort();
        QCOMPARE(names2, found);
    }

    // Only the placeholders of the statement count, not a "?" in a text or name.
    void placeholdersOutsideQuotes_data()
    {
        // Each row gives a statement and the number of values it takes. A question mark counted by
        // mistake would make the command ask for a value that has no place in the statement.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << QStringLiteral("SELECT [N] FROM [T] WHERE [Id]=? AND [N]>?") << 2;
        QTest::newRow("in text") << QStringLiteral("SELECT [N] FROM [T] WHERE [Name]='?' AND [Id]=?") << 1;
        QTest::newRow("in name") << QStringLiteral("SELECT [N] AS [N?] FROM [T] WHERE [Id]=?") << 1;
        QTest::newRow("in double quotes") << QStringLiteral("SELECT [N] AS \"?\" FROM [T]") << 0;
        // The doubled quote does not end the text, so the first question mark is still inside it
        // and only the one after [Id]= counts.
        QTest::newRow("doubled quote") << QStringLiteral("SELECT [N] FROM [T] WHERE [Name]='a''?' AND [Id]=?") << 1;
    }

    void placeholdersOutsideQuotes()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        VdbCommand cmd(&db, sql);
        QCOMPARE(cmd.GetParameterCount(), count);
    }

    // A lookup that finds nothing says so by its result and leaves the caller's variable alone, so
    // a default can be set before the call and kept.
    void lookupLeavesOutUnchanged()
    {
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        long n = 77;
        QString s = QStringLiteral("keep");
        // The table is empty, so no row has the id 5.
        QVERIFY(!db.Lookup(n, QStringLiteral("[N]"), QStringLiteral("[T]"), QStringLiteral("[Id]=?"), {5}));
        QVERIFY(!db.Lookup(s, QStringLiteral("[Name]"), QStringLiteral("[T]"), QStringLiteral("[Id]=?"), {5}));
        QCOMPARE(n, 77L);
        QCOMPARE(s, QStringLiteral("keep"));
        // A property that was never set reads as an empty text and is no error, the same as after
        // it is removed.
        QCOMPARE(db.GetProperty(QStringLiteral("absent")), QString());
        db.SetProperty(QStringLiteral("archive-x"), QStringLiteral("1"));
        // Property names are found whatever their case.
        QCOMPARE(db.GetProperty(QStringLiteral("ARCHIVE-X")), QStringLiteral("1"));
        db.RemoveProperty(QStringLiteral("archive-x"));
        QCOMPARE(db.GetProperty(QStringLiteral("archive-x")), QString());
    }

    // Each row is a statement in the common dialect and the text its first column must give, with
    // several rows joined by commas. The table then holds 1 Beta, 2 alfa and 3 Èlan, and N is 1
    // for the first and null for the others.
    void dialect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        // The inner TOP has to limit the subquery itself: it leaves two of the three rows to be
        // counted. The outer one applies to the single row of the count.
        QTest::newRow("top") << QStringLiteral("SELECT TOP 2 COUNT(*) FROM (SELECT TOP 2 [Id] FROM [T] ORDER BY [Id])") << QVariant(2);
        QTest::newRow("top-order") << QStringLiteral("SELECT TOP 1 [Name] FROM [T] ORDER BY [Id] DESC") << QVariant(QStringLiteral("Èlan"));
        // A TOP inside a quoted text or a bracketed name is no keyword.
        QTest::newRow("top in text") << QStringLiteral("SELECT TOP 1 'SELECT TOP 9 x' FROM [T]") << QVariant(QStringLiteral("SELECT TOP 9 x"));
        // The bracketed name must reach the engine unchanged in both places, otherwise the outer
        // query asks for a column that the subquery does not give.
        QTest::newRow("top in name") << QStringLiteral("SELECT TOP 1 [SELECT TOP 9] FROM (SELECT [Name] AS [SELECT TOP 9] FROM [T] ORDER BY [Id])")
                                     << QVariant(QStringLiteral("Beta"));
        QTest::newRow("top inside a name") << QStringLiteral("SELECT [Name] AS [Desktop] FROM [T] WHERE [Id]=3")
                                           << QVariant(QStringLiteral("Èlan"));
        // Any blank may separate the two keywords and the number, here a line break and a tab.
        QTest::newRow("top after a line break") << QStringLiteral("SELECT\nTOP\t1 [Name] FROM [T] ORDER BY [Id] DESC")
                                                << QVariant(QStringLiteral("Èlan"));
        // The limit of the subquery belongs before its closing parenthesis. The one inside the
        // text ')' must not be taken for it; all three names differ from that text, so the limit
        // of 2 decides the count.
        QTest::newRow("limit before close") << QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP 2 [Id] FROM [T] WHERE [Name]<>')')")
                                            << QVariant(2);
        QTest::newRow("ucase") << QStringLiteral("SELECT UCase([Name]) FROM [T] WHERE [Id]=3") << QVariant(QStringLiteral("ÈLAN"));
        // Raising the case can lengthen a text: ß becomes SS, and the accented letters are raised
        // too.
        QTest::newRow("upper") << QStringLiteral("SELECT UPPER('straße àè')") << QVariant(QStringLiteral("STRASSE ÀÈ"));
        QTest::newRow("nocase-accent") << QStringLiteral("SELECT COUNT(*) FROM [T] WHERE [Name]='èlan'") << QVariant(1);
        // By bytes, Beta would come before alfa because capitals sort first; the order expected
        // here ignores case.
        QTest::newRow("nocase-order") << QStringLiteral("SELECT [Name] FROM [T] ORDER BY [Name]") << QVariant(QStringLiteral("alfa,Beta,Èlan"));
        // Row 2 has no N, so the replacement value comes back.
        QTest::newRow("ifnull") << QStringLiteral("SELECT IFNULL([N],7) FROM [T] WHERE [Id]=2") << QVariant(7);
        // The file engine's marker of an empty value in a unique key.
        QTest::newRow("ifnull marker") << QStringLiteral("SELECT COUNT(*) FROM [T] WHERE IFNULL([N],x'') IN (?)") << QVariant(1);
        // The subquery has no name, which some engines insist on, and a condition follows it
        // directly. With 1 bound, ids 2 and 3 remain.
        QTest::newRow("unnamed subquery") << QStringLiteral("SELECT COUNT(*) FROM (SELECT [Id] FROM [T] WHERE [Id]>?) WHERE 1=1") << QVariant(2);
    }

    void dialect()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        for (const char *n : {"Beta", "alfa", "Èlan"})
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QString::fromUtf8(n)});
        // Relies on the first row inserted having the id 1; the rows with null N are what the
        // IFNULL statements need.
        db.Execute(QStringLiteral("UPDATE [T] SET [N]=1 WHERE [Id]=1"));
        VdbRecordsetBase rs(&db);
        // A value is passed only if the statement has a placeholder, and every such statement here
        // expects the value 1.
        rs.Open(sql, VdbRecordsetBase::openReadOnly, sql.contains(QLatin1Char('?')) ? VdbValues{1} : VdbValues{});
        QVERIFY(!rs.IsEOF());
        QStringList all;
        // The loop starts without a move because an opened recordset already stands on its first
        // row.
        for (; !rs.IsEOF(); rs.MoveNext())
            all << rs.GetFieldValue(0).toString();
        QCOMPARE(all.join(QLatin1Char(',')), expected.toString());
    }

    // An index is found by the name its definition gives it, in the
    // engine's own catalogue; the file engine's planner hints run on both
    // engines (the server plans alone).
    void indexesOfTheDefinition()
    {
        static const VdbFieldDef fields[] = {
            {"Id", adInteger, 0, vdbFieldAutoKey},
            {"Name", adVarWChar, 80},
            {nullptr},
        };
        // The second index has a name of 64 letters, one more than the 63 bytes PostgreSQL keeps
        // of a name by default. The name in the server's catalogue therefore cannot be the one
        // defined here, and IndexExists must still find it by the long one.
        static const VdbIndexDef indexes[] = {
            {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
            {vdbIndexPlain, "NomeConUnNomeLungoQuantoBastaPerSuperareIlLimiteDeiNomiDelServer", 0, 0, 0, 0, {{"Name"}}},
            {0, nullptr},
        };
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        VdbArchiveDef def("VdbTestIndici", 1);
        def.AddTable("Voci", fields, indexes);
        // On an empty database the check creates the tables and indexes of the definition; 0 means
        // that it succeeded.
        QCOMPARE(db.CheckSchema(&def), 0);
        const QString index = QStringLiteral("NomeConUnNomeLungoQuantoBastaPerSuperareIlLimiteDeiNomiDelServer");
        QVERIFY(db.IndexExists(QStringLiteral("Voci"), index));
        // Table and index names are compared without regard to case.
        QVERIFY(db.IndexExists(QStringLiteral("VOCI"), index.toLower()));
        // "Nome" is only the beginning of the index's name, and a beginning must not count as the
        // index.
        QVERIFY(!db.IndexExists(QStringLiteral("Voci"), QStringLiteral("Nome")));
        QVERIFY(!db.IndexExists(QStringLiteral("Altra"), index));
        for (const char *n : {"b", "a", "c"})
            db.Execute(QStringLiteral("INSERT INTO [Voci] ([Name]) VALUES (?)"), {QString::fromLatin1(n)});
        // SQLite refuses a statement whose INDEXED BY names an index that does not exist, so on a
        // file the first hint also shows that the index is stored under the table's name, an
        // underscore and its own name.
        for (const QString &hint : {QStringLiteral("INDEXED BY [Voci_%1]").arg(index), QStringLiteral("NOT INDEXED")}) {
            QSqlQuery q = db.Query(QStringLiteral("SELECT [Name] FROM [Voci] %1 WHERE [Name]>? ORDER BY [Name]").arg(hint), {QStringLiteral("a")});
            QStringList names;
            while (q.next())
                names << q.value(0).toString();
            QCOMPARE(names, (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
        }
    }

    void transactionsNestAndRollBack()
    {
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        {
            // The object begins a transaction and rolls it back when it goes out of scope
            // uncommitted. The inner one begins within the outer and can be undone without
            // touching the outer's row.
            VdbTransaction t(db);
            db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (1)"));
            {
                VdbTransaction inner(db);
                db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (2)"));
            } // inner not committed: only its row goes
            t.CommitTrans();
        }
        long count = 0;
        db.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        // Of the two rows only the outer's is left.
        QCOMPARE(count, 1L);
        db.BeginTrans();
        db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (3)"));
        db.RollbackTrans();
        db.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        QCOMPARE(count, 1L);
        // With no transaction open, a commit is an error and not a call without effect.
        QVERIFY_THROWS_EXCEPTION(VdbException, db.CommitTrans());
    }

    // Opened again: the same database with what it holds, on a connection
    // of its own; never in the middle of a transaction.
    void reopen()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(vdbtest::dbPath(dir));
        makeTable(db);
        db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (1)"));
        // A property of the connection lives in the object's current connection and is not stored
        // in the database, so it tells after Reopen whether the connection is really a new one.
        db.SetConnectionProperty(QStringLiteral("p"), QStringLiteral("v"));
        db.Reopen();
        QVERIFY(db.IsOpen());
        QVERIFY(!db.IsConnectionLost());
        // The property is gone while the row below is still there: the connection was replaced,
        // the database was not.
        QCOMPARE(db.GetConnectionProperty(QStringLiteral("p")), QString());
        long count = 0;
        db.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        QCOMPARE(count, 1L);
        db.BeginTrans();
        // A new connection would silently lose the open work, so Reopen refuses. The depth stays 1
        // afterwards, and the caller can still commit or roll back.
        QVERIFY_THROWS_EXCEPTION(VdbException, db.Reopen());
        QCOMPARE(db.GetTransDepth(), 1);
        db.RollbackTrans();
    }

    // A statement refused inside a transaction: the file engine undoes that
    // statement alone; a server drops the whole transaction, and then its
    // commit must fail rather than report the work as saved. A nested
    // transaction rolled back mends it on both.
    void refusedStatementInATransaction()
    {
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        // Starts from -1 so that a lookup that found nothing cannot pass for a count of 0.
        const auto count = [&db] {
            long n = -1;
            db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
            return n;
        };
        db.BeginTrans();
        db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (1)"));
        QVERIFY(!db.IsTransactionSpoilt());
        QVERIFY_THROWS_EXCEPTION(VdbException, db.Execute(QStringLiteral("INSERT INTO [Missing] ([N]) VALUES (2)")));
        // Work that goes on item by item learns whether it can.
        QCOMPARE(db.IsTransactionSpoilt(), VTestEngine::IsServer());
        QVERIFY(!db.IsConnectionLost());
        if (VTestEngine::IsServer()) {
            // The failed commit also ends the transaction: the depth is back to 0, and the row
            // inserted before the refusal is gone with it.
            QVERIFY_THROWS_EXCEPTION(VdbException, db.CommitTrans());
            QCOMPARE(db.GetTransDepth(), 0);
            QCOMPARE(count(), 0L);
        } else {
            db.CommitTrans();
            QCOMPARE(count(), 1L);
        }
        // The first part leaves one row on a file and none on a server, so the second part is
        // measured against this count.
        const long before = count();
        {
            VdbTransaction outer(db);
            db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (3)"));
            {
                // The failure happens inside the nested transaction, whose end without a commit
                // goes back to the state before it. That clears the spoilt state on a server, so
                // the outer one can go on and keep its own row.
                VdbTransaction inner(db);
                QVERIFY_THROWS_EXCEPTION(VdbException, db.Execute(QStringLiteral("INSERT INTO [Missing] ([N]) VALUES (4)")));
                QCOMPARE(db.IsTransactionSpoilt(), VTestEngine::IsServer());
            }
            QVERIFY(!db.IsTransactionSpoilt());
            outer.CommitTrans();
        }
        QCOMPARE(count(), before + 1);
    }

    // After a statement refused inside a transaction, a later one: on a
    // server it cannot run (the transaction is aborted), and what the user
    // reads and the log keeps is the reason of the first refusal, never the
    // server's "current transaction is aborted"; a file runs it.
    void laterStatementOfASpoiltTransaction_data()
    {
        // The number picks the case in runLater below, one for each kind of call that may meet the
        // aborted transaction first.
        QTest::addColumn<int>("later");
        QTest::newRow("execute") << 0;
        QTest::newRow("query") << 1;
        QTest::newRow("save point") << 2;
        QTest::newRow("id list query") << 3;
    }
    void laterStatementOfASpoiltTransaction()
    {
        QFETCH(int, later);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        // Turns a logged warning with the server's follow-up text into a failure of the test, so
        // the log is checked as well as the exceptions.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("transaction is aborted")));
        // Begun outside the try block, so that it is still open after the first refusal and the
        // later statement runs inside it.
        VdbTransaction transaction(db);
        QString first;
        try {
            db.Execute(QStringLiteral("INSERT INTO [Missing] ([N]) VALUES (2)"));
            QFAIL("a missing table took a row");
        } catch (const VdbException &e) {
            // Keeps the reason of the first refusal; everything reported from here on is compared
            // with it.
            first = VdbException::ServerReason(e.engineText());
        }
        QVERIFY(!first.isEmpty());
        // The default case is the list query. The third case opens and rolls back a nested
        // transaction, which on a server means setting a save point, itself a statement that an
        // aborted transaction refuses.
        const auto runLater = [&] {
            switch (later) {
            case 0:
                db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (1)"));
                break;
            case 1:
                db.Query(QStringLiteral("SELECT COUNT(*) FROM [T] WHERE [N]=?"), {1}).next();
                break;
            case 2:
                db.BeginTrans();
                db.RollbackTrans();
                break;
            default: {
                VdbIdListQuery q(db, QStringLiteral("SELECT [Id] FROM [T] WHERE [Id] IN (%1) AND [N]=?"));
                q.Run({1, 2}, {1}, [](const VdbIdListQuery::Row &) {});
            }
            }
        };
        // On a file the first refusal undid only its own statement, so the later one runs and the
        // commit goes through.
        if (!VTestEngine::IsServer()) {
            runLater();
            transaction.CommitTrans();
            return;
        }
        try {
            runLater();
            QFAIL("a statement ran in an aborted transaction");
        } catch (const VdbException &e) {
            QVERIFY2(e.userMessage().contains(first), qPrintable(e.userMessage()));
            // The exception names the statement that was refused first and not the one just tried,
            // since the first is the one to look into.
            QCOMPARE(e.statement(), QStringLiteral("INSERT INTO [Missing] ([N]) VALUES (2)"));
            // Has to exist before ReportError, because it takes the prompt in the user's place and
            // keeps its text for the checks below.
            VPromptScript prompt;
            // Announces the one warning that ReportError should log; Qt Test fails the test if it
            // does not come. The reason is escaped because it may hold characters with a meaning
            // in a pattern.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("error shown to the user:.*%1")
                                                                      .arg(QRegularExpression::escape(first))));
            e.ReportError();
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY2(prompt.Texts().first().contains(first), qPrintable(prompt.Texts().first()));
        }
        // Its commit says so too, and the next transaction starts clean.
        try {
            transaction.CommitTrans();
            QFAIL("a spoilt transaction was committed");
        } catch (const VdbException &e) {
            QVERIFY2(e.message().contains(first), qPrintable(e.message()));
        }
        // The failed commit closed the transaction, so the insert below stands by itself. The
        // count of 1 shows that it was kept and that nothing of the spoilt transaction was.
        QCOMPARE(db.GetTransDepth(), 0);
        db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (1)"));
        long n = 0;
        db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        QCOMPARE(n, 1L);
    }

    // A refused statement: the message keeps it for the log, the text for
    // users leaves it out and keeps the engine's reason.
    void refusedStatementStaysOutOfTheUserMessage_data()
    {
        QTest::addColumn<bool>("query");
        QTest::newRow("query") << true;
        QTest::newRow("execute") << false;
    }
    void refusedStatementStaysOutOfTheUserMessage()
    {
        QFETCH(bool, query);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        // Both statements name a missing table, one with placeholders and one with its value
        // written in, so that both Query and Execute are refused for the same cause.
        const QString sql = query ? QStringLiteral("SELECT [N] FROM [Missing] WHERE [N] IN (?,?)")
                                  : QStringLiteral("DELETE FROM [Missing] WHERE [N]=1");
        try {
            if (query)
                db.Query(sql, {1, 2});
            else
                db.Execute(sql);
            QFAIL("the statement ran");
        } catch (const VdbException &e) {
            // The exception carries the statement as the caller wrote it, with its brackets and
            // placeholders, not in the form that went to the engine.
            QCOMPARE(e.statement(), sql);
            QVERIFY2(e.message().contains(sql), qPrintable(e.message()));
            // The brackets matter in this check: the engine's own reason may well name the missing
            // table, but only the statement writes it as [Missing].
            QVERIFY2(!e.userMessage().contains(QStringLiteral("[Missing]")), qPrintable(e.userMessage()));
            // The engine's reason on its first line: a server goes on with
            // the statement's line ("LINE 1: SELECT ...") and its hints.
            QVERIFY2(!e.engineText().isEmpty() && e.userMessage().contains(VdbException::ServerReason(e.engineText())),
                     qPrintable(e.userMessage()));
            // At most one line break means two lines at the most, which leaves no room for a
            // server's further lines.
            QVERIFY2(e.userMessage().count(u'\n') <= 1, qPrintable(e.userMessage()));
            QVERIFY2(!e.userMessage().contains(QStringLiteral("LINE 1")) && !e.userMessage().contains(QStringLiteral("SELECT"))
                         && !e.userMessage().contains(QStringLiteral("DELETE")),
                     qPrintable(e.userMessage()));
        }
        // A failure of no statement has nothing to leave out.
        const VdbException plain(QStringLiteral("Il database non è aperto"));
        // With no statement involved, the user reads the message unchanged.
        QCOMPARE(plain.userMessage(), plain.message());
    }

    // A row a trigger refuses: the reason the user reads is the engine's
    // own (the trigger's text), whichever road the statement took, never
    // the driver's words for the call that met it.
    void refusalInTheEngineWords_data()
    {
        // Selects how the insert is run: directly through the database, or through a command that
        // is opened, given its parameters and then executed.
        QTest::addColumn<int>("road");
        QTest::newRow("statement") << 0;
        QTest::newRow("prepared command") << 1;
    }
    void refusalInTheEngineWords()
    {
        QFETCH(int, road);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        if (db.IsServer()) {
            // The function comes first because the trigger refers to it. On the server the table
            // is called t in lower case, as these statements write it unbracketed in the server's
            // own syntax.
            db.Execute(QStringLiteral("CREATE FUNCTION rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION "
                                      "'riga nuova rifiutata'; END$$"));
            db.Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION rifiuta()"));
        } else {
            // SQLite needs no function: RAISE with ABORT stops the insert and gives the text as
            // the error.
            db.Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON [T] BEGIN SELECT RAISE(ABORT, 'riga nuova rifiutata'); END"));
        }
        const QString sql = QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)");
        try {
            if (road == 0) {
                db.Execute(sql, {QStringLiteral("a"), 1});
            } else {
                VdbCommand command;
                // The order counts: Open ties the command to the database and the statement,
                // LoadParameters sets up its parameters, and only then can the values be given and
                // the command run.
                command.Open(&db, sql);
                command.LoadParameters();
                command.SetParameterValues({QStringLiteral("a"), 1});
                command.Execute();
            }
            QFAIL("the row went in");
        } catch (const VdbException &e) {
            // PostgreSQL puts its severity, "ERROR:", before the text. Taking it off lets one
            // comparison serve both engines; on a file there is nothing to take off.
            QCOMPARE(VdbException::ServerReason(e.engineText()).remove(QStringLiteral("ERROR:")).trimmed(),
                     QStringLiteral("riga nuova rifiutata"));
            // Qt's SQL drivers begin their own error texts with "Unable to", so that word would
            // mean the driver's message had been shown in place of the reason.
            QVERIFY2(!e.userMessage().contains(QStringLiteral("Unable")), qPrintable(e.userMessage()));
        }
    }

    void twoConnectionsShareAFile()
    {
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        VdbDatabase a;
        a.Create(path);
        makeTable(a);
        VdbDatabase b;
        b.Open(path);
        QVERIFY(a.IsSame(b));
        a.BeginTrans();
        a.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QStringLiteral("da A")});
        long count = -1;
        b.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        // The reader neither waits for the writer nor fails: it sees the state before the open
        // transaction.
        QCOMPARE(count, 0L); // not yet committed
        a.CommitTrans();
        b.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        QCOMPARE(count, 1L);
        b.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QStringLiteral("da B")});
        QString name;
        // The other direction: a sees what b wrote. The name is looked up in capitals and found
        // all the same, and it comes back as it was stored.
        QVERIFY(a.Lookup(name, QStringLiteral("[Name]"), QStringLiteral("[T]"), QStringLiteral("[Name]=?"), {QStringLiteral("DA B")}));
        QCOMPARE(name, QStringLiteral("da B"));
        b.SetProperty(QStringLiteral("p"), QStringLiteral("v"));
        // A third connection, opened after the change, shows that the property was stored in the
        // database and not merely kept in b.
        VdbDatabase c;
        c.Open(path);
        QCOMPARE(c.GetProperty(QStringLiteral("p")), QStringLiteral("v"));
    }

    // Commits that leave thousands of pages in the log, one after another
    // and the last closed at once: every row is in the file afterwards, the
    // file is sound and no log is left behind.
    void largeCommitsKeepEveryRow()
    {
        if (VTestEngine::IsServer())
            QSKIP("the log of a database file");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.db"));
        VdbDatabase a;
        a.Create(path);
        makeTable(a);
        // Stays open during all the commits, so the log always has a reader besides the writer.
        VdbDatabase reader;
        reader.Open(path);
        const QString text(150, QLatin1Char('x'));
        constexpr int kRows = 12000;
        for (int round = 1; round <= 3; ++round) {
            VdbTransaction trans(a);
            for (int i = 0; i < kRows; ++i)
                a.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)"), {text + QString::number(i), round});
            trans.CommitTrans();
            long count = -1;
            reader.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
            // The reader's count grows with each commit, to 12000, 24000 and 36000, without its
            // being opened again.
            QCOMPARE(count, long(round * kRows));
        }
        // SQLite moves the log into the file and removes it when the last connection closes, so
        // both have to be closed before the check for the -wal file.
        a.Close();
        reader.Close();
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        VdbDatabase again;
        again.Open(path);
        long count = -1;
        // Counts only the third round, whose commit was followed at once by the close and is the
        // one most likely to be lost.
        again.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"), QStringLiteral("[N]=3"));
        QCOMPARE(count, long(kRows));
        QSqlQuery check = again.Query(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.next());
        // SQLite answers this check with the single row "ok" when it finds nothing wrong, and with
        // one row per problem otherwise.
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }

    // A commit with the window answering keeps the same rows as a plain one,
    // answers on the caller's thread, and a commit the database refuses
    // leaves nothing behind: the transaction is rolled back, and the next
    // change is the database's at once rather than a part of it.
    void commitWithAnswer_data()
    {
        // Two choices give four runs: whether the commit is given a function to call while it
        // works, and whether the database is made to refuse it.
        QTest::addColumn<bool>("answering");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << false << false;
        QTest::newRow("plain, refused") << false << true;
        QTest::newRow("answering") << true << false;
        QTest::newRow("answering, refused") << true << true;
    }
    void commitWithAnswer()
    {
        if (VTestEngine::IsServer())
            QSKIP("the commit of a database file");
        QFETCH(bool, answering);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("commit.db"));
        VdbDatabase a;
        a.Create(path);
        makeTable(a);
        // A parent checked only at the commit: a child without it makes the
        // commit fail.
        a.Execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        a.Execute(QStringLiteral("CREATE TABLE [P] ([Id] INTEGER PRIMARY KEY)"));
        // DEFERRABLE INITIALLY DEFERRED moves the check of the parent from the insert to the
        // commit, which is the only place where this test wants the failure.
        a.Execute(QStringLiteral("CREATE TABLE [C] ([Id] INTEGER PRIMARY KEY, [IdP] INTEGER REFERENCES [P]([Id]) DEFERRABLE INITIALLY DEFERRED)"));
        VdbDatabase reader;
        reader.Open(path);
        QThread *const caller = QThread::currentThread();
        // Set once the function has been called on another thread, and not cleared by later calls
        // on the right one.
        bool elsewhere = false;
        const QString text(150, QLatin1Char('x'));
        constexpr int kRows = 12000;
        {
            // The block ends the transaction object before the checks, so they also cover what its
            // destructor does after a refused commit.
            VdbTransaction trans(a);
            for (int i = 0; i < kRows; ++i)
                a.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)"), {text + QString::number(i), 1});
            // [P] is empty, so the parent 7 does not exist. The insert itself succeeds, and the
            // commit is refused.
            if (refused)
                a.Execute(QStringLiteral("INSERT INTO [C] ([IdP]) VALUES (7)"));
            const auto commit = [&] {
                if (answering)
                    trans.CommitTrans([&] { elsewhere = elsewhere || QThread::currentThread() != caller; });
                else
                    trans.CommitTrans();
            };
            if (refused)
                QVERIFY_THROWS_EXCEPTION(VdbException, commit());
            else
                commit();
        }
        QVERIFY(!elsewhere);
        QCOMPARE(a.GetTransDepth(), 0);
        // A refused commit must take all 12000 rows with it, not only the child that caused it.
        const long kept = refused ? 0 : kRows;
        long count = -1;
        reader.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        QCOMPARE(count, kept);
        // If the refused transaction were still open, this row would be part of it and the reader
        // would not see it. It has to count at once: 1 after a refusal, 12001 otherwise.
        a.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)"), {QStringLiteral("after"), 2});
        reader.Lookup(count, QStringLiteral("COUNT(*)"), QStringLiteral("[T]"));
        QCOMPARE(count, kept + 1);
    }

    void recordsetBaseEdits()
    {
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        makeTable(db);
        VdbRecordsetBase rs(&db);
        // The recordset is opened empty on purpose: a row can be added to a dynamic one even when
        // the query finds nothing.
        rs.Open(QStringLiteral("SELECT [Name],[N] FROM [T] WHERE [N]>=?"), VdbRecordsetBase::openDynamic, {0});
        QVERIFY(rs.IsEOF());
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("Name"), vdbtest::hostile());
        rs.SetFieldValue(1, 5);
        // Update returns the id of the new row, although the query does not select that column.
        const qint64 id = rs.Update();
        QVERIFY(id > 0);
        // The recordset stands on the row just added, so it can be edited without a move or a new
        // query.
        rs.Edit();
        rs.SetFieldValue(1, 6);
        rs.Update();
        long n = 0;
        // Read through the database and not the recordset, to show that the second Update changed
        // the stored row.
        QVERIFY(db.Lookup(n, QStringLiteral("[N]"), QStringLiteral("[T]"), QStringLiteral("[Id]=?"), {id}));
        QCOMPARE(n, 6L);
        // Opened again without a mode, which gives a recordset for reading only; this is why the
        // Edit at the end must fail.
        rs.Open(QStringLiteral("SELECT [Name],[N] FROM [T]"));
        QString name;
        QVERIFY(rs.GetFieldValue(0, name));
        QCOMPARE(name, vdbtest::hostile());
        QVERIFY_THROWS_EXCEPTION(VdbException, rs.Edit()); // read-only query
    }

    // The types of a statement's columns as their table declares them;
    // computed columns read as texts.
    void columnTypesOfAStatement()
    {
        // One column for each declared type, since the types must come from this declaration and
        // not from the values: the table stays empty throughout the test.
        static const VdbFieldDef fields[] = {
            {"Id", adInteger, 0, vdbFieldAutoKey},
            {"Prezzo", adDouble},
            {"Nome", adVarWChar, 40},
            {"Nota", adLongVarWChar},
            {"Dati", adLongVarBinary},
            {"Giorno", adDate},
            {"Attivo", adBoolean},
            {nullptr},
        };
        VdbArchiveDef def("VdbTestTypes", 1);
        def.AddTable("Tipi", fields, vdbtest::kKeyOnly);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        QCOMPARE(db.CheckSchema(&def), 0);
        const QList<int> types =
            db.GetColumnTypes(QStringLiteral("SELECT [Id],[Prezzo],[Nome],[Nota],[Dati],[Giorno],[Attivo],'x' AS [K] FROM [Tipi]"));
        // Two entries differ from the declaration: the long text Nota is reported as adVarWChar
        // like any other text, and so is the computed column [K], which no table declares.
        QCOMPARE(types, (QList<int>{adInteger, adDouble, adVarWChar, adVarWChar, adLongVarBinary, adDate, adBoolean, adVarWChar}));
        // A statement that cannot be prepared gives an exception, not an empty or shorter list of
        // types.
        QVERIFY_THROWS_EXCEPTION(VdbException, db.GetColumnTypes(QStringLiteral("SELECT [Nothing] FROM [Tipi]")));
    }
};
VTEST_ENGINE_CLASS(tst_VdbDatabase)
#include "tst_VdbDatabase.moc"
