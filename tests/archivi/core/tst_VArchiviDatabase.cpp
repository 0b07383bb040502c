#include "vtest.h"
#include "VTestWorkWait.h"
#include "FakeArchiviType.h"
#include "VArchiviArchiveDef.h"
#include "VArchiviCheckProgress.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviDatabases.h"

#include "VTestEngine.h"
#include "VTestServer.h"
#include "VdbArchiveDef.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbException.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QStringList kTables = {
    "ArchiviTipologie", "Dedezov", "ArchiviTipologieLavoro", "ArchiviRevisione", "EventiCategoria",
    "DatabaseInfo", "DatabasePermission", "ArchiviComponent", "Evidenziatori", "Pagamenti", "Iva",
    "CapitoliStandard", "CategorieStandardNomi", "CategorieStandard", "CategorieStandardPertinenti",
    "CategorieStandardAttributi", "CategorieStandardAttributiValore", "ArchiviAperti", "ArchiviFormati",
    "ArchiviInformation", "RecycledArchiviTipLav", "RecycledArchiviTipologi", "RecycledCapitoliStd",
    "RecycledCategorieStd", "RecycledCategorieStd2", "RecycledCategorieStd3", "RecycledCategorieStd4",
    "RecycledCategorieStd5", "RecycledCategorieStd6", "RecycledCategorieStd7", "RecycledCategorieStd8",
    "RecycledCategorieStd9", "RecycledCategorieStd10"};

// What a database holds, asked by the engine's own client rather than the
// layer: the sqlite3 shell for a file, a connection of the test server's own
// for a server database (with the query written for it).
QString outside(const QString &name, const QString &fileSql, const QString &serverSql)
{
    if (VTestEngine::IsServer())
        return VTestServer::Instance().Query(name, serverSql);
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {name, fileSql});
    if (!p.waitForFinished(VTestWorkWaitMs(30000)))
        return QStringLiteral("<timeout>");
    // The shell knows none of the layer's collations: queries here avoid
    // comparing text columns, and an error shows in the result.
    return (QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())).trimmed();
}

QString shell(const QString &name, const QString &sql)
{
    return outside(name, sql, sql);
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The state of a database a failed upgrade must leave alone: the file's
// bytes, or on a server the catalogue rows, versions, tables and columns.
QString stateOf(const QString &name)
{
    if (!VTestEngine::IsServer())
        return QString::fromLatin1(fileHash(name).toHex());
    return outside(name, QString(),
                   "SELECT string_agg(table_name || '.' || column_name, ',' ORDER BY table_name, column_name) "
                   "FROM information_schema.columns WHERE table_schema = 'public'")
        + outside(name, QString(), "SELECT string_agg(name || '=' || version, ',' ORDER BY name) FROM vdbschema")
        + outside(name, QString(), "SELECT string_agg(id || ':' || numero, ',' ORDER BY id) FROM archivirevisione");
}

QString version(const QString &name)
{
    return outside(name, "SELECT Version FROM VdbSchema WHERE Name COLLATE BINARY = 'Dedezov'",
                   "SELECT version FROM vdbschema WHERE name::text = 'Dedezov'");
}

// A table of one counter column, as the new-id function uses it.
void makeCounter(VdbDatabase &db)
{
    static const VdbFieldDef fields[] = {{"Id", adInteger, 0, vdbFieldAutoKey}, {nullptr}};
    static const VdbIndexDef key[] = {{vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}}, {0, nullptr}};
    VdbArchiveDef def("Contatore", 1);
    def.AddTable("Contatore", fields, key);
    QCOMPARE(db.CheckSchema(&def), 0);
}

// A database at an older version of the catalogue schema, with the rows each
// upgrade step acts on: two archives without component rows, a category
// without subdivision and, up to version 19, revisions numbered per update.
void buildOldDatabase(const QString &path, int version)
{
    VdbSetCheckProcedure(nullptr);
    {
        VdbDatabase db;
        db.Create(path);
        QCOMPARE(db.CheckSchema(VArchiviGetArchiveDef()), 0);
        db.Execute("INSERT INTO Dedezov (Id, Name, Type) VALUES (1, 'Casa', 0)");
        db.Execute("INSERT INTO Dedezov (Id, Name, Type) VALUES (2, 'Scuola', 0)");
        db.Execute("INSERT INTO CategorieStandard (Id, Codice) VALUES (1, 'A')");
        // Rights rows of the job, of archive 1 and of an archive gone (99),
        // which earlier versions could leave behind.
        if (db.IsServer())
            QVERIFY(VTestServer::Instance().Exec(VdbConnectionString(path).GetInitialCatalog(),
                                                 QStringLiteral("ALTER TABLE databasepermission DROP CONSTRAINT "
                                                                "databasepermission_idarchivio_cascadekey")));
        for (const QVariant &archive : {QVariant(), QVariant(1), QVariant(99)})
            db.Execute("INSERT INTO DatabasePermission (UserName, IsUser, Archive, Permission, Access, IdArchivio) "
                       "VALUES ('ospite', 1, 0, 5, 1, ?)",
                       {archive});
        if (version <= 19) {
            // The unique numbering came later (on a server its index form too).
            db.Execute("DROP INDEX IF EXISTS ArchiviRevisione_IdUnique");
            db.Execute("DROP INDEX IF EXISTS ArchiviRevisione_SQLOpenIndexU");
            db.Execute("CREATE TABLE ArchiviAggiornamento (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Numero INTEGER)");
            db.Execute("ALTER TABLE ArchiviRevisione ADD COLUMN IdAggiornamento INTEGER");
            db.Execute("CREATE INDEX ArchiviRevisione_IdAggiornamento ON ArchiviRevisione (IdAggiornamento)");
            db.Execute("CREATE INDEX ArchiviRevisione_Id ON ArchiviRevisione (IdAggiornamento, Numero)");
            // Archive 1: update 10 (own number 1) with revisions 5..7, update 11
            // (own number 2) with revisions 1..2; archive 2: update 12 with 3..4.
            db.Execute("INSERT INTO ArchiviAggiornamento VALUES (10, 1, 1), (11, 1, 2), (12, 2, 1)");
            const int revs[][3] = {{1, 10, 5}, {1, 10, 6}, {1, 10, 7}, {1, 11, 1}, {1, 11, 2}, {2, 12, 3}, {2, 12, 4}};
            for (const auto &r : revs)
                db.Execute("INSERT INTO ArchiviRevisione (IdArchivio, IdAggiornamento, Numero) VALUES (?,?,?)", {r[0], r[1], r[2]});
        }
        db.Execute("UPDATE VdbSchema SET Version=? WHERE Name='Dedezov'", {version});
        db.Close();
    }
    VArchiviDatabaseInit();
}

} // namespace

class tst_VArchiviDatabase : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // A new database (a file, or a database of the test server).
    QString path(const char *name) const { return VTestEngine::NewDatabase(m_dir, QString::fromLatin1(name)); }

private slots:
    void init() { VArchiviDatabaseInit(); }
    void cleanup()
    {
        VArchiviDatabases::Instance().FreeAll();
        VdbSetCheckProcedure(nullptr);
    }

    void newFileGetsWholeSchema()
    {
        FakeArchiviType good(0, QStringLiteral("prc"), 0);
        FakeArchiviType bad(4, QStringLiteral("cap"), 1);
        const QString file = path("nuovo.db");
        VdbDatabase *db = VArchiviCreateDatabase(file);
        QVERIFY(db && db->IsOpen());
        QCOMPARE(db->GetProperty("archive-prc"), QStringLiteral("1"));
        QCOMPARE(db->GetProperty("archive-cap"), QString());
        // The job kind reports 255, outside the check order: never recorded.
        QCOMPARE(db->GetProperty("archive-crt"), QString());
        QVERIFY(good.IsSupported(db));
        QVERIFY(!bad.IsSupported(db));
        db->Close();

        // Seen from outside, by the engine's own client.
        const QStringList tables = outside(file, ".tables",
                                           "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public'")
                                       .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (const QString &t : kTables)
            QVERIFY2(tables.contains(t, Qt::CaseInsensitive), qPrintable(t));
        QCOMPARE(version(file), QStringLiteral("38"));
        if (VTestEngine::IsServer()) {
            // The server's own forms: its indexes with included columns, NULLs
            // equal in unique ones, and the trigger that keeps one root chapter.
            QCOMPARE(outside(file, {}, "SELECT indexdef LIKE '%INCLUDE (id)%' AND indexdef LIKE '%NULLS NOT DISTINCT%' "
                                       "FROM pg_indexes WHERE indexname = 'dedezov_sqlisunico'"),
                     QStringLiteral("true"));
            QCOMPARE(outside(file, {}, "SELECT count(*) FROM pg_trigger WHERE tgname LIKE 'capitolistandard_trg_tiporootunico%'"),
                     QStringLiteral("2"));
        }
    }

    void failedCheckLeavesSupportRemoved()
    {
        FakeArchiviType good(0, QStringLiteral("prc"), 0);
        const QString file = path("futuro.db");
        VArchiviCreateDatabase(file);
        VArchiviDatabases::Instance().FreeAll();
        {
            VdbDatabase raw;
            VdbSetCheckProcedure(nullptr);
            raw.Open(file);
            QCOMPARE(raw.GetProperty("archive-prc"), QStringLiteral("1"));
            raw.Execute("UPDATE VdbSchema SET Version=99 WHERE Name='Dedezov'");
            const int checks = good.m_checks;
            VArchiviCheckProgress progress;
            QCOMPARE(VArchiviDatabaseCheck(&raw, progress), 0);
            QCOMPARE(raw.GetProperty("archive-prc"), QString());
            QCOMPARE(good.m_checks, checks); // the kinds are not asked after the refusal
        }
    }

    void checkLinesFollowTheRegisteredKinds()
    {
        FakeArchiviType subjects(8, QStringLiteral("ana"));
        FakeArchiviType price(0, QStringLiteral("prc"));
        FakeArchiviType safety(5, QStringLiteral("sic"), 1);
        VdbDatabase db;
        VdbSetCheckProcedure(nullptr);
        db.Create(path("linee.db"));
        VArchiviCheckProgress progress;
        QCOMPARE(VArchiviDatabaseCheck(&db, progress), 1);
        // Line 0 is the schema; then the kinds in the check order, the
        // unregistered ones (16, 1, ...) taking no line.
        QCOMPARE(progress.GetLines().mid(1), QStringList({"Tipo 8", "Tipo 0", "Tipo 5"}));
        for (int i = 0; i < progress.GetLines().size(); ++i)
            QVERIFY(progress.IsChecked(i));
        QVERIFY(!progress.IsCancelEnabled());
        QCOMPARE(db.GetProperty("archive-sic"), QString());
        QCOMPARE(db.GetProperty("archive-ana"), QStringLiteral("1"));
    }

    void closedDatabaseIsLeftAlone()
    {
        VdbDatabase closed;
        VArchiviCheckProgress progress;
        QCOMPARE(VArchiviDatabaseCheck(&closed, progress), 1);
        QVERIFY(progress.GetLines().isEmpty());
        QCOMPARE(VArchiviDatabaseCheck(nullptr, progress), 1);
    }

    void upgradeSteps_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("components");  // archives with component 0
        QTest::addColumn<QString>("revisions");   // IdArchivio:Numero in id order
        QTest::addColumn<QString>("suddivisione");
        QTest::newRow("17") << 17 << "1,2" << "1:0,1:1,1:2,1:3,1:4,2:0,2:1" << "0";
        QTest::newRow("19") << 19 << "" << "1:0,1:1,1:2,1:3,1:4,2:0,2:1" << "0";
        QTest::newRow("34") << 34 << "" << "" << "0";
        QTest::newRow("37") << 37 << "" << "" << "";
    }
    void upgradeSteps()
    {
        QFETCH(int, version);
        QFETCH(QString, components);
        QFETCH(QString, revisions);
        QFETCH(QString, suddivisione);
        const QString file = path(qPrintable(QStringLiteral("v%1.db").arg(version)));
        buildOldDatabase(file, version);
        VdbDatabase *db = VArchiviGetDatabase(file, 0);
        QVERIFY(db);
        QCOMPARE(db->GetSchemaVersion("Dedezov"), 38);
        db->Close();
        VArchiviDatabases::Instance().FreeAll();

        QCOMPARE(outside(file, "SELECT group_concat(IdArchivio) FROM (SELECT IdArchivio FROM ArchiviComponent WHERE Component=0 ORDER BY IdArchivio)",
                         "SELECT string_agg(idarchivio::text, ',' ORDER BY idarchivio) FROM archivicomponent WHERE component=0"),
                 components);
        QCOMPARE(outside(file, "SELECT group_concat(IdArchivio || ':' || Numero) FROM (SELECT IdArchivio, Numero FROM ArchiviRevisione ORDER BY Id)",
                         "SELECT string_agg(idarchivio || ':' || numero, ',' ORDER BY id) FROM archivirevisione"),
                 revisions);
        QCOMPARE(shell(file, "SELECT Suddivisione FROM CategorieStandard WHERE Id=1"), suddivisione);
        // The rows of the archive gone went; the others stay.
        QCOMPARE(outside(file, "SELECT group_concat(COALESCE(IdArchivio, 0)) FROM (SELECT IdArchivio FROM DatabasePermission ORDER BY 1)",
                         "SELECT string_agg(COALESCE(idarchivio, 0)::text, ',' ORDER BY idarchivio NULLS FIRST) FROM databasepermission"),
                 QStringLiteral("0,1"));
        QCOMPARE(outside(file, "SELECT count(*) FROM sqlite_master WHERE name='ArchiviAggiornamento'",
                         "SELECT count(*) FROM pg_class WHERE relname='archiviaggiornamento'"),
                 QStringLiteral("0"));
        if (version <= 19) {
            QVERIFY(!outside(file, "PRAGMA table_info(ArchiviRevisione)",
                             "SELECT column_name FROM information_schema.columns WHERE table_name='archivirevisione'")
                         .contains("IdAggiornamento", Qt::CaseInsensitive));
            // The unique numbering is in force again once renumbered.
            QVERIFY(shell(file, "INSERT INTO ArchiviRevisione (IdArchivio, Numero) VALUES (1, 4)").contains("UNIQUE", Qt::CaseInsensitive));
            QCOMPARE(shell(file, "SELECT count(*) FROM ArchiviRevisione WHERE IdArchivio=1 AND Numero=4"), QStringLiteral("1"));
        }
    }

    void failingStepLeavesFileAsItWas()
    {
        const QString file = path("rotto.db");
        buildOldDatabase(file, 19);
        // Without the table of updates the version-20 step cannot run.
        shell(file, "DROP TABLE ArchiviAggiornamento");
        const QString before = stateOf(file);
        QVERIFY(!VArchiviGetDatabase(file, 0));
        QCOMPARE(stateOf(file), before);
        QCOMPARE(version(file), QStringLiteral("19"));
    }

    void uniqueCatalogueNames_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("deleteDate");
        QTest::addColumn<bool>("refused");
        QTest::newRow("root, live") << "NULL" << "NULL" << true;
        QTest::newRow("folder, live") << "7" << "NULL" << true;
        QTest::newRow("recycled at other times") << "7" << "'2026-01-0%1 10:00:00'" << false;
    }
    void uniqueCatalogueNames()
    {
        QFETCH(QString, parent);
        QFETCH(QString, deleteDate);
        QFETCH(bool, refused);
        VdbDatabase *db = VArchiviCreateDatabase(path("unico.db"));
        auto insert = [&](int n) {
            db->Execute(QStringLiteral("INSERT INTO Dedezov (Name, Type, IsUnico, IdParent, DeleteDate) VALUES ('Casa', 0, NULL, %1, %2)")
                            .arg(parent, deleteDate.arg(n)));
        };
        insert(1);
        bool threw = false;
        try {
            insert(2);
        } catch (const VException &) {
            threw = true;
        }
        QCOMPARE(threw, refused);
        // The name is compared without regard to case, too.
        if (refused)
            QVERIFY_THROWS_EXCEPTION(VException,
                db->Execute(QStringLiteral("INSERT INTO Dedezov (Name, Type, IdParent) VALUES ('CASA', 0, %1)").arg(parent)));
    }

    void oneRootChapterPerType()
    {
        VdbDatabase *db = VArchiviCreateDatabase(path("capitoli.db"));
        db->Execute("INSERT INTO CapitoliStandard (Id, Tipo, IdParent) VALUES (1, 1, NULL)");
        db->Execute("INSERT INTO CapitoliStandard (Id, Tipo, IdParent) VALUES (2, 2, 0)");
        db->Execute("INSERT INTO CapitoliStandard (Id, Tipo, IdParent) VALUES (3, 1, 1)");
        QVERIFY_THROWS_EXCEPTION(VException, db->Execute("INSERT INTO CapitoliStandard (Id, Tipo, IdParent) VALUES (4, 1, 0)"));
        QVERIFY_THROWS_EXCEPTION(VException, db->Execute("UPDATE CapitoliStandard SET IdParent=NULL WHERE Id=3"));
        db->Execute("UPDATE CapitoliStandard SET Codice='x' WHERE Id=1");
    }

    void newIdByTable()
    {
        VdbDatabase *db = VArchiviCreateDatabase(path("contatore.db"));
        makeCounter(*db);
        const long first = VArchiviGetNewIdByTable(db, "Contatore");
        QCOMPARE(first, 1L);
        QCOMPARE(VArchiviGetNewIdByTable(db, "Contatore"), 2L);
        long rows = 0;
        db->Lookup(rows, "count(*)", "Contatore");
        QCOMPARE(rows, 1L);
        QCOMPARE(VArchiviGetNewIdByTable(db, QString()), 0L);
        QCOMPARE(VArchiviGetNewIdByTable(nullptr, "Contatore"), 0L);
        QCOMPARE(VArchiviGetNewIdByTable(db, "NonEsiste"), 0L);
    }

    void newIdOnReadOnlyDatabaseIsZero()
    {
        const QString file = path("sola.db");
        makeCounter(*VArchiviCreateDatabase(file));
        VArchiviDatabases::Instance().FreeAll();
        VdbDatabase ro;
        ro.Open(file, VdbDatabase::flagReadOnly);
        QCOMPARE(VArchiviGetNewIdByTable(&ro, "Contatore"), 0L);
    }

    // A database opened read-only is checked without writing: it opens,
    // and the kinds keep the support recorded by the last writable check.
    void readOnlyDatabaseOpens()
    {
        FakeArchiviType good(0, QStringLiteral("prc"), 0);
        FakeArchiviType bad(4, QStringLiteral("cap"), 1);
        const QString file = path("lettura.db");
        VArchiviCreateDatabase(file);
        VArchiviDatabases::Instance().FreeAll();
        if (!VTestEngine::IsServer())
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
        VdbDatabase ro;
        ro.Open(file, VdbDatabase::flagReadOnly);
        QVERIFY(ro.IsOpen());
        QVERIFY(good.IsSupported(&ro));
        QVERIFY(!bad.IsSupported(&ro));
        ro.Close();
        VdbSetCheckProcedure(nullptr);
        VdbDatabase raw;
        raw.Open(file, VdbDatabase::flagReadOnly);
        QCOMPARE(raw.GetProperty("archive-prc"), QStringLiteral("1"));
    }

    // A database of the version every earlier program wrote, opened by a
    // connection that may only read it (the layer's read-only open, a
    // connection text with Mode=1): it reads as it is and stays untouched,
    // for the next connection that may write to bring it up to date. An
    // older one, whose later steps add what readers need, is still refused.
    void previousVersionReadsReadOnly_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("mode");
        QTest::addColumn<bool>("opens");
        QTest::newRow("37, read-only open") << 37 << false << true;
        QTest::newRow("37, Mode=1") << 37 << true << true;
        QTest::newRow("34, read-only open") << 34 << false << false;
    }
    void previousVersionReadsReadOnly()
    {
        QFETCH(int, stored);
        QFETCH(bool, mode);
        QFETCH(bool, opens);
        const QString file = path(qPrintable(QStringLiteral("sola-v%1-%2.db").arg(stored).arg(mode)));
        buildOldDatabase(file, stored);
        const QString before = stateOf(file);
        VdbConnectionString connection(file);
        if (mode)
            connection.SetMode(1);
        {
            VdbDatabase ro;
            if (opens) {
                ro.Open(connection.GetText(), mode ? 0 : VdbDatabase::flagReadOnly);
                QVERIFY(ro.IsOpen());
                QVERIFY(ro.IsReadOnly());
                long archives = 0;
                ro.Lookup(archives, "count(*)", "Dedezov");
                QCOMPARE(archives, 2L);
            } else {
                QVERIFY_THROWS_EXCEPTION(VdbException, ro.Open(connection.GetText(), VdbDatabase::flagReadOnly));
            }
        }
        QCOMPARE(stateOf(file), before);
        QCOMPARE(version(file), QString::number(stored));
        // A connection that may write brings it up to date.
        VdbDatabase *db = VArchiviGetDatabase(file, 0);
        QVERIFY(db);
        QCOMPARE(db->GetSchemaVersion("Dedezov"), 38);
    }

    void sameConnectionOpensOnce()
    {
        const QString file = path("una.db");
        VArchiviCreateDatabase(file);
        VArchiviDatabases::Instance().FreeAll();
        VdbDatabase *a = VArchiviGetDatabase(file, 0);
        // The same database named another way.
        VdbConnectionString other(file);
        other.SetValue(QStringLiteral("Provider"), other.GetProvider().toUpper());
        VdbDatabase *b = VArchiviGetDatabase(other.GetText(), 0);
        QVERIFY(a);
        QCOMPARE(a, b);
        QCOMPARE(VArchiviDatabases::Instance().List().size(), size_t(1));
        QVERIFY(!VArchiviGetDatabase(path("manca.db"), 0));
    }

    // On a server an existing database is never emptied: making it again is
    // refused and leaves it as it was.
    void createRefusesAnExistingServerDatabase()
    {
        if (!VTestEngine::IsServer())
            QSKIP("a file is replaced (createReplacesOnlyWhenComplete)");
        const QString name = path("esistente");
        VdbDatabase *db = VArchiviCreateDatabase(name);
        db->Execute("INSERT INTO Dedezov (Name, Type) VALUES ('Casa', 0)");
        VArchiviDatabases::Instance().FreeAll();
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviCreateDatabase(name));
        VArchiviDatabases::Instance().FreeAll();
        QCOMPARE(outside(name, {}, "SELECT name FROM dedezov"), QStringLiteral("Casa"));
    }

    void createReplacesOnlyWhenComplete()
    {
        if (VTestEngine::IsServer())
            QSKIP("a server database is never replaced (createRefusesAnExistingServerDatabase)");
        const QString file = path("scelto.db");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
        f.close();
        VdbDatabase *db = VArchiviCreateDatabase(file);
        QVERIFY(db->IsOpen());
        QCOMPARE(db->GetSchemaVersion("Dedezov"), 38);
        // Nothing else is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({"scelto.db.*", ".scelto.db.*"}, QDir::Files | QDir::Hidden), QStringList());

        // A database that cannot be made leaves the chosen file untouched.
        VArchiviDatabases::Instance().FreeAll();
        const QString kept = path("tenuto.db");
        QVERIFY(QFile::copy(file, kept));
        const QByteArray before = fileHash(kept);
        VdbSetCheckProcedure([](VdbDatabase *) { return 0; });
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviCreateDatabase(kept));
        QCOMPARE(fileHash(kept), before);
    }

    // A program that never frees the library's databases still ends cleanly,
    // and what it wrote is there afterwards.
    void databasesLeftOpenAtExit()
    {
        if (VTestEngine::IsServer())
            QSKIP("the program names its databases by file");
        const QString file = path("uscita.db");
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/archivi_exitcheck"), {file});
        QVERIFY2(p.waitForFinished(VTestWorkWaitMs()), qPrintable(p.errorString()));
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("open"));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, p.readAllStandardError().constData());
        QCOMPARE(p.exitCode(), 0);
        VdbDatabase db;
        db.Open(file + QStringLiteral("-2"));
        QCOMPARE(db.GetSchemaVersion("Dedezov"), 38);
    }
};
VTEST_ENGINE_CLASS(tst_VArchiviDatabase)
#include "tst_VArchiviDatabase.moc"
