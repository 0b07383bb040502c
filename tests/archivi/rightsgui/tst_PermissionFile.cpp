#include "vtest.h"
#include "ArchiviFixture.h"
#include "BrowserDriver.h"

#include "VArchiviJobGroups.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionFile.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviPropertyDlg.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviResource.h"
#include "VConfigRegistry.h"
#include "VTestServer.h"
#include "VdbConnectionString.h"
#include "VdbException.h"
#include "VdbServerRoles.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace browserdriver;

namespace {

QString literal(const QString &text)
{
    return VTestServer::Literal(text);
}

QString quoted(const QString &name)
{
    return VTestServer::Quoted(name);
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// The users and groups of a job database on a server shared with another
// application, and the rights file that exchanges them: the file changes
// the job's own groups and nothing else of the server, names reach the
// server as names, and only an administrator as the server has it uses it.
class tst_PermissionFile : public QObject {
    Q_OBJECT

    FakeArchiviKind m_kind{1, QStringLiteral("cmp")};
    std::unique_ptr<ArchiviDb> m_f;
    QString m_database;
    long m_id = 0;
    // Roles made here outside VTestServer (exact names), dropped at the end.
    QStringList m_roles;
    // The other application: its database, a table of it, a role that may
    // read it, its team (CREATEDB, member of the reader) and a login in the
    // team.
    QString m_otherDatabase, m_reader, m_team, m_teamLogin;

    VTestServer &server() { return VTestServer::Instance(); }
    QString tag() const { return QString::number(QCoreApplication::applicationPid()); }
    // A role name of this run (the cluster's roles are shared), dropped at
    // the end of the class.
    QString roleName(const QString &base)
    {
        const QString name = base + QStringLiteral("_%1_r%2").arg(tag()).arg(m_roles.size());
        m_roles << name;
        return name;
    }
    QString sql(const QString &query) { return server().Query(m_database, query); }
    void exec(const QString &database, const QString &statement)
    {
        QString error;
        QVERIFY2(server().Exec(database, statement, &error), qPrintable(statement + QStringLiteral(": ") + error));
    }
    QString membersOf(const QString &role)
    {
        return sql(QStringLiteral("SELECT string_agg(u.rolname, ',' ORDER BY u.rolname) FROM pg_auth_members m "
                                  "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member WHERE g.rolname = %1")
                       .arg(literal(role)));
    }
    QString rolesNamed(const QString &name)
    {
        return sql(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = %1").arg(literal(name)));
    }
    // What the server keeps of every role of this run and of the other
    // application: the roles with their attributes and identity, the
    // memberships among them, and the privileges on both databases and the
    // other application's table.
    QString snapshot()
    {
        const QString mine = QStringLiteral("(rolname LIKE %1 OR rolname = 'db_accessadmin')").arg(literal(QStringLiteral("%_") + tag() + QStringLiteral("_%")));
        QString s = sql(QStringLiteral("SELECT oid, rolname, rolsuper, rolinherit, rolcreaterole, rolcreatedb, rolcanlogin, "
                                       "rolreplication, rolbypassrls, rolconnlimit FROM pg_roles WHERE %1 ORDER BY rolname")
                            .arg(mine));
        s += QLatin1Char('\n') + sql(QStringLiteral("SELECT g.rolname, u.rolname, m.admin_option FROM pg_auth_members m "
                                                    "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                                    "WHERE g.rolname IN (SELECT rolname FROM pg_roles WHERE %1) "
                                                    "OR u.rolname IN (SELECT rolname FROM pg_roles WHERE %1) ORDER BY 1, 2")
                                         .arg(mine));
        s += QLatin1Char('\n') + sql(QStringLiteral("SELECT datname, datacl::text FROM pg_database WHERE datname IN (%1, %2) ORDER BY 1")
                                         .arg(literal(m_database), literal(m_otherDatabase)));
        s += QLatin1Char('\n') + server().Query(m_otherDatabase, QStringLiteral("SELECT relacl::text FROM pg_class WHERE relname = 'cantieri'"));
        s += QLatin1Char('\n') + sql(QStringLiteral("SELECT relacl::text FROM pg_class WHERE relname = 'dedezov'"));
        return s;
    }
    QString writeFile(const QString &name, const QString &text)
    {
        const QString path = m_f->dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return {};
        return path;
    }
    QString readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    long rights() { return m_f->count(QStringLiteral("[DatabasePermission]")); }
    // A login of this run that may connect to the job database.
    QString login(const QString &base, const QStringList &groups = {})
    {
        const QString name = server().CreateLogin(base, groups);
        exec(m_database, QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(quoted(m_database), quoted(name)));
        server().GrantAll(m_database, name);
        return name;
    }
    // The job database as that login opens it.
    std::unique_ptr<VdbDatabase> openAs(const QString &name)
    {
        auto db = std::make_unique<VdbDatabase>();
        db->Open(server().Connection(m_database, name));
        return db;
    }

private slots:
    void initTestCase()
    {
        VArchiviPropertyDlg::Install();
        m_f = std::make_unique<ArchiviDb>(QStringList{QStringLiteral("cmp")}, 0, QStringLiteral("diritti.db"));
        QVERIFY(m_f->db.IsServer());
        m_database = VdbConnectionString(m_f->db.GetName()).GetInitialCatalog();
        m_id = m_f->add(QStringLiteral("Computo"), 1);
        // Only the logins given it may connect to the job: the others are
        // no users of its.
        exec(m_database, QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM PUBLIC").arg(quoted(m_database)));

        m_otherDatabase = server().CreateDatabase();
        m_reader = server().CreateGroup(QStringLiteral("lettori"));
        m_team = server().CreateGroup(QStringLiteral("squadra_altrui"), {m_reader});
        m_teamLogin = server().CreateLogin(QStringLiteral("altrui"), {m_team});
        exec(QStringLiteral("postgres"), QStringLiteral("ALTER ROLE %1 CREATEDB").arg(quoted(m_team)));
        exec(m_otherDatabase, QStringLiteral("CREATE TABLE cantieri (id integer); GRANT SELECT ON cantieri TO %1").arg(quoted(m_reader)));
    }
    // Settings a test wrote name nobody in the next one.
    void cleanup() { QFile::remove(VConfigRegistry().GetFileName()); }
    void cleanupTestCase()
    {
        m_f.reset();
        for (const QString &role : std::as_const(m_roles)) {
            for (const QString &database : {m_database, m_otherDatabase})
                server().Exec(database, QStringLiteral("DROP OWNED BY %1").arg(quoted(role)));
            server().Exec(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS %1").arg(quoted(role)));
        }
        server().Exec(m_otherDatabase, QStringLiteral("DROP OWNED BY %1").arg(quoted(m_reader)));
    }

    void readableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readable");
        QTest::newRow("plain") << QStringLiteral("squadra") << true;
        QTest::newRow("capitals, spaces, accents") << QStringLiteral("Ufficio Tecnico Città") << true;
        QTest::newRow("quotes and SQL") << QStringLiteral("capi\" LOGIN SUPERUSER; DROP ROLE \"x'") << true;
        QTest::newRow("63 bytes") << QString(63, QLatin1Char('g')) << true;
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('g')) << false;
        QTest::newRow("62 bytes and a two-byte letter") << QString(62, QLatin1Char('g')) + QStringLiteral("à") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("NUL") << QStringLiteral("capo") + QChar(0) + QStringLiteral("x") << false;
        QTest::newRow("line break") << QStringLiteral("capo\nx") << false;
        QTest::newRow("zero-width space") << QStringLiteral("ca") + QChar(0x200B) + QStringLiteral("po") << false;
        QTest::newRow("right-to-left override") << QStringLiteral("capo") + QChar(0x202E) + QStringLiteral("nimda") << false;
        QTest::newRow("no-break space") << QStringLiteral("capo") + QChar(0x00A0) + QStringLiteral("x") << false;
        QTest::newRow("Hebrew letters") << QStringLiteral("capo ") + QChar(0x05D0) + QChar(0x05D1) << false;
        QTest::newRow("Arabic letters") << QStringLiteral("capo ") + QChar(0x0627) << false;
    }
    // Names of a file are checked before they reach the server: what it
    // would cut or refuse, and what a person could read as another name.
    void readableNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, readable);
        bool passed = true;
        try {
            VdbServerRoles::CheckReadableName(name);
        } catch (const VdbException &e) {
            passed = false;
            QVERIFY(!e.message().contains(QChar(0x202E)));
        }
        QCOMPARE(passed, readable);
    }

    // A group is made by exactly the file's name; a login joins it and
    // leaves it again; nothing else of either changes.
    void membershipByName()
    {
        const QString group = roleName(QStringLiteral("capi\" LOGIN SUPERUSER; DROP ROLE \"x"));
        const QString geometra = login(QStringLiteral("geometra"));
        VdbServerRoles roles(m_f->db);
        QCOMPARE(roles.KindOf(group), VdbServerRoles::Kind::None);
        roles.CreateGroup(group);
        QCOMPARE(rolesNamed(group), QStringLiteral("1"));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE 'capi%' AND (rolsuper OR rolcanlogin)")),
                 QStringLiteral("0"));
        QCOMPARE(roles.KindOf(group), VdbServerRoles::Kind::Group);
        QCOMPARE(roles.KindOf(geometra), VdbServerRoles::Kind::Login);
        QCOMPARE(roles.KindOf(QStringLiteral("pg_read_all_data")), VdbServerRoles::Kind::Reserved);
        QCOMPARE(roles.KindOf(QStringLiteral("pg_nessuno")), VdbServerRoles::Kind::Reserved);

        roles.AddGroupMember(m_f->db, group, geometra);
        roles.AddGroupMember(m_f->db, group, geometra);
        QCOMPARE(roles.GetGroupUsers(m_f->db, group), QStringList{geometra});
        QCOMPARE(membersOf(group), geometra);
        roles.RemoveGroupMember(m_f->db, group, geometra);
        QCOMPARE(membersOf(group), QString());
        QCOMPARE(rolesNamed(group), QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(VdbException, roles.CreateGroup(QString(64, QLatin1Char('g'))));
        QCOMPARE(rolesNamed(QString(63, QLatin1Char('g'))), QStringLiteral("0"));
    }

    // Database users are the logins that may connect; access is given to
    // one that had none, and a grant the server does not carry out (it
    // only warns when the grantor may not give it) is an error.
    void databaseAccess()
    {
        const QString esterno = server().CreateLogin(QStringLiteral("esterno"));
        VdbServerRoles roles(m_f->db);
        QVERIFY(!roles.IsDatabaseUser(m_f->db, esterno));
        QVERIFY(!roles.GetDatabaseUsers(m_f->db).contains(esterno));

        const QString delegato = login(QStringLiteral("delegato"));
        exec(QStringLiteral("postgres"), QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(quoted(delegato)));
        auto as = openAs(delegato);
        VdbServerRoles own(*as);
        try {
            own.AddDatabaseAccess(*as, esterno);
            QFAIL("a grant that the server did not carry out passed");
        } catch (const VdbException &e) {
            QVERIFY2(e.engineText().contains(QStringLiteral("no privileges were granted")), qPrintable(e.message()));
        }
        QVERIFY(!roles.IsDatabaseUser(m_f->db, esterno));

        roles.AddDatabaseAccess(m_f->db, esterno);
        QVERIFY(roles.IsDatabaseUser(m_f->db, esterno));
        QVERIFY(roles.GetDatabaseUsers(m_f->db).contains(esterno));
    }

    // The first rights of a database come from a file: a group with a
    // grant and a member; rights are then in force and the properties
    // sheet has its rights page. The file written back holds them.
    void importWritesFirstRights()
    {
        QCOMPARE(rights(), 0L);
        VArchiviPermissionInUseReset(&m_f->db);
        QVERIFY(!VArchiviIsPermissionInUse(&m_f->db));
        const QString group = roleName(QStringLiteral("cantiere\""));
        const QString geometra = login(QStringLiteral("geometra"));
        const QString path = writeFile(QStringLiteral("diritti.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                      "<user name=\"%2\"/></group></rights>")
                                           .arg(xmlEscaped(group), geometra));
        QCOMPARE(VArchiviPermissionFile::Import(m_f->db, path), 0);
        QCOMPARE(rolesNamed(group), QStringLiteral("1"));
        QCOMPARE(membersOf(group), geometra);
        QCOMPARE(m_f->count(QStringLiteral("[DatabasePermission]"),
                            QStringLiteral("[UserName]=? AND [IsUser]=0 AND [Permission]=5 AND [Access]=1 AND [Archive]=1 "
                                           "AND [IdArchivio] IS NULL"),
                            {group}),
                 1L);
        QVERIFY(VArchiviIsPermissionInUse(&m_f->db));

        QStringList tabs;
        whenModal<VArchiviPropertyDlg>([&](VArchiviPropertyDlg *sheet) {
            for (int i = 0; i < sheet->Tabs()->count(); ++i)
                tabs << sheet->Tabs()->tabText(i);
            QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
        });
        QCOMPARE(VArchiviProperty(nullptr, &m_f->db, m_id), 1);
        QVERIFY2(tabs.contains(QStringLiteral("Protezione")), qPrintable(tabs.join(QLatin1Char(','))));

        const QString out = m_f->dir.filePath(QStringLiteral("esportati.xml"));
        VArchiviPermissionFile::Export(m_f->db, out);
        const QString text = readFile(out);
        QVERIFY2(text.contains(QStringLiteral("<group name=\"%1\">").arg(xmlEscaped(group))), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<grant type=\"5\" archive=\"1\"/>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<user name=\"%1\"/>").arg(geometra)), qPrintable(text));
    }

    // An export written and imported back changes nothing on the server:
    // no role dropped or made again, no attribute, membership or privilege
    // changed, in the job's database or the other application's. The file
    // holds the job's groups only, their members who may use the job, and
    // their member groups.
    void exportImportedBackChangesNothing()
    {
        const QString squadra = roleName(QStringLiteral("squadra"));
        const QString capi = roleName(QStringLiteral("capisquadra"));
        const QString geometra = login(QStringLiteral("geometra"));
        const QString capo = login(QStringLiteral("capo"));
        const QString lontano = server().CreateLogin(QStringLiteral("lontano"));
        QCOMPARE(VArchiviPermissionFile::Import(
                     m_f->db, writeFile(QStringLiteral("squadre.xml"),
                                        QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/><user name=\"%2\"/>"
                                                       "<group name=\"%3\"/></group><group name=\"%3\"><deny type=\"1\" archive=\"1\"/>"
                                                       "<user name=\"%4\"/></group></rights>")
                                            .arg(squadra, geometra, capi, capo))),
                 0);
        QCOMPARE(membersOf(squadra), QStringList({capi, geometra}).join(QLatin1Char(',')));
        // What the server gives the groups beside the file: a privilege on
        // the job's table, a membership of a server role and of the other
        // application's reader, and a member that may not use the job.
        exec(m_database, QStringLiteral("GRANT SELECT ON dedezov TO %1").arg(quoted(squadra)));
        exec(QStringLiteral("postgres"), QStringLiteral("GRANT pg_read_all_data TO %1; GRANT %2 TO %3; GRANT %1 TO %4")
                                             .arg(quoted(squadra), quoted(m_reader), quoted(capi), quoted(lontano)));

        const QString out = m_f->dir.filePath(QStringLiteral("giro.xml"));
        VArchiviPermissionFile::Export(m_f->db, out);
        const QString text = readFile(out);
        QVERIFY2(text.contains(QStringLiteral("<group name=\"%1\"/>").arg(capi)), qPrintable(text));
        for (const QString &outside : {m_team, m_reader, lontano, m_teamLogin, QStringLiteral("QuarzelAdmin")})
            QVERIFY2(!text.contains(QStringLiteral("\"%1\"").arg(outside)), qPrintable(outside + QStringLiteral(" in\n") + text));

        const QString before = snapshot();
        const long rowsBefore = rights();
        QCOMPARE(VArchiviPermissionFile::Import(m_f->db, out), 0);
        QCOMPARE(snapshot(), before);
        QCOMPARE(rights(), rowsBefore);
    }

    // The members of a group are those the file lists among the job's
    // users: the others are taken out; its member groups and the logins
    // that may not use the job stay.
    void membersFollowTheFile()
    {
        const QString ufficio = roleName(QStringLiteral("ufficio"));
        const QString interni = roleName(QStringLiteral("interni"));
        const QString anna = login(QStringLiteral("anna"));
        const QString bruno = login(QStringLiteral("bruno"));
        const QString carla = login(QStringLiteral("carla"));
        const QString dario = server().CreateLogin(QStringLiteral("dario"));
        VArchiviPermissionFile::Import(m_f->db, writeFile(QStringLiteral("ufficio.xml"),
                                                          QStringLiteral("<rights><group name=\"%1\"><user name=\"%2\"/><user name=\"%3\"/>"
                                                                         "<group name=\"%4\"/></group></rights>")
                                                              .arg(ufficio, anna, bruno, interni)));
        exec(QStringLiteral("postgres"), QStringLiteral("GRANT %1 TO %2").arg(quoted(ufficio), quoted(dario)));
        VArchiviPermissionFile::Import(m_f->db, writeFile(QStringLiteral("ufficio2.xml"),
                                                          QStringLiteral("<rights><group name=\"%1\"><user name=\"%2\"/><user name=\"%3\"/>"
                                                                         "</group></rights>")
                                                              .arg(ufficio, bruno, carla)));
        QStringList expected{bruno, carla, dario, interni};
        expected.sort();
        QCOMPARE(membersOf(ufficio), expected.join(QLatin1Char(',')));
    }

    void namesOutsideTheJobAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("message");
        // %T the other application's team, %L its login, %R its reader.
        QTest::newRow("another application's group") << "<group name=\"%T\"><user name=\"%L\"/></group>" << "%T" << 15613;
        QTest::newRow("its reader as a member group") << "<group name=\"%J\"><group name=\"%R\"/></group>" << "%R" << 15613;
        QTest::newRow("a login as a group") << "<group name=\"%L\"/>" << "%L" << 15614;
        QTest::newRow("a server role") << "<group name=\"pg_read_all_data\"><user name=\"%L\"/></group>" << "pg_read_all_data" << 15615;
        QTest::newRow("a reserved name") << "<group name=\"pg_nuovo\"/>" << "pg_nuovo" << 15615;
        QTest::newRow("a user name turned around") << "<group name=\"%J\"><user name=\"ca\u202Epo\"/></group>" << "<U+202E>" << 0;
        QTest::newRow("an invisible group name") << "<group name=\"ca\u200Bpo\"/>" << "<U+200B>" << 0;
    }
    // A file that names a role outside the job, or a name a person could
    // not read, is refused whole with the name: nothing of the server or
    // of the job's rights changes, the groups named before it included.
    void namesOutsideTheJobAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, named);
        QFETCH(int, message);
        const QString job = roleName(QStringLiteral("prima"));
        const auto fill = [&](QString text) {
            return text.replace(QStringLiteral("%T"), m_team).replace(QStringLiteral("%L"), m_teamLogin)
                .replace(QStringLiteral("%R"), m_reader).replace(QStringLiteral("%J"), job);
        };
        const QString before = snapshot();
        const long rowsBefore = rights();
        const QString path = writeFile(QStringLiteral("altrui.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"><grant type=\"4\" archive=\"1\"/></group>%2</rights>")
                                           .arg(job, fill(file)));
        try {
            VArchiviPermissionFile::Import(m_f->db, path);
            QFAIL("the file was imported");
        } catch (const VException &e) {
            QVERIFY2(e.message().contains(fill(named)), qPrintable(e.message()));
            if (message)
                QCOMPARE(e.message(), VArchiviLoadString(message).arg(fill(named)));
            QVERIFY2(!e.message().contains(QStringLiteral(".cpp")), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(rights(), rowsBefore);
        QCOMPARE(rolesNamed(job), QStringLiteral("0"));
    }

    // An administrator by the administrators' group cannot import a file
    // that takes him out of it (he could not undo it), nor one that leaves
    // him without the group through which he reads the job; a file that
    // keeps him in comes in.
    void importerStaysAdministrator()
    {
        m_roles << QStringLiteral("db_accessadmin");
        const QString lettura = roleName(QStringLiteral("lettura"));
        const QString capo = login(QStringLiteral("capo"));
        const QString altro = login(QStringLiteral("altro"));
        const QString ospite = server().CreateLogin(QStringLiteral("ospite"));
        VArchiviPermissionFile::Import(m_f->db, writeFile(QStringLiteral("admin.xml"),
                                                          QStringLiteral("<rights><group name=\"db_accessadmin\"><user name=\"%1\"/></group>"
                                                                         "<group name=\"%2\"><user name=\"%1\"/></group></rights>")
                                                              .arg(capo, lettura)));
        // The chief reads the job only through his group, and may make
        // roles and memberships.
        exec(m_database, QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1; GRANT SELECT, INSERT, UPDATE, DELETE ON "
                                        "ALL TABLES IN SCHEMA public TO %2; GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %2")
                             .arg(quoted(capo), quoted(lettura)));
        exec(QStringLiteral("postgres"), QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(quoted(capo)));
        auto as = openAs(capo);
        QVERIFY(VArchiviPermissionInfo::IsAdministratorUser(*as));

        const QString before = snapshot();
        const long rowsBefore = rights();
        const struct {
            QString file;
            int message;
        } refused[] = {
            {QStringLiteral("<group name=\"db_accessadmin\"><user name=\"%1\"/></group>").arg(altro), 15616},
            {QStringLiteral("<group name=\"%1\"><user name=\"%2\"/></group>").arg(lettura, altro), 15617},
        };
        for (const auto &r : refused) {
            try {
                VArchiviPermissionFile::Import(*as, writeFile(QStringLiteral("senza.xml"), QStringLiteral("<rights>%1</rights>").arg(r.file)));
                QFAIL(qPrintable(QStringLiteral("imported: ") + r.file));
            } catch (const VException &e) {
                QCOMPARE(e.message(), VArchiviLoadString(r.message).arg(capo));
            }
            QCOMPARE(snapshot(), before);
            QCOMPARE(rights(), rowsBefore);
            QVERIFY(VArchiviPermissionInfo::IsAdministratorUser(*as));
        }

        // A login the chief may not give access: the server only warns.
        try {
            VArchiviPermissionFile::Import(*as, writeFile(QStringLiteral("ospite.xml"),
                                                          QStringLiteral("<rights><user name=\"%1\"/></rights>").arg(ospite)));
            QFAIL("a grant the server did not carry out was reported done");
        } catch (const VException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("no privileges were granted")), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(), before);

        QCOMPARE(VArchiviPermissionFile::Import(*as, writeFile(QStringLiteral("con.xml"),
                                                               QStringLiteral("<rights><group name=\"db_accessadmin\"><user name=\"%1\"/>"
                                                                              "<user name=\"%2\"/></group></rights>")
                                                                   .arg(capo, altro))),
                 0);
        QStringList admins{altro, capo};
        admins.sort();
        QCOMPARE(membersOf(QStringLiteral("db_accessadmin")), admins.join(QLatin1Char(',')));
        QVERIFY(VArchiviPermissionInfo::IsAdministratorUser(*as));
    }

    // Lines the import could not apply are counted, not passed over.
    void linesNotAppliedAreCounted()
    {
        const QString group = roleName(QStringLiteral("conteggio"));
        const QString path = writeFile(QStringLiteral("conteggio.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\"/><grant type=\"5\" archive=\"1\"/>"
                                                      "<deny type=\"99\" archive=\"1\"/><user name=\"nessuno_%2\"/></group>"
                                                      "<user name=\"nessuno_%2\"/></rights>")
                                           .arg(group, tag()));
        QCOMPARE(VArchiviPermissionFile::Import(m_f->db, path), 4);
    }

    // A login that is no administrator as the server has it neither writes
    // nor reads the rights, although the server would let it write the
    // rows, and naming himself in his own settings changes nothing.
    void onlyAdministrators()
    {
        const long before = rights();
        const QString impiegato = login(QStringLiteral("impiegato"));
        for (const QString &entry : {QStringLiteral("AdminLogins"), QStringLiteral("AdminUsers"), QStringLiteral("AdminGroups")})
            QVERIFY(VConfigRegistry().WriteProfileString(QStringLiteral("Permission"), entry, impiegato));
        const QString group = roleName(QStringLiteral("abusiva"));
        const QString path = writeFile(QStringLiteral("abusivo.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"/><user name=\"%2\"><grant type=\"5\" archive=\"1\"/>"
                                                      "</user></rights>")
                                           .arg(group, impiegato));
        auto as = openAs(impiegato);
        QVERIFY(!VArchiviPermissionInfo::IsAdministratorUser(*as));
        for (const bool save : {false, true}) {
            try {
                if (save)
                    VArchiviPermissionFile::Export(*as, m_f->dir.filePath(QStringLiteral("letti.xml")));
                else
                    VArchiviPermissionFile::Import(*as, path);
                QFAIL("a clerk exchanged the rights");
            } catch (const VException &e) {
                QCOMPARE(e.message(), VArchiviLoadString(15612));
            }
        }
        QCOMPARE(rights(), before);
        QCOMPARE(rolesNamed(group), QStringLiteral("0"));
        QVERIFY(!QFile::exists(m_f->dir.filePath(QStringLiteral("letti.xml"))));
    }

    // A role named "quarzeladmin" is not the administrators' group: the
    // server's names are compared exactly.
    void administratorsGroupByItsExactName()
    {
        const QString lower = QStringLiteral("quarzeladmin");
        server().CreateSharedGroup(lower);
        m_roles << lower;
        const QString finto = login(QStringLiteral("finto"), {lower});
        auto as = openAs(finto);
        QVERIFY(!VArchiviPermissionInfo::IsAdministratorUser(*as));
        server().CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
        const QString vero = login(QStringLiteral("vero"), {QStringLiteral("QuarzelAdmin")});
        auto real = openAs(vero);
        QVERIFY(VArchiviPermissionInfo::IsAdministratorUser(*real));
    }

    // Bad files change nothing and say why.
    void badFilesChangeNothing()
    {
        const long before = rights();
        const QString other = writeFile(QStringLiteral("altro.xml"), QStringLiteral("<computo/>"));
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviPermissionFile::Import(m_f->db, other));
        const QString broken = writeFile(QStringLiteral("rotto.xml"), QStringLiteral("<rights><group name=\"x\">"));
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviPermissionFile::Import(m_f->db, broken));
        QCOMPARE(rights(), before);
    }
};
VTEST_SERVER_CLASS(tst_PermissionFile)
#include "tst_PermissionFile.moc"
