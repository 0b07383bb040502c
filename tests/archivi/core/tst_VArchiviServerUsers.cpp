#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviOpen.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviResource.h"

#include "VResourceLanguage.h"
#include "VTestServer.h"
#include "VdbConnectionString.h"
#include "VdbException.h"
#include "VPromptScript.h"

#include <memory>

// Several people on one job database of the server, each with a login of
// his own: who has an archive open, and who may open it.
class tst_VArchiviServerUsers : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeArchiviKind> m_kind;
    std::unique_ptr<ArchiviDb> m_owner; // the superuser, owner of the database
    VdbDatabase m_mario, m_luigi, m_capo;
    QString m_marioLogin, m_luigiLogin, m_capoLogin, m_ufficio;
    long m_id = 0;

private slots:
    void init()
    {
        m_kind = std::make_unique<FakeArchiviKind>(0, QStringLiteral("prc"));
        m_owner = std::make_unique<ArchiviDb>(QStringList{QStringLiteral("prc")});
        m_id = m_owner->add(QStringLiteral("Casa"), 0);
        VTestServer &server = VTestServer::Instance();
        const QString database = VdbConnectionString(m_owner->db.GetName()).GetInitialCatalog();
        // The administrators' group of the settings' default, and an office.
        server.CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
        m_ufficio = server.CreateGroup(QStringLiteral("ufficio"));
        m_marioLogin = server.CreateLogin(QStringLiteral("mario"), {m_ufficio});
        m_luigiLogin = server.CreateLogin(QStringLiteral("luigi"), {m_ufficio});
        m_capoLogin = server.CreateLogin(QStringLiteral("capo"), {QStringLiteral("QuarzelAdmin")});
        for (const QString &login : {m_marioLogin, m_luigiLogin, m_capoLogin})
            server.GrantAll(database, login);
        m_mario.Open(server.Connection(database, m_marioLogin));
        m_luigi.Open(server.Connection(database, m_luigiLogin));
        m_capo.Open(server.Connection(database, m_capoLogin));
    }
    void cleanup()
    {
        VArchiviAperti::SetWhoHasItDialog(nullptr);
        for (VdbDatabase *db : {&m_mario, &m_luigi, &m_capo})
            db->Close();
        m_owner.reset();
        m_kind.reset();
    }

    // One login opens an archive; another sees him in the who-has-it list
    // and may give up, or open once the first has closed it.
    void whoHasItListsTheOtherLogin()
    {
        std::unique_ptr<VArchivi> marios(VArchiviOpen(&m_mario, m_id, 0));
        QVERIFY(marios);
        QCOMPARE(m_mario.GetUser(), m_marioLogin);

        static QStringList s_seen;
        s_seen.clear();
        VArchiviAperti::SetWhoHasItDialog([](VdbDatabase *db, long id) {
            QSqlQuery q = db->Query(QStringLiteral("SELECT [Data],[Nome] FROM [ArchiviAperti] WHERE [IdArchivio]=?"), {id});
            while (q.next())
                s_seen << q.value(1).toString();
            return int(VPrompt::IDCANCEL);
        });
        QVERIFY(!VArchiviOpen(&m_luigi, m_id, 0));
        QCOMPARE(s_seen, QStringList{m_marioLogin});

        // Without the dialog the prompt names him.
        VArchiviAperti::SetWhoHasItDialog(nullptr);
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDCANCEL);
            QVERIFY(!VArchiviOpen(&m_luigi, m_id, 0));
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY(prompt.Texts().first().contains(m_marioLogin));
        }
        marios.reset();
        VPromptScript quiet;
        std::unique_ptr<VArchivi> luigis(VArchiviOpen(&m_luigi, m_id, 0));
        QVERIFY(luigis);
        QVERIFY(quiet.Texts().isEmpty());
    }

    // The right to open, from the rows the owner wrote: the office is
    // refused, one of its members allowed by a row of his own; an
    // administrator by role and the database's owner always may.
    void openRightFollowsTheRoles()
    {
        m_owner->db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[Archive],[Permission],[Access]) "
                                           "VALUES (?,0,0,5,2)"),
                            {m_ufficio});
        m_owner->db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[Archive],[Permission],[Access],"
                                           "[IdArchivio]) VALUES (?,1,0,5,1,?)"),
                            {m_luigiLogin, qlonglong(m_id)});
        {
            VPromptScript prompt;
            QVERIFY(!VArchiviOpen(&m_mario, m_id, 0));
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY(prompt.Texts().first().startsWith(VArchiviLoadString(15197)));
        }
        const VArchiviPermissionInfo mario(&m_mario, m_id);
        QCOMPARE(mario.GetCurUser(), m_marioLogin);
        QCOMPARE(mario.GetGroups(), QStringList{m_ufficio});
        QCOMPARE(mario.IsAdministrator(), 0);

        std::unique_ptr<VArchivi> luigis(VArchiviOpen(&m_luigi, m_id, 0));
        QVERIFY(luigis);
        luigis.reset();

        const VArchiviPermissionInfo capo(&m_capo, m_id);
        QCOMPARE(capo.IsAdministrator(), 1);
        std::unique_ptr<VArchivi> capos(VArchiviOpen(&m_capo, m_id, 0));
        QVERIFY(capos);
        capos.reset();

        VArchiviPermissionInUseReset(&m_owner->db);
        const VArchiviPermissionInfo owner(&m_owner->db, m_id);
        QCOMPARE(owner.IsAdministrator(), 1);
    }

    // Opening a current database writes nothing, so a login that may only
    // read the tables opens it; a login without rights is refused and told
    // so; an old database that this login cannot upgrade is refused with
    // the server's cause.
    void openingAndTheRightsOfALogin()
    {
        // The library's check runs at every open, as in the program.
        VdbSetCheckProcedure(static_cast<int (*)(VdbDatabase *)>(&VArchiviDatabaseCheck));
        struct Restore {
            ~Restore() { VdbSetCheckProcedure(nullptr); }
        } restore;
        VTestServer &server = VTestServer::Instance();
        const QString database = VdbConnectionString(m_owner->db.GetName()).GetInitialCatalog();
        const QString reader = server.CreateLogin(QStringLiteral("lettore"));
        QVERIFY(server.Exec(database, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(reader)));
        {
            VdbDatabase db;
            db.Open(server.Connection(database, reader));
            QVERIFY(db.IsOpen());
            QVERIFY(!db.IsReadOnly());
        }

        const QString none = server.CreateLogin(QStringLiteral("nessuno"));
        VdbDatabase refused;
        try {
            refused.Open(server.Connection(database, none));
            QFAIL("a login without rights opened the database");
        } catch (const VdbException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("this login has no rights on the database")), qPrintable(e.message()));
        }
        QVERIFY(!refused.IsOpen());

        QVERIFY(server.Exec(database, QStringLiteral("UPDATE vdbschema SET version = version - 1")));
        VdbDatabase old;
        try {
            old.Open(server.Connection(database, reader));
            QFAIL("an old database was opened without its upgrade");
        } catch (const VdbException &e) {
            // Who must open it first, in the program's words.
            QVERIFY2(e.message().contains(VResourceLanguage::Lookup(QStringLiteral("Vdb"), 141, VResourceLanguage::Italian).arg(server.SuperUser())),
                     qPrintable(e.message()));
        }
    }
};
VTEST_SERVER_CLASS(tst_VArchiviServerUsers)
#include "tst_VArchiviServerUsers.moc"
