#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviDatabases.h"
#include "VArchiviOpen.h"

#include "VPromptScript.h"
#include "VdbSessionMark.h"
#include "VTestServer.h"
#include "VTestWorkWait.h"
#include "VdbConnectionString.h"

#include <QRegularExpression>

#include <QScopeGuard>
#include <QSettings>

#include <memory>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The open archives of the process and the rows other processes see.
class tst_VArchiviAperti : public QObject {
    Q_OBJECT

    // A data bank with one price list, closed again; its id.
    static long makeBank(const QString &file)
    {
        VArchiviDatabaseInit(); // new databases get the schema
        VdbDatabase *db = VArchiviCreateDatabase(file);
        VdbSetCheckProcedure(nullptr);
        db->SetProperty(QStringLiteral("archive-prc"), QStringLiteral("1"));
        db->Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type]) VALUES ('Casa',0)"));
        const long id = long(db->GetLastInsertId());
        VArchiviRemoveDatabase(db);
        return id;
    }

    // Another program, forked: a connection of its own to `name`, archive
    // id open, then nothing until it is killed. Its pid, or -1 (with the
    // test failed) when it could not open the archive.
    static pid_t forkHolder(const QString &name, long id)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            char said = '0';
            try {
                // Both live until the kill.
                auto *other = new VdbDatabase;
                other->Open(name, VdbDatabase::flagServer);
                if (VArchiviOpen(other, id, 0))
                    said = '1';
            } catch (...) {
            }
            (void)!::write(ends[1], &said, 1);
            for (;;)
                ::pause();
        }
        ::close(ends[1]);
        pollfd p{ends[0], POLLIN, 0};
        char said = 0;
        const bool told = pid > 0 && ::poll(&p, 1, VTestWorkWaitMs()) == 1 && ::read(ends[0], &said, 1) == 1;
        ::close(ends[0]);
        if (told && said == '1')
            return pid;
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        return -1;
    }

    static QSettings settings()
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"),
                         QCoreApplication::applicationName());
    }

private slots:
    void cleanup()
    {
        VArchiviAperti::SetWhoHasItDialog(nullptr);
        QVERIFY(VArchiviAperti::s_listArchivi.isEmpty());
    }

    void serverRowsLiveWhileTheArchiveIsOpen()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")}, VdbDatabase::flagServer);
        QVERIFY(f.db.IsServer());
        const long id = f.add(QStringLiteral("Casa"), 0);
        const QString rows = QStringLiteral("[ArchiviAperti]");
        {
            std::unique_ptr<VArchivi> byReference(VArchiviOpen(&f.db, id, 1));
            QCOMPARE(f.count(rows), 0L);
            std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 0));
            QVERIFY(a);
            QCOMPARE(f.count(rows, QStringLiteral("[IdArchivio]=?"), {qlonglong(id)}), 1L);
            QString nome;
            f.db.Lookup(nome, QStringLiteral("[Nome]"), rows);
            QCOMPARE(nome, f.db.GetUser());
            QCOMPARE(VArchiviAperti::s_listArchivi.last().reference, 0);
            QVERIFY(VArchiviAperti::s_listArchivi.last().idRow != 0);
        }
        QCOMPARE(f.count(rows), 0L);
    }

    void anotherUsersRowAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("open anyway") << 1 << true;
        QTest::newRow("give up") << 2 << false;
    }
    void anotherUsersRowAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, opens);
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")}, VdbDatabase::flagServer);
        const long id = f.add(QStringLiteral("Casa"), 0);
        f.db.Execute(QStringLiteral("INSERT INTO [ArchiviAperti] ([IdArchivio],[Data],[Nome]) VALUES (?,?,?)"),
                     {qlonglong(id), QStringLiteral("2026-01-02 10:00:00"), QStringLiteral("rossi")});
        // His program is there: it holds the row's mark.
        const qint32 row = qint32(f.db.GetLastInsertId());
        VdbSessionMark::Hold(f.db, row);
        const auto release = qScopeGuard([&f, row] { VdbSessionMark::Release(f.db, row); });
        static int s_answer;
        static long s_asked;
        s_answer = answer;
        s_asked = 0;
        VArchiviAperti::SetWhoHasItDialog([](VdbDatabase *, long asked) {
            s_asked = asked;
            return s_answer;
        });
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 0));
        QCOMPARE(bool(a), opens);
        QCOMPARE(s_asked, id);
        // A kind that keeps no multi-user rows is never asked about.
        prezzario.m_multi = 0;
        a.reset();
        s_asked = 0;
        a.reset(VArchiviOpen(&f.db, id, 0));
        QVERIFY(a);
        QCOMPARE(s_asked, 0L);
        a.reset();
        // Without the dialog the question goes through the prompt, naming the users.
        prezzario.m_multi = 1;
        VArchiviAperti::SetWhoHasItDialog(nullptr);
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDCANCEL);
            QVERIFY(!VArchiviOpen(&f.db, id, 0));
            QCOMPARE(prompt.Texts().size(), 1);
            // A file names whom its row names; a server the login of the
            // session that holds the mark (this one's, here).
            const QString who = VTestEngine::IsServer() ? f.db.GetUser() : QStringLiteral("rossi");
            QVERIFY2(prompt.Texts().first().contains(who), qPrintable(prompt.Texts().first()));
        }
        VArchiviAperti::RemoveUser(&f.db, QStringLiteral("rossi"));
        QCOMPARE(f.count(QStringLiteral("[ArchiviAperti]")), 0L);
    }

    // A program killed while it has the archive open (as a crash or a cut
    // network ends one) leaves its row: while it lived the row asked who
    // has it; once it is gone the row keeps nobody out.
    void aRowOfAProgramGoneKeepsNobodyOut()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")}, VdbDatabase::flagServer);
        const long id = f.add(QStringLiteral("Casa"), 0);
        const QString rows = QStringLiteral("[ArchiviAperti]");
        // A server started lately counts a row whose mark is not held as a
        // program not back yet, for the bound and ten seconds: the test's
        // server may have just started.
        settings().setValue(QStringLiteral("Database/ServerTimeout"), 2);
        const auto unset = qScopeGuard([] { settings().remove(QStringLiteral("Database/ServerTimeout")); });
        const pid_t pid = forkHolder(f.db.GetName(), id);
        QVERIFY(pid > 0);
        const auto reap = qScopeGuard([pid] {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        });
        QCOMPARE(f.count(rows, QStringLiteral("[IdArchivio]=?"), {qlonglong(id)}), 1L);

        static int s_asked;
        s_asked = 0;
        VArchiviAperti::SetWhoHasItDialog([](VdbDatabase *, long) {
            ++s_asked;
            return int(VPrompt::IDCANCEL);
        });
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 0));
        QVERIFY(!a);
        QCOMPARE(s_asked, 1);

        ::kill(pid, SIGKILL);
        QCOMPARE(::waitpid(pid, nullptr, 0), pid);
        // The server ends the session of a client gone as soon as it reads
        // the closed connection.
        QVERIFY(QTest::qWaitFor([&] {
            s_asked = 0;
            a.reset(VArchiviOpen(&f.db, id, 0));
            return bool(a);
        }, VTestWorkWaitMs()));
        QCOMPARE(s_asked, 0);
        // The row left stays (it is nobody's to remove), beside the new one.
        QCOMPARE(f.count(rows, QStringLiteral("[IdArchivio]=?"), {qlonglong(id)}), 2L);
    }

    // The rows of the table are anyone's to write who may work in the job:
    // whether an archive is open, and by whom, is the server's word. A
    // program's row deleted by someone else still tells the next opener;
    // a row written by someone in another's name, its mark held by his own
    // session, names him, as the server knows his login, and no time.
    void theServerSaysWhoHasAnArchive_data()
    {
        QTest::addColumn<bool>("forged");
        QTest::newRow("a program's row deleted") << false;
        QTest::newRow("a row in another's name") << true;
    }
    void theServerSaysWhoHasAnArchive()
    {
        QFETCH(bool, forged);
        if (!VTestEngine::IsServer())
            QSKIP("a shared file has no logins, and its rows are as they were");
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")}, VdbDatabase::flagServer);
        const long id = f.add(QStringLiteral("Casa"), 0);
        VdbDatabase person;
        person.Open(f.db.GetName(), VdbDatabase::flagServer);
        pid_t pid = -1;
        const auto reap = qScopeGuard([&pid] {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        });
        if (forged) {
            person.Execute(QStringLiteral("INSERT INTO [ArchiviAperti] ([IdArchivio],[Data],[Nome]) VALUES (?,?,?)"),
                           {qlonglong(id), QStringLiteral("2020-01-02 10:00:00"), QStringLiteral("capo")});
            VdbSessionMark::Hold(person, qint32(person.GetLastInsertId()));
        } else {
            pid = forkHolder(f.db.GetName(), id);
            QVERIFY(pid > 0);
            QCOMPARE(person.Execute(QStringLiteral("DELETE FROM [ArchiviAperti] WHERE [IdArchivio]=?"), {qlonglong(id)}), 1);
        }
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDCANCEL);
        const std::unique_ptr<VArchivi> opened(VArchiviOpen(&f.db, id, 0));
        QVERIFY(!opened);
        QCOMPARE(prompt.Texts().size(), 1);
        const QString told = prompt.Texts().first();
        QVERIFY2(told.contains(QStringLiteral("\n ") + f.db.GetUser()), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("capo")) && !told.contains(QStringLiteral("2020")), qPrintable(told));
    }

    // A server that drops the connection (a restart) takes the session's
    // marks with it: the connection made again holds the rows' marks again,
    // so that the archive still open here keeps asking the others.
    void aRowKeepsItsMarkOnAConnectionMadeAgain()
    {
        if (!VTestEngine::IsServer())
            QSKIP("a file's marks live as long as the process");
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")}, VdbDatabase::flagServer);
        const long id = f.add(QStringLiteral("Casa"), 0);
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 0));
        QVERIFY(a);
        const qint32 row = qint32(VArchiviAperti::s_listArchivi.last().idRow);
        QVERIFY(VdbSessionMark::IsHeld(f.db, row));
        long backend = 0;
        f.db.Lookup(backend, QStringLiteral("pg_backend_pid()"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QVERIFY(backend);
        QVERIFY(VTestServer::Instance().Exec(VdbConnectionString(f.db.GetName()).GetInitialCatalog(),
                                             QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(backend)));
        // The statement that meets the dropped connection fails; the next
        // use makes it again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("it has been made again")));
        try {
            f.db.Execute(QStringLiteral("SELECT 1"));
        } catch (const VException &) {
        }
        f.db.Execute(QStringLiteral("SELECT 1"));
        QVERIFY(VdbSessionMark::IsHeld(f.db, row));
    }

    void fileDatabasesKeepNoRows()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        if (VTestEngine::IsServer())
            QSKIP("a database of the server always keeps the rows");
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        f.db.Execute(QStringLiteral("INSERT INTO [ArchiviAperti] ([IdArchivio],[Nome]) VALUES (?,?)"),
                     {qlonglong(id), QStringLiteral("rossi")});
        VPromptScript prompt;
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 0));
        QVERIFY(a);
        QVERIFY(prompt.Texts().isEmpty());
        QCOMPARE(f.count(QStringLiteral("[ArchiviAperti]")), 1L);
    }

    void aDatabaseIsFreedWithItsLastArchive()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        QTemporaryDir dir;
        const QString file = VTestEngine::NewDatabase(dir, QStringLiteral("banca.db"));
        VArchiviDatabaseInit(); // new databases get the schema
        VdbDatabase *db = VArchiviCreateDatabase(file);
        VdbSetCheckProcedure(nullptr);
        QVERIFY(prezzario.IsSupported(db));
        db->Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type]) VALUES ('Casa',0)"));
        const long id = long(db->GetLastInsertId());
        std::unique_ptr<VArchivi> first(VArchiviOpen(db, id, 1));
        std::unique_ptr<VArchivi> second(VArchiviOpen(db, id, 1));
        QVERIFY(first && second);
        first->Close();
        QVERIFY(VArchiviDatabases::Instance().Contains(db));
        second->Close();
        QVERIFY(!VArchiviDatabases::Instance().Contains(db));
        VArchiviDatabases::Instance().FreeAll();
    }

    // A task that opens and closes archive after archive of one bank keeps
    // the bank open meanwhile, the same database each time; it goes when
    // the last keep ends, unless an archive uses it then.
    void aKeptDatabaseStaysUntilTheLastKeepEnds()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        QTemporaryDir dir;
        VArchiviDatabases &dbs = VArchiviDatabases::Instance();
        const QString file = VTestEngine::NewDatabase(dir, QStringLiteral("banca.db"));
        const long id = makeBank(file);
        VdbDatabase *db = nullptr;
        {
            const VArchiviDatabases::Keep outer;
            {
                const VArchiviDatabases::Keep inner;
                for (int round = 0; round < 3; ++round) {
                    VdbDatabase *again = VArchiviGetDatabase(file, 0);
                    QVERIFY(again);
                    QVERIFY(!db || again == db);
                    db = again;
                    std::unique_ptr<VArchivi> archive(VArchiviOpen(db, id, 1));
                    QVERIFY(archive);
                    archive->Close();
                    QVERIFY(dbs.Contains(db));
                    QVERIFY(db->IsOpen());
                }
            }
            QVERIFY(dbs.Contains(db)); // the outer keep holds it still
        }
        QVERIFY(!dbs.Contains(db));

        std::unique_ptr<VArchivi> open;
        {
            const VArchiviDatabases::Keep keep;
            db = VArchiviGetDatabase(file, 0);
            std::unique_ptr<VArchivi> first(VArchiviOpen(db, id, 1));
            QVERIFY(first);
            first->Close();
            open.reset(VArchiviOpen(db, id, 1));
            QVERIFY(open);
        }
        QVERIFY(dbs.Contains(db)); // its archive uses it
        open->Close();
        QVERIFY(!dbs.Contains(db));
        QCOMPARE(dbs.FreeAll(), size_t(0));
    }

    // Removed by name or freed while kept, a database goes at once; the
    // keep's end leaves alone a database opened after it, which no archive
    // gave back.
    void aKeptDatabaseRemovedByNameGoesAtOnce()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        QTemporaryDir dir;
        VArchiviDatabases &dbs = VArchiviDatabases::Instance();
        const QString one = VTestEngine::NewDatabase(dir, QStringLiteral("uno.db"));
        const QString two = VTestEngine::NewDatabase(dir, QStringLiteral("due.db"));
        const long idOne = makeBank(one);
        const long idTwo = makeBank(two);
        const auto openAndClose = [](VdbDatabase *db, long id) {
            std::unique_ptr<VArchivi> archive(VArchiviOpen(db, id, 1));
            QVERIFY(archive);
            archive->Close();
        };
        VdbDatabase *fresh = nullptr;
        {
            const VArchiviDatabases::Keep keep;
            VdbDatabase *first = VArchiviGetDatabase(one, 0);
            openAndClose(first, idOne);
            QVERIFY(dbs.Contains(first));
            VArchiviRemoveDatabase(first);
            QVERIFY(!dbs.Contains(first));
            VdbDatabase *second = VArchiviGetDatabase(two, 0);
            openAndClose(second, idTwo);
            QCOMPARE(dbs.FreeAll(), size_t(0));
            QVERIFY(!dbs.Contains(second));
            fresh = VArchiviGetDatabase(one, 0);
            QVERIFY(fresh);
        }
        QVERIFY(dbs.Contains(fresh));
        QVERIFY(fresh->IsOpen());
        QCOMPARE(dbs.FreeAll(), size_t(0));
    }

    // Switching the current database keeps the old one while an archive
    // uses it; the current one is never freed by an archive that closes.
    void makeCurrentKeepsDatabasesInUse()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        QTemporaryDir dir;
        VArchiviDatabases &dbs = VArchiviDatabases::Instance();
        const QString one = VTestEngine::NewDatabase(dir, QStringLiteral("uno.db")), two = VTestEngine::NewDatabase(dir, QStringLiteral("due.db"));
        const long id = makeBank(one);
        makeBank(two);
        VdbDatabase *first = VArchiviGetDatabase(one, 1);
        QCOMPARE(dbs.Current(), first);
        std::unique_ptr<VArchivi> archive(VArchiviOpen(first, id, 1));
        QVERIFY(archive);
        VdbDatabase *second = VArchiviGetDatabase(two, 1);
        QCOMPARE(dbs.Current(), second);
        QVERIFY(dbs.Contains(first)); // the archive still uses it
        VArchiviRemoveDatabase(second); // current: nothing happens
        QVERIFY(dbs.Contains(second));
        VArchiviRemoveDatabase(first); // still in use
        QVERIFY(!dbs.Free(first));
        QVERIFY(dbs.Contains(first));
        archive->Close(); // its last archive: freed with it
        QVERIFY(!dbs.Contains(first));
        QCOMPARE(dbs.FreeAll(), size_t(0));
    }

    // The sequence that crashed a test run at random: a second fixture frees
    // the library's databases while the first fixture's archives are open,
    // then the first fixture closes them, reading the rights of their
    // database. The registry keeps a database that an archive uses, so the
    // closing archive meets a live database, which goes with it.
    void databaseInUseOutlivesAnotherFixturesCleanup()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        QTemporaryDir dir;
        VArchiviDatabases &dbs = VArchiviDatabases::Instance();
        const QString outerFile = VTestEngine::NewDatabase(dir, QStringLiteral("esterno.db"));
        const QString innerFile = VTestEngine::NewDatabase(dir, QStringLiteral("interno.db"));
        const long outerId = makeBank(outerFile);
        const long innerId = makeBank(innerFile);
        const size_t before = dbs.List().size();
        // (Fewer rounds on a server, where every round opens connections.)
        const int rounds = VTestEngine::IsServer() ? 10 : 200;
        for (int round = 0; round < rounds; ++round) {
            VdbDatabase *outerDb = VArchiviGetDatabase(outerFile, 0);
            std::unique_ptr<VArchivi> outer(VArchiviOpen(outerDb, outerId, 1));
            QVERIFY(outer);
            {
                std::unique_ptr<VArchivi> inner(VArchiviOpen(VArchiviGetDatabase(innerFile, 0), innerId, 1));
                QVERIFY(inner);
                inner->Close();
                dbs.FreeAll(); // the inner fixture's cleanup
            }
            QVERIFY(dbs.Contains(outerDb));
            QCOMPARE(outer->GetDatabase(), outerDb);
            QVERIFY(!outer->IsReadOnly());
            outer->Close();
            QVERIFY(!dbs.Contains(outerDb));
            QCOMPARE(dbs.List().size(), before);
        }
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviAperti)
#include "tst_VArchiviAperti.moc"
