#include "vtest.h"
#include "ArchiviFixture.h"
#include "BrowserDriver.h"

#include "VArchiviPermission.h"
#include "VArchiviPermissionFile.h"
#include "VArchiviPropertyDlg.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviResource.h"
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

// The users and groups of a server database as the server keeps them
// (roles), and the rights file that makes the first rights of a database:
// names from the file reach the server as names, never as SQL.
class tst_PermissionFile : public QObject {
    Q_OBJECT

    FakeArchiviKind m_kind{1, QStringLiteral("cmp")};
    std::unique_ptr<ArchiviDb> m_f;
    QString m_database;
    long m_id = 0;
    // Groups this class makes outside VTestServer, dropped at its end.
    QStringList m_groups;

    VTestServer &server() { return VTestServer::Instance(); }
    // A group name of this run (the cluster's roles are shared).
    QString groupName(const QString &base)
    {
        const QString name = base + QStringLiteral(" %1").arg(QCoreApplication::applicationPid());
        m_groups << name;
        return name;
    }
    // How many roles have exactly that name, asked with a literal.
    QString rolesNamed(const QString &name)
    {
        QString literal = name;
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        return server().Query(m_database, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(literal));
    }
    QString memberOf(const QString &login)
    {
        QString literal = login;
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        return server().Query(m_database, QStringLiteral("SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m "
                                                         "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                                         "WHERE u.rolname = '%1'").arg(literal));
    }
    QString writeFile(const QString &name, const QString &text)
    {
        const QString path = m_f->dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return {};
        return path;
    }
    long rights() { return m_f->count(QStringLiteral("[DatabasePermission]")); }

private slots:
    void initTestCase()
    {
        VArchiviPropertyDlg::Install();
        m_f = std::make_unique<ArchiviDb>(QStringList{QStringLiteral("cmp")}, 0, QStringLiteral("diritti.db"));
        QVERIFY(m_f->db.IsServer());
        m_database = VdbConnectionString(m_f->db.GetName()).GetInitialCatalog();
        m_id = m_f->add(QStringLiteral("Computo"), 1);
    }
    void cleanupTestCase()
    {
        m_f.reset();
        for (const QString &group : std::as_const(m_groups)) {
            QString quoted = group;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            server().Exec(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(quoted));
        }
    }

    void groupNames_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << QStringLiteral("squadra");
        QTest::newRow("capitals and spaces") << QStringLiteral("Ufficio Tecnico");
        QTest::newRow("double quote and SQL") << QStringLiteral("capi\" LOGIN SUPERUSER; DROP ROLE \"x");
        QTest::newRow("single quote") << QStringLiteral("l'ufficio");
    }
    // A group is a role without login of exactly the file's name; a login
    // becomes its member; removing it takes the membership with it.
    void groupNames()
    {
        QFETCH(QString, base);
        const QString group = groupName(base);
        const QString login = server().CreateLogin(QStringLiteral("socio"));
        VdbServerRoles roles(m_f->db);
        QVERIFY(!roles.IsGroup(m_f->db, group));
        roles.AddGroup(m_f->db, group);
        QCOMPARE(rolesNamed(group), QStringLiteral("1"));
        QCOMPARE(server().Query(m_database, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE 'capi%' AND rolsuper")),
                 QStringLiteral("0"));
        QVERIFY(roles.IsGroup(m_f->db, group));
        QVERIFY(roles.GetGroups(m_f->db).contains(group));
        QVERIFY(!roles.IsUser(group));
        QVERIFY(!roles.GetDatabaseUsers(m_f->db).contains(group));

        QVERIFY(roles.IsUser(login));
        QVERIFY(!roles.IsGroup(m_f->db, login));
        roles.AddGroupMember(m_f->db, group, login);
        QCOMPARE(roles.GetGroupUsers(m_f->db, group), QStringList{login});
        QCOMPARE(memberOf(login), group);

        roles.RemoveGroup(m_f->db, group);
        QCOMPARE(rolesNamed(group), QStringLiteral("0"));
        QVERIFY(!roles.IsGroup(m_f->db, group));
        QCOMPARE(memberOf(login), QString());
    }

    // Database users: the logins that may connect; access is granted to a
    // login that had none.
    void databaseAccess()
    {
        const QString login = server().CreateLogin(QStringLiteral("esterno"));
        server().Exec(m_database, QStringLiteral("REVOKE CONNECT ON DATABASE \"%1\" FROM PUBLIC").arg(m_database));
        VdbServerRoles roles(m_f->db);
        QVERIFY(!roles.IsDatabaseUser(m_f->db, login));
        QVERIFY(!roles.GetDatabaseUsers(m_f->db).contains(login));
        roles.AddDatabaseAccess(m_f->db, login);
        QVERIFY(roles.IsDatabaseUser(m_f->db, login));
        QVERIFY(roles.GetDatabaseUsers(m_f->db).contains(login));
        server().Exec(m_database, QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO PUBLIC").arg(m_database));
    }

    // A login is never dropped as a group; a name the server would cut or
    // refuse is refused before it; the server's own refusal comes with its
    // reason.
    void refusals()
    {
        const QString login = server().CreateLogin(QStringLiteral("persona"));
        VdbServerRoles roles(m_f->db);
        QVERIFY_THROWS_EXCEPTION(VdbException, roles.RemoveGroup(m_f->db, login));
        QCOMPARE(rolesNamed(login), QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(VdbException, roles.AddGroup(m_f->db, QString(64, QLatin1Char('g'))));
        QVERIFY_THROWS_EXCEPTION(VdbException, roles.AddGroup(m_f->db, QString()));
        QCOMPARE(rolesNamed(QString(63, QLatin1Char('g'))), QStringLiteral("0"));

        server().GrantAll(m_database, login);
        VdbDatabase as;
        as.Open(server().Connection(m_database, login));
        VdbServerRoles own(as);
        const QString group = groupName(QStringLiteral("vietato"));
        try {
            own.AddGroup(as, group);
            QFAIL("a login without CREATEROLE made a role");
        } catch (const VdbException &e) {
            QVERIFY2(e.engineText().contains(QStringLiteral("permission denied")), qPrintable(e.fullMessage()));
        }
        QCOMPARE(rolesNamed(group), QStringLiteral("0"));
    }

    // The first rights of a database come from a file: a group with a
    // grant and a member; rights are then in force and the properties
    // sheet has its rights page. The file written back holds them.
    void importWritesFirstRights()
    {
        QCOMPARE(rights(), 0L);
        VArchiviPermissionInUseReset(&m_f->db);
        QVERIFY(!VArchiviIsPermissionInUse(&m_f->db));
        const QString group = groupName(QStringLiteral("cantiere\""));
        const QString login = server().CreateLogin(QStringLiteral("geometra"));
        QString xmlGroup = group;
        xmlGroup.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        const QString path = writeFile(QStringLiteral("diritti.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                      "<user name=\"%2\"/></group></rights>")
                                           .arg(xmlGroup, login));
        VArchiviPermissionFile::Import(m_f->db, path);
        QCOMPARE(rolesNamed(group), QStringLiteral("1"));
        QCOMPARE(memberOf(login), group);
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
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("<group name=\"%1\">").arg(xmlGroup)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<grant type=\"5\" archive=\"1\"/>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<user name=\"%1\"/>").arg(login)), qPrintable(text));
    }

    // A login that is no administrator by the settings neither writes nor
    // reads the rights, although the server would let it write the rows.
    void onlyAdministrators()
    {
        const long before = rights();
        const QString login = server().CreateLogin(QStringLiteral("impiegato"));
        server().GrantAll(m_database, login);
        const QString group = groupName(QStringLiteral("abusiva"));
        const QString path = writeFile(QStringLiteral("abusivo.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"/><user name=\"%2\"><grant type=\"5\" archive=\"1\"/>"
                                                      "</user></rights>")
                                           .arg(group, login));
        VdbDatabase as;
        as.Open(server().Connection(m_database, login));
        for (const bool save : {false, true}) {
            try {
                if (save)
                    VArchiviPermissionFile::Export(as, m_f->dir.filePath(QStringLiteral("letti.xml")));
                else
                    VArchiviPermissionFile::Import(as, path);
                QFAIL("a clerk exchanged the rights");
            } catch (const VException &e) {
                QCOMPARE(e.message(), VArchiviLoadString(15612));
            }
        }
        QCOMPARE(rights(), before);
        QCOMPARE(rolesNamed(group), QStringLiteral("0"));
        QVERIFY(!QFile::exists(m_f->dir.filePath(QStringLiteral("letti.xml"))));
    }

    // A file the server refuses halfway (a group named as a login) leaves
    // the database as it was: no group of it, no rights.
    void failedImportChangesNothing()
    {
        const long before = rights();
        const QString login = server().CreateLogin(QStringLiteral("omonimo"));
        const QString first = groupName(QStringLiteral("prima"));
        const QString path = writeFile(QStringLiteral("rifiutato.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"><grant type=\"4\" archive=\"1\"/></group>"
                                                      "<group name=\"%2\"/></rights>")
                                           .arg(first, login));
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviPermissionFile::Import(m_f->db, path));
        QCOMPARE(rolesNamed(first), QStringLiteral("0"));
        QCOMPARE(rights(), before);
        const QString other = writeFile(QStringLiteral("altro.xml"), QStringLiteral("<computo/>"));
        QVERIFY_THROWS_EXCEPTION(VException, VArchiviPermissionFile::Import(m_f->db, other));
    }
};
VTEST_SERVER_CLASS(tst_PermissionFile)
#include "tst_PermissionFile.moc"
