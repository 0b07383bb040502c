/*
 * Tests how a database is created, upgraded or refused according to a definition of its tables,
 * indexes and versioned steps. CheckSchema compares the definition with the version recorded in
 * the database, does the work needed and returns 0 on success. Most upgrade tests build an older
 * database in an inner block, so that it is closed, and then reopen it under a newer definition.
 * The class runs once per engine, and expectations about backup files differ between a file and a
 * server. Call records and the check procedure are global, so tests must clear or remove them.
 */
#include "vtest.h"
#include "VdbTestUtil.h"

#include "VdbArchiveDef.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbRecordsetBase.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

namespace {

// IdParent refers to Item itself and IdArchivio to Owner. Deleting an owner removes the items that
// point to it through IdArchivio, which createsFromDefinition checks. The entry with a null name
// ends the list.
const VdbFieldDef kItemFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdParent", adInteger, 0, vdbFieldNullable, "Item", "Id", 1, 0},
    {"IdArchivio", adInteger, 0, 20, "Owner", "Id", 1, 1},
    {"Name", adVarWChar, 50},
    {"Kind", adInteger},
    {nullptr},
};
// Unico makes the pair of Name and Kind unique, not either column alone. The entries of SQLUnico
// are pieces of SQL, such as a column with its sort order, instead of bare column names.
const VdbIndexDef kItemIndexes[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent"}}},
    {vdbIndexPlain, "Unico", 0, 1, 0, 0, {{"Name"}, {"Kind"}}},
    {vdbIndexServerSql, "SQLUnico", 0, 0, 0, 0, {{"[Name] ASC"}, {"[Id]"}}},
    {0, nullptr},
};
// This layout also serves for the Recycled and Extra tables, where a test needs just some further
// table.
const VdbFieldDef kOwnerFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"Title", adLongVarWChar},
    {nullptr},
};
const VdbIndexDef kOwnerIndexes[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {0, nullptr},
};
// Version 2 of the Item table gains a column.
const VdbFieldDef kItemFieldsV2[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdParent", adInteger, 0, vdbFieldNullable, "Item", "Id", 1, 0},
    {"IdArchivio", adInteger, 0, 20, "Owner", "Id", 1, 1},
    {"Name", adVarWChar, 50},
    {"Kind", adInteger},
    {"Note", adLongVarWChar},
    {nullptr},
};

// Holds the callbacks' calls in order. It is global because the callbacks are plain functions, and
// a test must clear it before the upgrade it watches.
QStringList g_calls;
bool recordCall(VdbDatabase *db, int phase)
{
    g_calls << QStringLiteral("cb%1").arg(phase);
    // Adding 100, where the SQL steps add 10 and 1, lets the final Kind tell which steps ran and
    // how often.
    db->Execute(QStringLiteral("UPDATE [Item] SET [Kind]=[Kind]+100"));
    return true;
}
bool failingCall(VdbDatabase *, int)
{
    g_calls << QStringLiteral("fail");
    // Returning false fails the whole upgrade, even though no SQL went wrong.
    return false;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// What a database holds of the test's definition: the recorded version, the
// tables and their columns, the rows of Item; on a file also the file's
// bytes, which an upgrade that failed must leave as they were.
QString snapshot(const QString &name)
{
    VdbDatabase db;
    // Opened read-only, so that taking a snapshot cannot change the file it is about to hash.
    db.Open(name, VdbDatabase::flagReadOnly);
    QStringList parts{QString::number(db.GetSchemaVersion(QStringLiteral("Prova")))};
    // Extra is listed though version 1 lacks it: a table left behind by a failed upgrade would
    // change the text. Names are lowered because a server returns them that way.
    for (const char *table : {"Owner", "Item", "Extra"})
        parts << QString::fromUtf8(table) + QLatin1Char(':') + db.TableColumns(QString::fromUtf8(table)).join(QLatin1Char(',')).toLower();
    QSqlQuery q = db.Query(QStringLiteral("SELECT [Id],[Name],[Kind] FROM [Item] ORDER BY [Id]"));
    while (q.next())
        parts << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    // A server database has no file path, so there the snapshot consists of the version, columns
    // and rows only.
    if (!db.GetFilePath().isEmpty())
        parts << QString::fromLatin1(fileHash(db.GetFilePath()).toHex());
    return parts.join(QLatin1Char('\n'));
}

QStringList lower(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << n.toLower();
    return out;
}

// Callers may change the version afterwards, as upgradeRunsStepsInOrder does to record these same
// tables as version 2 or 3.
void defineV1(VdbArchiveDef &def)
{
    def.SetName("Prova");
    def.SetVersion(1);
    def.AddTable("Owner", kOwnerFields, kOwnerIndexes);
    def.AddTable("Item", kItemFields, kItemIndexes);
}

// A new database file at version 1, left open on db.
void createV1(VdbDatabase &db, const QString &path)
{
    VdbArchiveDef v1;
    defineV1(v1);
    db.Create(path);
    QCOMPARE(db.CheckSchema(&v1), 0);
}

} // namespace

class tst_VdbArchiveDef : public QObject {
    Q_OBJECT
private slots:
    void listLinksAndUnlinks()
    {
        // Other definitions may already be linked in this process, so the end of the test compares
        // with this head and not with null.
        VdbArchiveDef *const before = VdbArchiveDef::s_pFirstArchiveDef;
        {
            VdbArchiveDef a("A", 1), b("B", 1), c("C", 1);
            a.Link();
            b.Link();
            c.Link();
            // Link puts a definition at the front, so the list now runs c, b, a.
            QCOMPARE(VdbArchiveDef::s_pFirstArchiveDef, &c);
            // The lookup by name ignores case: "a" finds the definition named "A".
            QCOMPARE(VdbArchiveDef::Find(QStringLiteral("a")), &a);
            b.Unlink(); // from the middle
            QCOMPARE(c.GetNext(), &a);
            b.Unlink(); // not in the list: nothing happens
            QCOMPARE(c.GetNext(), &a);
        } // destroyed in reverse order, each unlinks itself
        QCOMPARE(VdbArchiveDef::s_pFirstArchiveDef, before);
    }

    void createsFromDefinition()
    {
        VdbArchiveDef def;
        defineV1(def);
        VdbArchiveDef sub("rRecycled", 1);
        sub.AddTable("Recycled", kOwnerFields, kOwnerIndexes);
        // The sub-definition keeps a name and version of its own, so a single CheckSchema records
        // two versions.
        def.AddSubDef(&sub);
        VdbDatabase db;
        db.Open(VTestEngine::Scratch());
        QVERIFY(VdbSchemaIsInConversion() == false);
        QCOMPARE(db.CheckSchema(&def), 0);
        QCOMPARE(db.GetSchemaVersion(QStringLiteral("Prova")), 1);
        QCOMPARE(db.GetSchemaVersion(QStringLiteral("rRecycled")), 1);
        QVERIFY(db.TableExists(QStringLiteral("Recycled")));
        // (The server keeps names in lower case.)
        QCOMPARE(lower(db.TableColumns(QStringLiteral("Item"))), (QStringList{"id", "idparent", "idarchivio", "name", "kind"}));
        // Unique index: two NULLs are equal as on a server, and case is ignored.
        db.Execute(QStringLiteral("INSERT INTO [Item] ([Name]) VALUES (NULL)"));
        // Both rows have NULL in Name and in Kind, so the second repeats the first under the Unico
        // index.
        QVERIFY_THROWS_EXCEPTION(VdbException, db.Execute(QStringLiteral("INSERT INTO [Item] ([Name]) VALUES (NULL)")));
        db.Execute(QStringLiteral("INSERT INTO [Item] ([Name],[Kind]) VALUES ('Àbc', 1)"));
        // Ignoring case has to cover accented letters too: with Kind 1 in both rows, 'Àbc' and
        // 'àBC' are the same key.
        QVERIFY_THROWS_EXCEPTION(VdbException, db.Execute(QStringLiteral("INSERT INTO [Item] ([Name],[Kind]) VALUES ('àBC', 1)")));
        db.Execute(QStringLiteral("INSERT INTO [Item] ([Name],[Kind]) VALUES ('', NULL)")); // '' is not NULL
        // A reference marked for cascade removes the rows of a deleted owner.
        db.Execute(QStringLiteral("INSERT INTO [Owner] ([Title]) VALUES ('o')"));
        // The first owner gets the counter value 1. All three items stored so far are tied to it,
        // so deleting it must empty the table.
        db.Execute(QStringLiteral("UPDATE [Item] SET [IdArchivio]=1"));
        db.Execute(QStringLiteral("DELETE FROM [Owner]"));
        // Starting at -1 makes a Lookup that stores nothing fail the comparison with 0.
        long n = -1;
        db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[Item]"));
        QCOMPARE(n, 0L);
        // A second check finds nothing to do.
        QCOMPARE(db.CheckSchema(&def), 0);
    }

    void upgradeRunsStepsInOrder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<long>("kind");
        // Kind starts at 0: the two steps of version 2 add 10 and 1 and the callback of version 3
        // adds 100, giving 111. From version 2 only the 100 is added, and from version 3 nothing.
        QTest::newRow("from 1") << 1 << QStringList{"cb1"} << 111L;
        QTest::newRow("from 2") << 2 << QStringList{"cb1"} << 100L;
        QTest::newRow("from 3") << 3 << QStringList{} << 0L;
    }

    void upgradeRunsStepsInOrder()
    {
        QFETCH(int, from);
        QFETCH(QStringList, calls);
        QFETCH(long, kind);
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        {
            VdbArchiveDef v1;
            defineV1(v1);
            // The tables are those of version 1 in every row; only the recorded number changes.
            v1.SetVersion(from);
            VdbDatabase db;
            db.Create(path);
            QCOMPARE(db.CheckSchema(&v1), 0);
            db.Execute(QStringLiteral("INSERT INTO [Item] ([Name],[Kind]) VALUES ('a', 0)"));
        }
        VdbArchiveDef v3("Prova", 3);
        v3.AddTable("Owner", kOwnerFields, kOwnerIndexes);
        v3.AddTable("Item", kItemFieldsV2, kItemIndexes);
        // The step for version 3 is added before those for version 2, so the order of adding is
        // not the order of versions.
        v3.AddExecute(3, nullptr, recordCall, 1);
        // This step writes Note, a column the old table lacks, so new columns must be in place
        // before the steps run.
        v3.AddExecute(2, "UPDATE [Item] SET [Kind]=[Kind]+10, [Note]='v2'");
        v3.AddExecute(2, "UPDATE [Item] SET [Kind]=[Kind]+1");
        g_calls.clear();
        VdbDatabase db;
        db.Open(path);
        QCOMPARE(db.CheckSchema(&v3), 0);
        QCOMPARE(g_calls, calls);
        long k = -1;
        QVERIFY(db.Lookup(k, QStringLiteral("[Kind]"), QStringLiteral("[Item]")));
        QCOMPARE(k, kind);
        QCOMPARE(db.GetSchemaVersion(QStringLiteral("Prova")), 3);
        // In the row from 3 the recorded version already matches, yet Note was missing. The check
        // therefore has to compare columns as well as versions, and it adds this one without
        // making a backup.
        QVERIFY(db.TableColumns(QStringLiteral("Item")).contains(QStringLiteral("Note"), Qt::CaseInsensitive));
        // A file is copied before an upgrade; a server relies on the transaction.
        QCOMPARE(QFile::exists(path + QStringLiteral(".v%1.bak").arg(from)), from < 3 && !VTestEngine::IsServer());
        QCOMPARE(db.GetLastBackupPath().isEmpty(), from == 3 || VTestEngine::IsServer());
    }

    void failedUpgradeLeavesTheDatabaseUnchanged()
    {
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        {
            VdbDatabase db;
            createV1(db, path);
            // The text is bound as a parameter, so its quotes and semicolon stay data; the
            // snapshot later shows whether it survived unchanged.
            db.Execute(QStringLiteral("INSERT INTO [Item] ([Name],[Kind]) VALUES (?, 0)"), {vdbtest::hostile()});
        }
        // Taken after the block above has closed the database, so the hash covers a file that is
        // no longer in use.
        const QString before = snapshot(path);
        VdbArchiveDef v4("Prova", 4);
        v4.AddTable("Owner", kOwnerFields, kOwnerIndexes);
        v4.AddTable("Item", kItemFieldsV2, kItemIndexes);
        v4.AddTable("Extra", kOwnerFields, kOwnerIndexes);
        // The steps for versions 2 and 3 succeed and the one for 4 fails, so there is finished
        // work to undo.
        v4.AddExecute(2, "UPDATE [Item] SET [Kind]=1");
        v4.AddExecute(3, nullptr, recordCall);
        v4.AddExecute(4, nullptr, failingCall);
        g_calls.clear();
        {
            VdbDatabase db;
            db.Open(path);
            QVERIFY(db.CheckSchema(&v4) != 0);
            // The list lives in memory and is not rolled back, which shows that the upgrade got as
            // far as its last step.
            QCOMPARE(g_calls, (QStringList{"cb1", "fail"}));
            // The version stays at 1, not at 2 or 3, although the steps for those had succeeded.
            QCOMPARE(db.GetSchemaVersion(QStringLiteral("Prova")), 1);
            QVERIFY(!db.TableExists(QStringLiteral("Extra")));
            QVERIFY(!db.TableColumns(QStringLiteral("Item")).contains(QStringLiteral("Note"), Qt::CaseInsensitive));
            long k = -1;
            db.Lookup(k, QStringLiteral("[Kind]"), QStringLiteral("[Item]"));
            // The first step set Kind to 1 and the callback raised it to 101; both changes must be
            // gone.
            QCOMPARE(k, 0L);
            // On a file the backup is kept even after the failure. On a server there is no path,
            // and so no file.
            QCOMPARE(QFile::exists(db.GetLastBackupPath()), !VTestEngine::IsServer());
        }
        QCOMPARE(snapshot(path), before);
        // A failing SQL step fails the same way.
        VdbArchiveDef bad("Prova", 2);
        bad.AddTable("Owner", kOwnerFields, kOwnerIndexes);
        bad.AddTable("Item", kItemFields, kItemIndexes);
        bad.AddExecute(2, "UPDATE [NoSuchTable] SET [X]=1");
        {
            VdbDatabase db;
            db.Open(path);
            QVERIFY(db.CheckSchema(&bad) != 0);
        }
        QCOMPARE(snapshot(path), before);
    }

    // The copy made before an upgrade is as private as the database.
    void backupKeepsTheFileMode_data()
    {
        QTest::addColumn<int>("mode");
        // The modes are octal literals; the leading 0 is needed.
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group reads") << 0640;
        QTest::newRow("group writes") << 0660;
    }
    void backupKeepsTheFileMode()
    {
        QFETCH(int, mode);
        if (VTestEngine::IsServer())
            QSKIP("a server database is upgraded in its transaction, without a file copy");
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        {
            VdbDatabase db;
            createV1(db, path);
        }
        // Set while the database is closed and before the upgrade, so the backup is made from a
        // file that already has this mode.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        VdbArchiveDef v2("Prova", 2);
        v2.AddTable("Owner", kOwnerFields, kOwnerIndexes);
        v2.AddTable("Item", kItemFieldsV2, kItemIndexes);
        VdbDatabase db;
        db.Open(path);
        // The new definition has no steps, only an added column, and that alone is enough for a
        // backup to be made.
        QCOMPARE(db.CheckSchema(&v2), 0);
        QVERIFY(!db.GetLastBackupPath().isEmpty());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(db.GetLastBackupPath()).constData(), &info), 0);
        // The mask drops the file type bits from st_mode. The match must be exact, so the copy
        // cannot rely on the process's umask: with 022, a file created as 0660 would end up as
        // 0640.
        QCOMPARE(int(info.st_mode & 07777), mode);
        // The copy is the old database.
        VdbDatabase copy;
        copy.Open(db.GetLastBackupPath(), VdbDatabase::flagReadOnly);
        QCOMPARE(copy.GetSchemaVersion(QStringLiteral("Prova")), 1);
    }

    // A database that its check refuses is not opened, and the error says
    // why: the cause of the failed check, not only that it failed.
    void refusedOpenSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        {
            VdbDatabase db;
            createV1(db, path);
        }
        VdbSetCheckProcedure([](VdbDatabase *db) {
            static VdbArchiveDef bad("Prova", 2);
            // The initializer of a static runs once, so the definition is filled a single time
            // however often the procedure is called.
            static const bool defined = [] {
                bad.AddTable("Owner", kOwnerFields, kOwnerIndexes);
                bad.AddTable("Item", kItemFields, kItemIndexes);
                bad.AddExecute(2, "UPDATE [NoSuchTable] SET [X]=1");
                return true;
            }();
            Q_UNUSED(defined);
            // The procedure answers 1 to accept the database and 0 to refuse it.
            return db->CheckSchema(&bad) == 0 ? 1 : 0;
        });
        // The procedure applies to every database opened in the process. The guard removes it even
        // when a failed check leaves the function early.
        const auto uninstall = qScopeGuard([] { VdbSetCheckProcedure(nullptr); });
        VdbDatabase db;
        try {
            db.Open(path);
            QFAIL("the database opened");
        } catch (const VdbException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("NoSuchTable")), qPrintable(e.message()));
        }
        // A refused database must not stay half open after the exception.
        QVERIFY(!db.IsOpen());
    }

    void readOnlyOrNewerIsRefused()
    {
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        VdbArchiveDef v1;
        defineV1(v1);
        {
            VdbDatabase db;
            db.Create(path);
            QCOMPARE(db.CheckSchema(&v1), 0);
        }
        VdbArchiveDef v2("Prova", 2);
        v2.AddTable("Owner", kOwnerFields, kOwnerIndexes);
        VdbDatabase ro;
        ro.Open(path, VdbDatabase::flagReadOnly);
        QCOMPARE(ro.CheckSchema(&v1), 0); // up to date: fine even read-only
        // The upgrade would have to write, which a read-only connection does not allow, so it is
        // refused with a non-zero result.
        QVERIFY(ro.CheckSchema(&v2) != 0);
        VdbArchiveDef v0("Prova", 0);
        VdbDatabase rw;
        rw.Open(path);
        QVERIFY(rw.CheckSchema(&v0) != 0); // file newer than the program
    }

    void checkProcedureRunsOnOpen()
    {
        // The class runs once per engine in one process: the counters start
        // afresh each time, and the procedure goes however the function ends.
        static int calls = 0;
        // Static, so that the lambda below can read it without a capture.
        static int answer = 1;
        calls = 0;
        answer = 1;
        VdbSetCheckProcedure([](VdbDatabase *db) {
            ++calls;
            // The procedure must be called with the database already open; otherwise it would
            // answer 1 and the refusal tested below would not happen.
            return db->IsOpen() ? answer : 1;
        });
        const auto uninstall = qScopeGuard([] { VdbSetCheckProcedure(nullptr); });
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(vdbtest::dbPath(dir));
        // Create runs the procedure too, not only Open.
        QCOMPARE(calls, 1);
        db.Close();
        answer = 0;
        // Open without a path reopens the database that was just closed.
        QVERIFY_THROWS_EXCEPTION(VdbException, db.Open());
        QVERIFY(!db.IsOpen());
        VdbSetCheckProcedure(nullptr);
        db.Open();
        // Create and the refused Open make 2; the last Open adds none, as the procedure was
        // removed before it.
        QCOMPARE(calls, 2);
    }
};
VTEST_ENGINE_CLASS(tst_VdbArchiveDef)
#include "tst_VdbArchiveDef.moc"
