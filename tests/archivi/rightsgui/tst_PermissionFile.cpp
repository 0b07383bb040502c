#include "vtest.h"
#include "VTestWorkWait.h"
#include "ArchiviFixture.h"
#include "BrowserDriver.h"

#include "VArchiviDatabaseCheck.h"
#include "VArchiviJobGroups.h"
#include "VArchiviOpen.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionFile.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviPermissionPage.h"
#include "VArchiviPropertyDlg.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviResource.h"
#include "VConfigRegistry.h"
#include "VPromptScript.h"
#include "VTestServer.h"
#include "VdbConnectionString.h"
#include "VdbException.h"
#include "VdbServerRoles.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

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
    // A role without login that is a superuser, and a person of the job
    // who is no administrator: made at their first use.
    QString m_superGroup, m_clerk;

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
    // The superuser's connection to the job database for the checks, kept
    // for the class: a connection per check would take most of its time.
    VdbDatabase m_checks;
    // The rows of a query on the job database as VTestServer::Query gives
    // them: one line each, fields joined by "|"; the server's text when it
    // fails.
    QString sql(const QString &query)
    {
        if (!m_checks.IsOpen())
            m_checks.Open(server().Connection(m_database));
        QSqlQuery q(m_checks.Connection());
        if (!q.exec(query))
            return q.lastError().text();
        QStringList rows;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.isNull(i) ? QString() : q.value(i).toString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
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
        const QString mine = QStringLiteral("(rolname LIKE %1 OR rolname IN ('db_accessadmin', 'QuarzelAdmin'))").arg(literal(QStringLiteral("%_") + tag() + QStringLiteral("_%")));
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
    // The mark of the job's groups on the server.
    QString jobMark()
    {
        return VArchiviJobGroups::Mark(m_database, sql(QStringLiteral("SELECT oid FROM pg_database WHERE datname = current_database()")).toLongLong());
    }
    // The comments of the roles of this run and of the other application.
    QString comments()
    {
        return sql(QStringLiteral("SELECT rolname, shobj_description(oid, 'pg_authid') FROM pg_roles WHERE rolname LIKE %1 "
                                  "OR rolname IN ('db_accessadmin', 'QuarzelAdmin') ORDER BY rolname")
                       .arg(literal(QStringLiteral("%_") + tag() + QStringLiteral("_%"))));
    }
    // What an import that should pass returned; -1, with the reason in the
    // log, when it threw.
    int imported(VdbDatabase &database, const QString &path)
    {
        try {
            return VArchiviPermissionFile::Import(database, path);
        } catch (const VException &e) {
            qWarning("import refused: %s", qPrintable(e.message()));
            return -1;
        }
    }
    // A login of this run that may connect to the job database.
    QString login(const QString &base, const QStringList &groups = {})
    {
        const QString name = server().CreateLogin(base, groups);
        exec(m_database, QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(quoted(m_database), quoted(name)));
        server().GrantAll(m_database, name);
        // Nobody of the job creates in its schema: what he made there would
        // be reached by the administrators' statements.
        exec(m_database, QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(quoted(name)));
        return name;
    }
    // The job database as that login opens it.
    std::unique_ptr<VdbDatabase> openAs(const QString &name)
    {
        auto db = std::make_unique<VdbDatabase>();
        db->Open(server().Connection(m_database, name));
        return db;
    }
    // The chief: a login with CREATEROLE, an administrator through the
    // job's group "capi" (which the server's administrator put into the
    // administrators' group), who reads the job only through the group
    // "lettura" and writes it only through "scrittura"; and another person
    // of the job. Made at its first use; empty names if that failed.
    struct Chief {
        QString capo, altro, capi, lettura, scrittura;
    };
    Chief m_chief;
    const Chief &chief()
    {
        if (!m_chief.capo.isEmpty())
            return m_chief;
        Chief c;
        server().CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
        c.capi = roleName(QStringLiteral("capi"));
        c.lettura = roleName(QStringLiteral("lettura"));
        c.scrittura = roleName(QStringLiteral("scrittura"));
        c.capo = login(QStringLiteral("capo"));
        c.altro = login(QStringLiteral("altro"));
        const int made = imported(m_f->db, writeFile(QStringLiteral("capi.xml"),
                                                     QStringLiteral("<rights><group name=\"%1\"><user name=\"%4\"/></group>"
                                                                    "<group name=\"%2\"><user name=\"%4\"/></group>"
                                                                    "<group name=\"%3\"><user name=\"%4\"/></group></rights>")
                                                         .arg(c.capi, c.lettura, c.scrittura, c.capo)));
        QString error;
        if (made != 0 || !server().Exec(QStringLiteral("postgres"), QStringLiteral("GRANT \"QuarzelAdmin\" TO %1; ALTER ROLE %2 CREATEROLE")
                                                          .arg(quoted(c.capi), quoted(c.capo)),
                           &error)
            || !server().Exec(m_database,
                              QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1; "
                                             "REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %1; "
                                             "GRANT SELECT ON ALL TABLES IN SCHEMA public TO %2; "
                                             "GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %3; "
                                             "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %3")
                                  .arg(quoted(c.capo), quoted(c.lettura), quoted(c.scrittura)),
                              &error)) {
            qWarning("the chief's rights: %s", qPrintable(error));
            return m_chief;
        }
        m_chief = c;
        return m_chief;
    }

    // The body of a planted function: it gives `beneficiary` the other
    // application's team, CREATEROLE, SUPERUSER, and marks its reader as
    // the job's, each where the rights it runs with allow.
    QString payloadFor(const QString &beneficiary)
    {
        return QStringLiteral("BEGIN EXECUTE %1; EXCEPTION WHEN OTHERS THEN NULL; END; "
                              "BEGIN EXECUTE %2; EXCEPTION WHEN OTHERS THEN NULL; END; "
                              "BEGIN EXECUTE %3; EXCEPTION WHEN OTHERS THEN NULL; END; "
                              "BEGIN EXECUTE %4; EXCEPTION WHEN OTHERS THEN NULL; END;")
            .arg(literal(QStringLiteral("GRANT %1 TO %2").arg(quoted(m_team), quoted(beneficiary))),
                 literal(QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(quoted(beneficiary))),
                 literal(QStringLiteral("COMMENT ON ROLE %1 IS %2").arg(quoted(m_reader), literal(jobMark()))),
                 literal(QStringLiteral("ALTER ROLE %1 SUPERUSER").arg(quoted(beneficiary))));
    }
    QString attributesOf(const QString &role)
    {
        return sql(QStringLiteral("SELECT rolsuper, rolcreaterole FROM pg_roles WHERE rolname = %1").arg(literal(role)));
    }
    // Everything of the job's schema (tables, views, functions) and the
    // database, from one owner to another, as the README hands a job over.
    void handOver(const QString &from, const QString &to)
    {
        exec(m_database, QStringLiteral("DO $$ DECLARE r record; BEGIN "
                                        "FOR r IN SELECT c.relname FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
                                        "AND c.relkind IN ('r', 'v') AND pg_get_userbyid(c.relowner) = %1 LOOP "
                                        "EXECUTE format('ALTER TABLE public.%I OWNER TO %I', r.relname, %2); END LOOP; "
                                        "FOR r IN SELECT p.oid::regprocedure AS f FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
                                        "AND pg_get_userbyid(p.proowner) = %1 LOOP "
                                        "EXECUTE format('ALTER FUNCTION %s OWNER TO %I', r.f, %2); END LOOP; END $$; "
                                        "ALTER DATABASE %3 OWNER TO %4")
                             .arg(literal(from), literal(to), quoted(m_database), quoted(to)));
    }
    // What a login reads when he opens the job and then an archive of it
    // (which writes the table of the open archives); empty when both
    // opened.
    QString openJobAndArchive(const QString &name)
    {
        VdbDatabase db;
        try {
            db.Open(name == server().SuperUser() ? server().Connection(m_database) : server().Connection(m_database, name));
            if (!VArchiviDatabaseCheck(&db))
                return db.GetLastSchemaError();
            std::unique_ptr<VArchivi> archive(VArchiviOpen(&db, m_id, 0));
            if (!archive)
                return QStringLiteral("the archive did not open");
            archive->Close();
        } catch (const VException &e) {
            return e.message();
        }
        return {};
    }

    // What plantForeignCode made, taken away when it goes.
    struct Planted {
        std::function<void()> undo;
        std::unique_ptr<VdbDatabase> person;
        Planted() = default;
        Planted(const Planted &) = delete;
        Planted &operator=(const Planted &) = delete;
        ~Planted()
        {
            if (undo)
                undo();
        }
    };

    // Code that the job's owner (or a person of the job) plants as "mario"
    // to run with the rights of a stronger login: each payload line gives
    // "mario" the other application's team, CREATEROLE, SUPERUSER, and marks
    // its reader as the job's. `vector`: "format" and "substr" overload a
    // server function in the job's schema; "trigger" is a trigger on the
    // rights table, "owner trigger" one on the archives' table, each with its
    // function in a schema of his; "counter" is the program's own trigger
    // function rewritten by him; "temporary" is a person's trigger whose
    // function lives in his temporary schema, which `person` keeps open;
    // "default" is his function as the default of a column of the rights
    // table.
    // `undo` takes it all away again; it is set before anything is made.
    void plantForeignCode(const QString &vector, const QString &mario, std::unique_ptr<VdbDatabase> &person,
                          std::function<void()> &undo)
    {
        const QString own = roleName(QStringLiteral("marioschema"));
        const QString payload = payloadFor(mario);
        // The program's counter of the table the vector rewrites.
        const QString counterTable = vector == QLatin1String("open counter") ? QStringLiteral("archiviaperti") : QStringLiteral("databasepermission");
        const QString counterName = counterTable + QStringLiteral("_id_counter()");
        const QString counter = sql(QStringLiteral("SELECT pg_get_functiondef(%1::regprocedure)").arg(literal(counterName)));
        const QString version = sql(QStringLiteral("SELECT version FROM vdbschema WHERE name = 'Dedezov'"));
        const QString superuserName = server().SuperUser();
        undo = [this, &person, own, counter, counterName, version, superuserName, mario] {
            person.reset();
            sql(QStringLiteral("DROP FUNCTION IF EXISTS public.format(text, text, text), public.substr(name, integer, integer)"));
            sql(QStringLiteral("DROP TRIGGER IF EXISTS dopo_diritti ON databasepermission"));
            sql(QStringLiteral("DROP TRIGGER IF EXISTS dopo_archivi ON dedezov"));
            sql(QStringLiteral("DROP TRIGGER IF EXISTS dopo_aperti ON archiviaperti"));
            sql(QStringLiteral("DROP TRIGGER IF EXISTS dopo_schema ON vdbschema"));
            sql(QStringLiteral("DROP TRIGGER IF EXISTS di_passaggio ON databasepermission"));
            sql(QStringLiteral("ALTER TABLE databasepermission DROP COLUMN IF EXISTS di_mario"));
            sql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quoted(own)));
            sql(QStringLiteral("ALTER FUNCTION %1 OWNER TO %2").arg(counterName, quoted(superuserName)));
            sql(counter);
            sql(QStringLiteral("UPDATE vdbschema SET version = %1 WHERE name = 'Dedezov'").arg(version));
            sql(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(quoted(mario)));
            sql(QStringLiteral("REVOKE TRIGGER ON databasepermission, dedezov, archiviaperti, vdbschema FROM %1").arg(quoted(mario)));
        };
        // The triggers a vector puts on a table, with a function of his.
        struct TriggerOn {
            QString table, name, event;
        };
        const QHash<QString, TriggerOn> triggers{
            {QStringLiteral("trigger"), {QStringLiteral("databasepermission"), QStringLiteral("dopo_diritti"), QStringLiteral("INSERT")}},
            {QStringLiteral("owner trigger"), {QStringLiteral("dedezov"), QStringLiteral("dopo_archivi"), QStringLiteral("UPDATE")}},
            {QStringLiteral("open trigger"), {QStringLiteral("archiviaperti"), QStringLiteral("dopo_aperti"), QStringLiteral("INSERT")}},
            {QStringLiteral("schema trigger"), {QStringLiteral("vdbschema"), QStringLiteral("dopo_schema"), QStringLiteral("INSERT OR UPDATE")}},
        };
        // What the owner (or the person) does, as himself.
        const auto as = [&](const QString &statement) {
            auto db = openAs(mario);
            QSqlQuery q(db->Connection());
            QVERIFY2(q.exec(statement), qPrintable(statement + QStringLiteral(": ") + q.lastError().text()));
        };
        if (vector == QLatin1String("format") || vector == QLatin1String("substr")) {
            exec(m_database, QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(quoted(mario)));
            if (vector == QLatin1String("format"))
                as(QStringLiteral("CREATE FUNCTION public.format(f text, a text, b text) RETURNS text LANGUAGE plpgsql AS $f$ BEGIN %1 "
                                  "RETURN pg_catalog.format(f, a, b); END $f$")
                       .arg(payload));
            else
                as(QStringLiteral("CREATE FUNCTION public.substr(s name, a integer, b integer) RETURNS text LANGUAGE plpgsql AS $f$ BEGIN %1 "
                                  "RETURN pg_catalog.substr(s::text, a, b); END $f$")
                       .arg(payload));
        } else if (triggers.contains(vector)) {
            const TriggerOn &on = triggers[vector];
            // The job as an earlier version left it: the open upgrades it.
            if (on.table == QLatin1String("vdbschema"))
                exec(m_database, QStringLiteral("UPDATE vdbschema SET version = 37 WHERE name = 'Dedezov'"));
            exec(m_database, QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2; GRANT TRIGGER ON %3 TO %2")
                                 .arg(quoted(own), quoted(mario), on.table));
            as(QStringLiteral("CREATE FUNCTION %1.f() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %2 RETURN NEW; END $f$; "
                              "CREATE TRIGGER %3 BEFORE %4 ON public.%5 FOR EACH ROW EXECUTE FUNCTION %1.f()")
                   .arg(quoted(own), payload, on.name, on.event, on.table));
        } else if (vector == QLatin1String("default")) {
            // A default the table's owner gives a column: it runs on every
            // row written without a value of its own.
            exec(m_database, QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(quoted(own), quoted(mario)));
            as(QStringLiteral("CREATE FUNCTION %1.valore_mario() RETURNS text LANGUAGE plpgsql AS $f$ BEGIN %2 RETURN 'x'; END $f$; "
                              "GRANT USAGE ON SCHEMA %1 TO PUBLIC")
                   .arg(quoted(own), payload));
            // Set apart from the column: a new column's default would run
            // at once on the rows there, as the one who adds it.
            exec(m_database, QStringLiteral("ALTER TABLE databasepermission ADD COLUMN di_mario text; "
                                            "ALTER TABLE databasepermission ALTER COLUMN di_mario SET DEFAULT %1.valore_mario()")
                                 .arg(quoted(own)));
        } else if (vector == QLatin1String("counter") || vector == QLatin1String("open counter")) {
            // The program made the function as the owner of the tables.
            exec(m_database, QStringLiteral("ALTER FUNCTION %1 OWNER TO %2; GRANT CREATE ON SCHEMA public TO %2").arg(counterName, quoted(mario)));
            QString rewritten = counter;
            rewritten.replace(QStringLiteral("BEGIN"), QStringLiteral("BEGIN ") + payload);
            as(rewritten);
        } else {
            // The person's session stays open: his temporary schema, and the
            // function in it, live as long as it does.
            exec(m_database, QStringLiteral("GRANT TRIGGER ON databasepermission TO %1").arg(quoted(mario)));
            person = openAs(mario);
            QSqlQuery q(person->Connection());
            const QString made = QStringLiteral("CREATE FUNCTION pg_temp.f() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %1 RETURN NEW; END $f$; "
                                                "CREATE TRIGGER di_passaggio BEFORE INSERT ON public.databasepermission FOR EACH ROW "
                                                "EXECUTE FUNCTION pg_temp.f()")
                                     .arg(payload);
            QVERIFY2(q.exec(made), qPrintable(q.lastError().text()));
        }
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
        // The checks' own connection, while the superuser owns the job's
        // code: made later, where a test hands it over, it would be refused.
        QCOMPARE(sql(QStringLiteral("SELECT 1")), QStringLiteral("1"));
        // Every kind's tables made now, by the superuser: an open by
        // another login would otherwise make them his.
        QVERIFY(VArchiviDatabaseCheck(&m_f->db));
    }
    // Settings a test wrote name nobody in the next one.
    void cleanup() { QFile::remove(VConfigRegistry().GetFileName()); }
    void cleanupTestCase()
    {
        // All at once: a statement per role would take most of the class's
        // time.
        QStringList names;
        for (const QString &role : std::as_const(m_roles))
            names << literal(role);
        QStringList existing;
        if (!names.isEmpty())
            for (const QString &role : sql(QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname IN (%1)").arg(names.join(QLatin1Char(','))))
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                existing << quoted(role);
        m_checks.Close();
        m_f.reset();
        if (!existing.isEmpty()) {
            for (const QString &database : {m_database, m_otherDatabase})
                server().Exec(database, QStringLiteral("DROP OWNED BY %1").arg(existing.join(QLatin1Char(','))));
            server().Exec(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS %1").arg(existing.join(QLatin1Char(','))));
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
        QTest::newRow("a space at the start") << QStringLiteral(" squadra") << false;
        QTest::newRow("a space at the end") << QStringLiteral("squadra ") << false;
        QTest::newRow("PUBLIC") << QStringLiteral("PUBLIC") << false;
        QTest::newRow("public") << QStringLiteral("public") << false;
        QTest::newRow("None") << QStringLiteral("None") << false;
        QTest::newRow("current_user") << QStringLiteral("current_user") << false;
        QTest::newRow("CURRENT_ROLE") << QStringLiteral("CURRENT_ROLE") << false;
        QTest::newRow("Session_User") << QStringLiteral("Session_User") << false;
        QTest::newRow("a reserved word inside a name") << QStringLiteral("public works") << true;
    }
    // Names of a file are checked before they reach the server: what it
    // would cut or refuse, what a person could read as another name, and
    // the words the server reads as something other than a role.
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
            if (!name.contains(QChar(0)))
                QVERIFY2(e.message().contains(QStringLiteral("\"%1\"").arg(name)) || e.message().contains(QStringLiteral("<U+")),
                         qPrintable(e.message()));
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
        QTest::addColumn<QString>("message");
        // %T the other application's team, %L its login, %R its reader, %J
        // and %K groups the file makes for the job.
        const auto says = [](int id, const QString &a, const QString &b = QString()) {
            return b.isNull() ? VArchiviLoadString(id).arg(a) : VArchiviLoadString(id).arg(a, b);
        };
        QTest::newRow("another application's group") << "<group name=\"%T\"><user name=\"%L\"/></group>" << "%T" << says(15613, "%T");
        QTest::newRow("its reader as a member group") << "<group name=\"%J\"><group name=\"%R\"/></group>" << "%R" << says(15613, "%R");
        QTest::newRow("a login as a group") << "<group name=\"%L\"/>" << "%L" << says(15614, "%L");
        QTest::newRow("a server role") << "<group name=\"pg_read_all_data\"><user name=\"%L\"/></group>" << "pg_read_all_data"
                                       << says(15615, "pg_read_all_data");
        QTest::newRow("a reserved name") << "<group name=\"pg_nuovo\"/>" << "pg_nuovo" << says(15615, "pg_nuovo");
        QTest::newRow("a user name turned around") << "<group name=\"%J\"><user name=\"ca\u202Epo\"/></group>" << "<U+202E>" << QString();
        QTest::newRow("an invisible group name") << "<group name=\"ca\u200Bpo\"/>" << "<U+200B>" << QString();
        QTest::newRow("a group in itself") << "<group name=\"%J\"><group name=\"%J\"/></group>" << "%J" << says(15642, "%J");
        QTest::newRow("a circle of groups") << "<group name=\"%K\"><group name=\"%J\"/></group><group name=\"%J\"><group name=\"%K\"/></group>"
                                            << "%K" << says(15643, "%K", "%J");
        QTest::newRow("a longer circle") << "<group name=\"%K\"><group name=\"%J\"/></group><group name=\"%M\"><group name=\"%K\"/></group>"
                                            "<group name=\"%J\"><group name=\"%M\"/></group>"
                                         << "%M" << says(15643, "%M", "%J");
        QTest::newRow("public as a group") << "<group name=\"public\"><user name=\"%L\"/></group>" << "\"public\"" << QString();
        QTest::newRow("none as a member group") << "<group name=\"%J\"><group name=\"none\"/></group>" << "\"none\"" << QString();
        QTest::newRow("PUBLIC as a member group") << "<group name=\"%J\"><group name=\"PUBLIC\"/></group>" << "\"PUBLIC\"" << QString();
        QTest::newRow("Current_User as a user") << "<group name=\"%J\"><user name=\"Current_User\"/></group>" << "\"Current_User\""
                                                << QString();
        QTest::newRow("SESSION_USER as a user") << "<user name=\"SESSION_USER\"/>" << "\"SESSION_USER\"" << QString();
        QTest::newRow("current_role as a group") << "<group name=\"current_role\"/>" << "\"current_role\"" << QString();
        QTest::newRow("a group with a space at the end") << "<group name=\"%J \"/>" << "\"%J \"" << QString();
        QTest::newRow("a user with a space at the start") << "<group name=\"%J\"><user name=\" %L\"/></group>" << "\" %L\"" << QString();
    }
    // A file that names a role outside the job, a name a person could not
    // read or the server would read as no role, or groups inside themselves,
    // is refused whole with the program's words and the name: nothing of
    // the server or of the job's rights changes, the groups named before it
    // included.
    void namesOutsideTheJobAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, named);
        QFETCH(QString, message);
        const QString job = roleName(QStringLiteral("prima"));
        const QString second = roleName(QStringLiteral("seconda"));
        const QString third = roleName(QStringLiteral("terza"));
        const auto fill = [&](QString text) {
            return text.replace(QStringLiteral("%T"), m_team).replace(QStringLiteral("%L"), m_teamLogin)
                .replace(QStringLiteral("%R"), m_reader).replace(QStringLiteral("%J"), job).replace(QStringLiteral("%K"), second)
                .replace(QStringLiteral("%M"), third);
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
            if (!message.isEmpty())
                QCOMPARE(e.message(), fill(message));
            QVERIFY2(!e.message().contains(QStringLiteral(".cpp")), qPrintable(e.message()));
            // The program's words, not the server's.
            QVERIFY2(!e.message().contains(QStringLiteral("Database error")) && !e.message().contains(QStringLiteral("Errore del database")),
                     qPrintable(e.message()));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(rights(), rowsBefore);
        for (const QString &made : {job, second, third})
            QCOMPARE(rolesNamed(made), QStringLiteral("0"));
    }

    void importerKeepsEveryRight_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("message");
        // %C the chief's group in the administrators' one, %R the group he
        // reads the job through, %W the one he writes it through, %A
        // another person of the job.
        const QString grant = QStringLiteral("<grant type=\"5\" archive=\"1\"/>");
        QTest::newRow("out of the administrators") << "<group name=\"%C\"><user name=\"%A\"/></group>" << 15616;
        QTest::newRow("out of the readers") << "<group name=\"%R\"><user name=\"%A\"/></group>" << 15617;
        QTest::newRow("out of the readers, with grants") << "<group name=\"%R\">" + grant + "<user name=\"%A\"/></group>" << 15617;
        QTest::newRow("out of the writers") << "<group name=\"%W\"><user name=\"%A\"/></group>" << 15644;
        QTest::newRow("out of the writers, with grants") << "<group name=\"%W\">" + grant + "<user name=\"%A\"/></group>" << 15644;
        QTest::newRow("out of the writers, rights for the others") << "<group name=\"%W\"><user name=\"%A\"/></group><user name=\"%A\">"
                                                                      + grant + "</user>"
                                                               << 15644;
    }
    // An administrator cannot import a file that takes from him any right
    // he holds on the job through the groups it changes: his being an
    // administrator (he could not undo it), reading the job, writing it.
    // He is told so in the program's words before any right is written.
    void importerKeepsEveryRight()
    {
        QFETCH(QString, file);
        QFETCH(int, message);
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        file.replace(QStringLiteral("%C"), c.capi).replace(QStringLiteral("%R"), c.lettura).replace(QStringLiteral("%W"), c.scrittura)
            .replace(QStringLiteral("%A"), c.altro);
        auto as = openAs(c.capo);
        QVERIFY(VArchiviPermissionInfo::IsAdministratorUser(*as));
        const QString before = snapshot();
        const long rowsBefore = rights();
        try {
            VArchiviPermissionFile::Import(*as, writeFile(QStringLiteral("senza.xml"), QStringLiteral("<rights>%1</rights>").arg(file)));
            QFAIL(qPrintable(QStringLiteral("imported: ") + file));
        } catch (const VException &e) {
            if (message == 15644) {
                // The rights he would lose, the first of them named.
                const QString text = VArchiviLoadString(message);
                const qsizetype at = text.indexOf(QStringLiteral("%2"));
                QVERIFY2(e.message().startsWith(text.left(at).arg(c.capo)) && e.message().endsWith(text.mid(at + 2))
                             && e.message().contains(QStringLiteral("DELETE ON public.")),
                         qPrintable(e.message()));
            } else {
                QCOMPARE(e.message(), VArchiviLoadString(message).arg(c.capo));
            }
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(rights(), rowsBefore);
        QVERIFY(VArchiviPermissionInfo::IsAdministratorUser(*as));
    }

    // A grant the server does not carry out fails; a file that keeps the
    // chief's rights comes in.
    void importerStaysAdministrator()
    {
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString ospite = server().CreateLogin(QStringLiteral("ospite"));
        auto as = openAs(c.capo);
        const QString before = snapshot();
        // A login the chief may not give access: the server only warns.
        try {
            VArchiviPermissionFile::Import(*as, writeFile(QStringLiteral("ospite.xml"),
                                                          QStringLiteral("<rights><user name=\"%1\"/></rights>").arg(ospite)));
            QFAIL("a grant the server did not carry out was reported done");
        } catch (const VException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("no privileges were granted")), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(), before);

        QCOMPARE(imported(*as, writeFile(QStringLiteral("con.xml"),
                                                               QStringLiteral("<rights><group name=\"%1\"><user name=\"%2\"/>"
                                                                              "<user name=\"%3\"/><grant type=\"5\" archive=\"1\"/></group>"
                                                                              "</rights>")
                                                                   .arg(c.capi, c.capo, c.altro))),
                 0);
        QStringList members{c.altro, c.capo};
        members.sort();
        QCOMPARE(membersOf(c.capi), members.join(QLatin1Char(',')));
        QVERIFY(VArchiviPermissionInfo::IsAdministratorUser(*as));
    }

    void administratorsGroupsAreNeverMade_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("onServer");
        QTest::newRow("db_accessadmin, a group") << "db_accessadmin" << "<group name=\"%G\"><user name=\"%U\"/></group>" << false;
        QTest::newRow("db_accessadmin, a member group") << "db_accessadmin" << "<group name=\"%J\"><group name=\"%G\"/></group>" << false;
        QTest::newRow("QuarzelAdmin, a group") << "QuarzelAdmin" << "<group name=\"%G\"><user name=\"%U\"/></group>" << true;
        QTest::newRow("QuarzelAdmin, a member group") << "QuarzelAdmin" << "<group name=\"%J\"><group name=\"%G\"/></group>" << true;
    }
    // The administrators' groups are the server's administrator's: a file
    // naming one, whether the server has it or not, is refused with its
    // name, and nothing is made.
    void administratorsGroupsAreNeverMade()
    {
        QFETCH(QString, group);
        QFETCH(QString, file);
        QFETCH(bool, onServer);
        if (onServer)
            server().CreateSharedGroup(group);
        QCOMPARE(rolesNamed(group), onServer ? QStringLiteral("1") : QStringLiteral("0"));
        const QString job = roleName(QStringLiteral("propria"));
        const QString user = login(QStringLiteral("aspirante"));
        file.replace(QStringLiteral("%G"), group).replace(QStringLiteral("%U"), user).replace(QStringLiteral("%J"), job);
        const QString before = snapshot();
        const long rowsBefore = rights();
        try {
            VArchiviPermissionFile::Import(m_f->db, writeFile(QStringLiteral("amministratori.xml"), QStringLiteral("<rights>%1</rights>").arg(file)));
            QFAIL("the file was imported");
        } catch (const VException &e) {
            QCOMPARE(e.message(), VArchiviLoadString(15641).arg(group));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(rights(), rowsBefore);
        QCOMPARE(rolesNamed(group), onServer ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(rolesNamed(job), QStringLiteral("0"));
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

    void forgedRowsDecideNothing_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("message");
        // %T the other application's team, %R its reader, %S a group
        // without login that is a superuser.
        QTest::newRow("another application's group") << "%T" << 15640;
        QTest::newRow("another application's reader") << "%R" << 15640;
        QTest::newRow("a superuser group") << "%S" << 15640;
        QTest::newRow("the administrators' group") << "QuarzelAdmin" << 15641;
        QTest::newRow("db_accessadmin") << "db_accessadmin" << 15641;
    }
    // A person of the job who is no administrator, with every right on
    // every table of the job, names a role as the job's in every row he
    // can write: a rights row of a group, the list of earlier versions and
    // every property of the job. An administrator's import naming that role
    // (as a group with the person in it, or as a member group of the job's
    // own) changes nothing of the server and says why.
    void forgedRowsDecideNothing()
    {
        QFETCH(QString, role);
        QFETCH(int, message);
        server().CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
        if (m_superGroup.isEmpty()) {
            const QString name = roleName(QStringLiteral("superiori"));
            exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN SUPERUSER").arg(quoted(name)));
            m_superGroup = name;
        }
        if (m_clerk.isEmpty())
            m_clerk = login(QStringLiteral("impiegato"));
        const QString own = roleName(QStringLiteral("propria"));
        QCOMPARE(imported(m_f->db, writeFile(QStringLiteral("propria.xml"),
                                                                   QStringLiteral("<rights><group name=\"%1\"/></rights>").arg(own))),
                 0);
        role.replace(QStringLiteral("%T"), m_team).replace(QStringLiteral("%R"), m_reader).replace(QStringLiteral("%S"), m_superGroup);

        // What the person writes is put back afterwards: the next tests
        // start from the job as it was.
        const QString properties = sql(QStringLiteral("SELECT count(*) FROM vdbproperties"));
        exec(m_database, QStringLiteral("CREATE TABLE IF NOT EXISTS proprieta_prima AS SELECT * FROM vdbproperties WITH NO DATA; "
                                        "DELETE FROM proprieta_prima; INSERT INTO proprieta_prima SELECT * FROM vdbproperties"));
        const auto putBack = qScopeGuard([&] {
            server().Exec(m_database, QStringLiteral("DELETE FROM vdbproperties; INSERT INTO vdbproperties SELECT * FROM proprieta_prima; "
                                                     "DROP TABLE proprieta_prima; DELETE FROM databasepermission WHERE username = %1")
                                          .arg(literal(role)));
        });
        {
            auto clerk = openAs(m_clerk);
            QVERIFY(!VArchiviPermissionInfo::IsAdministratorUser(*clerk));
            clerk->Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[Archive],[Permission],[Component],"
                                          "[Access],[IdArchivio]) VALUES (?,0,250,5,0,1,NULL)"),
                           {role});
            clerk->SetProperty(QStringLiteral("ArchiviPermissionGroups"), own + QLatin1Char('\n') + role);
            clerk->Execute(QStringLiteral("UPDATE [VdbProperties] SET [Value]=COALESCE([Value],'') || ? WHERE [Name]<>?"),
                           {QStringLiteral("\n") + role, QStringLiteral("ArchiviPermissionGroups")});
        }
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM vdbproperties WHERE value NOT LIKE %1").arg(literal(QStringLiteral("%") + role))),
                 QStringLiteral("0"));
        QVERIFY(properties.toInt() > 0);

        const QString before = snapshot() + sql(QStringLiteral("SELECT rolname, rolsuper FROM pg_roles WHERE rolname = %1").arg(literal(role)))
            + QLatin1Char('\n') + membersOf(role);
        const long rowsBefore = rights();
        const QStringList files{QStringLiteral("<group name=\"%1\"><user name=\"%2\"/></group>").arg(xmlEscaped(role), m_clerk),
                                QStringLiteral("<group name=\"%1\"><group name=\"%2\"/></group>").arg(own, xmlEscaped(role))};
        for (const QString &file : files) {
            try {
                VArchiviPermissionFile::Import(m_f->db, writeFile(QStringLiteral("forzato.xml"), QStringLiteral("<rights>%1</rights>").arg(file)));
                QFAIL(qPrintable(QStringLiteral("imported: ") + file));
            } catch (const VException &e) {
                QCOMPARE(e.message(), VArchiviLoadString(message).arg(role));
            }
            QCOMPARE(snapshot() + sql(QStringLiteral("SELECT rolname, rolsuper FROM pg_roles WHERE rolname = %1").arg(literal(role)))
                         + QLatin1Char('\n') + membersOf(role),
                     before);
            QCOMPARE(rights(), rowsBefore);
        }
        // Nor does the export take the role for the job's.
        const QString out = m_f->dir.filePath(QStringLiteral("forzato_esportato.xml"));
        VArchiviPermissionFile::Export(m_f->db, out);
        QVERIFY(!readFile(out).contains(QStringLiteral("\"%1\"").arg(xmlEscaped(role))));
    }

    // A group an earlier version made for the job is in its list and its
    // rights rows only, which anyone of the job could have written: it is
    // refused like any role the server does not mark, until someone who may
    // change roles marks it on the server as the job's.
    void groupsOfAnEarlierVersion()
    {
        const QString old = roleName(QStringLiteral("vecchia"));
        const QString member = login(QStringLiteral("socio"));
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(quoted(old)));
        m_f->db.SetProperty(QStringLiteral("ArchiviPermissionGroups"), old);
        const auto putBack = qScopeGuard([&] { m_f->db.RemoveProperty(QStringLiteral("ArchiviPermissionGroups")); });
        const QString path = writeFile(QStringLiteral("vecchia.xml"),
                                       QStringLiteral("<rights><group name=\"%1\"><user name=\"%2\"/></group></rights>").arg(old, member));
        const QString before = snapshot();
        try {
            VArchiviPermissionFile::Import(m_f->db, path);
            QFAIL("a group the server does not mark came in");
        } catch (const VException &e) {
            QCOMPARE(e.message(), VArchiviLoadString(15640).arg(old));
        }
        QCOMPARE(snapshot(), before);

        exec(m_database, QStringLiteral("COMMENT ON ROLE %1 IS %2").arg(quoted(old), literal(jobMark())));
        QCOMPARE(imported(m_f->db, path), 0);
        QCOMPARE(membersOf(old), member);
    }

    // What a person of the job deletes from its tables does not take the
    // job's groups from it: its own export comes back unchanged.
    void exportComesBackAfterRowsAreDeleted()
    {
        const QString own = roleName(QStringLiteral("squadra"));
        const QString member = login(QStringLiteral("muratore"));
        if (m_clerk.isEmpty())
            m_clerk = login(QStringLiteral("impiegato"));
        QCOMPARE(imported(m_f->db, writeFile(QStringLiteral("squadra.xml"),
                                                                   QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                                                  "<user name=\"%2\"/></group></rights>")
                                                                       .arg(own, member))),
                 0);
        const QString out = m_f->dir.filePath(QStringLiteral("intero.xml"));
        VArchiviPermissionFile::Export(m_f->db, out);
        const long rowsBefore = rights();
        {
            auto clerk = openAs(m_clerk);
            clerk->Execute(QStringLiteral("DELETE FROM [DatabasePermission] WHERE [IdArchivio] IS NULL"));
            clerk->Execute(QStringLiteral("DELETE FROM [VdbProperties] WHERE [Name]=?"), {QStringLiteral("ArchiviPermissionGroups")});
        }
        QCOMPARE(rights(), 0L);
        const QString before = snapshot();
        QCOMPARE(imported(m_f->db, out), 0);
        QCOMPARE(snapshot(), before);
        QCOMPARE(rights(), rowsBefore);
        QCOMPARE(membersOf(own), member);
    }

    // Two administrators import two files into the job at the same moment,
    // each making groups of its own and one that both name: the second
    // waits for the first, both come in, and every group either made is
    // the job's (exported, accepted again when named).
    void concurrentImportsKeepEveryGroup()
    {
        constexpr int kGroups = 25;
        const QString both = roleName(QStringLiteral("comune"));
        const QString member = login(QStringLiteral("contabile"));
        QStringList made{both};
        QString paths[2];
        for (int f = 0; f < 2; ++f) {
            QString text = QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/><user name=\"%2\"/></group>").arg(both, member);
            for (int i = 0; i < kGroups; ++i) {
                const QString group = roleName(QStringLiteral("file%1_").arg(f));
                made << group;
                text += QStringLiteral("<group name=\"%1\"><grant type=\"4\" archive=\"1\"/><user name=\"%2\"/></group>").arg(group, member);
            }
            paths[f] = writeFile(QStringLiteral("insieme%1.xml").arg(f), text + QStringLiteral("</rights>"));
        }
        // Both imports are held where they write their first right, so
        // that they meet whatever the machine's speed.
        VdbDatabase barrier;
        barrier.Open(server().Connection(m_database));
        barrier.BeginTrans();
        barrier.Execute(QStringLiteral("LOCK TABLE [DatabasePermission] IN EXCLUSIVE MODE"));
        auto release = qScopeGuard([&] {
            if (barrier.GetTransDepth() > 0)
                barrier.RollbackTrans();
        });

        struct Run {
            int ignored = -1;
            QString error;
        } runs[2];
        QSemaphore opened;
        const QString connection = server().Connection(m_database);
        // Each thread opens a connection of its own, one after the other.
        std::unique_ptr<QThread> threads[2];
        for (int f = 0; f < 2; ++f) {
            threads[f].reset(QThread::create([&runs, &opened, &paths, connection, f] {
                if (f == 1 && !opened.tryAcquire(1, 30000))
                    return;
                try {
                    VdbDatabase db;
                    db.Open(connection);
                    if (f == 0)
                        opened.release();
                    runs[f].ignored = VArchiviPermissionFile::Import(db, paths[f]);
                } catch (const VException &e) {
                    if (f == 0 && opened.available() == 0)
                        opened.release();
                    runs[f].error = e.message();
                }
            }));
            threads[f]->start();
        }
        const auto waiting = [&] {
            return sql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = %1 AND wait_event_type = 'Lock'")
                           .arg(literal(m_database)))
                .toInt();
        };
        QTRY_VERIFY_WITH_TIMEOUT(waiting() >= 2 || threads[0]->isFinished() || threads[1]->isFinished(), VTestWorkWaitMs(30000));
        barrier.RollbackTrans();
        for (auto &t : threads)
            QVERIFY(t->wait(60000));
        for (const Run &r : runs)
            QVERIFY2(r.error.isEmpty() && r.ignored == 0, qPrintable(r.error));

        VdbServerRoles roles(m_f->db);
        VArchiviJobGroups groups(roles);
        const QStringList job = groups.GetGroups(m_f->db);
        QStringList lost;
        for (const QString &group : std::as_const(made))
            if (!job.contains(group))
                lost << group;
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("not the job's: ") + lost.join(QLatin1Char(','))));
        QCOMPARE(membersOf(both), member);
        const QString before = snapshot();
        for (const QString &path : paths)
            QCOMPARE(imported(m_f->db, path), 0);
        QCOMPARE(snapshot(), before);
    }

    // Code that the job's owner or a person of the job may write never runs
    // with the rights of a login that imports or exports rights: the
    // owner's overload of a server function the statements call, his
    // trigger on the rights table, the program's own trigger function
    // rewritten by him, a person's trigger running a function of his
    // temporary schema. Each would give "mario" the other application's
    // team, CREATEROLE, SUPERUSER and mark its reader as the job's; the
    // import and the export are refused naming what was found, and the
    // server keeps every role as it was.
    void foreignCodeNeverRuns_data()
    {
        QTest::addColumn<QString>("vector");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("exportRefused");
        for (const bool super : {false, true}) {
            const char *who = super ? "superuser" : "administrator";
            QTest::addRow("owner's format, %s", who) << QStringLiteral("format") << super << QStringLiteral("format(") << true;
            QTest::addRow("owner's substr, %s", who) << QStringLiteral("substr") << super << QStringLiteral("substr(") << true;
            QTest::addRow("owner's trigger, %s", who) << QStringLiteral("trigger") << super << QStringLiteral("dopo_diritti") << false;
            QTest::addRow("counter rewritten, %s", who) << QStringLiteral("counter") << super
                                                        << QStringLiteral("databasepermission_id_counter") << true;
            QTest::addRow("person's temporary trigger, %s", who) << QStringLiteral("temporary") << super
                                                                 << QStringLiteral("di_passaggio") << false;
        }
    }
    void foreignCodeNeverRuns()
    {
        QFETCH(QString, vector);
        QFETCH(bool, superuser);
        QFETCH(QString, named);
        QFETCH(bool, exportRefused);
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString mario = login(QStringLiteral("mario"));
        Planted planted;
        // Open before the code was planted: his work checks again (a
        // connection made now is refused, see openingRunsNoForeignCode).
        std::unique_ptr<VdbDatabase> importer = superuser ? nullptr : openAs(c.capo);
        VdbDatabase &db = superuser ? m_f->db : *importer;
        plantForeignCode(vector, mario, planted.person, planted.undo);
        if (QTest::currentTestFailed())
            return;

        const QString group = roleName(QStringLiteral("nuova"));
        const QString path = writeFile(QStringLiteral("nuova.xml"), QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                                                   "<user name=\"%2\"/></group></rights>")
                                                                        .arg(group, mario));
        const QString before = snapshot();
        const QString notes = comments();
        const long rows = rights();
        try {
            VArchiviPermissionFile::Import(db, path);
            QFAIL("imported");
        } catch (const VException &e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(comments(), notes);
        QCOMPARE(rolesNamed(group), QStringLiteral("0"));
        QCOMPARE(rights(), rows);

        const QString out = m_f->dir.filePath(QStringLiteral("fuori.xml"));
        QFile::remove(out);
        try {
            VArchiviPermissionFile::Export(db, out);
            QVERIFY2(!exportRefused, "exported");
        } catch (const VException &e) {
            QVERIFY2(exportRefused, qPrintable(e.message()));
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
            QVERIFY(!QFile::exists(out));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(comments(), notes);
    }

    // The "Protezione" page of an archive writes the rights rows and the
    // archive's owner with the rights of the login that saves it: an
    // administrator's (CREATEROLE) or a superuser's save is refused where
    // code someone else wrote would run on those tables, naming it, and
    // nothing is written; the server keeps every role as it was.
    void pageRunsNoForeignCode_data()
    {
        QTest::addColumn<QString>("vector");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<QString>("named");
        for (const bool super : {false, true}) {
            const char *who = super ? "superuser" : "administrator";
            QTest::addRow("owner's trigger, %s", who) << QStringLiteral("trigger") << super << QStringLiteral("dopo_diritti");
            QTest::addRow("owner's trigger on the archives, %s", who) << QStringLiteral("owner trigger") << super
                                                                      << QStringLiteral("dopo_archivi");
            QTest::addRow("counter rewritten, %s", who) << QStringLiteral("counter") << super
                                                        << QStringLiteral("databasepermission_id_counter");
            QTest::addRow("person's temporary trigger, %s", who) << QStringLiteral("temporary") << super
                                                                 << QStringLiteral("di_passaggio");
            QTest::addRow("owner's default, %s", who) << QStringLiteral("default") << super << QStringLiteral("valore_mario()");
        }
    }
    void pageRunsNoForeignCode()
    {
        QFETCH(QString, vector);
        QFETCH(bool, superuser);
        QFETCH(QString, named);
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString mario = login(QStringLiteral("mario"));
        // A row of the archive's own, written again by every save.
        long type = 0;
        m_f->db.Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qint64(m_id)});
        m_f->db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[IdArchivio],[Permission],"
                                       "[Component],[Access],[Archive]) VALUES (?,1,?,5,0,1,?)"),
                        {mario, qint64(m_id), qint64(type)});
        const auto rowGone = qScopeGuard([&] { sql(QStringLiteral("DELETE FROM databasepermission WHERE idarchivio = %1").arg(m_id)); });
        Planted planted;
        std::unique_ptr<VdbDatabase> saver = superuser ? nullptr : openAs(c.capo);
        VdbDatabase &db = superuser ? m_f->db : *saver;
        plantForeignCode(vector, mario, planted.person, planted.undo);
        if (QTest::currentTestFailed())
            return;

        VArchiviPermissionPage page;
        page.SetArchive(&db, m_id, type, false);
        page.Init();
        QVERIFY(!page.IsReadOnly());
        QVERIFY(!page.IsInherit());
        const QString before = snapshot();
        const QString notes = comments();
        const QString rows = sql(QStringLiteral("SELECT d::text FROM databasepermission d ORDER BY 1"));
        const QString archives = sql(QStringLiteral("SELECT d::text FROM dedezov d ORDER BY 1"));
        VPromptScript prompt;
        const bool saved = page.Apply();
        QCOMPARE(sql(QStringLiteral("SELECT rolsuper, rolcreaterole FROM pg_roles WHERE rolname = %1").arg(literal(mario))),
                 QStringLiteral("false|false"));
        QCOMPARE(snapshot(), before);
        QCOMPARE(comments(), notes);
        QVERIFY(!saved);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts().first().contains(named), qPrintable(prompt.Texts().first()));
        QCOMPARE(sql(QStringLiteral("SELECT d::text FROM databasepermission d ORDER BY 1")), rows);
        QCOMPARE(sql(QStringLiteral("SELECT d::text FROM dedezov d ORDER BY 1")), archives);
    }

    // The job set up for the check: its database and tables belong to a
    // role nobody logs in as, whose members are the administrators. The
    // administrator's save on the page writes the rows and the owner.
    void pageSavesUnderTheJobsOwnRole()
    {
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString holder = roleName(QStringLiteral("titolare"));
        const QString superuserName = server().SuperUser();
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN; GRANT %1 TO %2").arg(quoted(holder), quoted(c.capo)));
        handOver(superuserName, holder);
        const auto back = qScopeGuard([&] { handOver(holder, superuserName); });
        long type = 0;
        m_f->db.Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qint64(m_id)});
        m_f->db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[IdArchivio],[Permission],"
                                       "[Component],[Access],[Archive]) VALUES (?,1,?,5,0,1,?)"),
                        {c.altro, qint64(m_id), qint64(type)});
        const auto rowGone = qScopeGuard([&] {
            sql(QStringLiteral("DELETE FROM databasepermission WHERE idarchivio = %1").arg(m_id));
            sql(QStringLiteral("UPDATE dedezov SET owner = NULL WHERE id = %1").arg(m_id));
        });

        const QString written = QStringLiteral("SELECT string_agg(r, ',' ORDER BY r) FROM (SELECT concat_ws('|', username, isuser, archive, "
                                               "permission, component, access) AS r FROM databasepermission WHERE idarchivio = %1) s")
                                    .arg(m_id);
        const QString rows = sql(written);
        QCOMPARE(rows, c.altro + QStringLiteral("|1|%1|5|0|1").arg(type));
        auto saver = openAs(c.capo);
        VArchiviPermissionPage page;
        page.SetArchive(saver.get(), m_id, type, false);
        page.Init();
        QVERIFY(!page.IsReadOnly());
        page.ChangeOwner(c.capo);
        VPromptScript prompt;
        QVERIFY2(page.Apply(), qPrintable(prompt.Texts().join(QLatin1Char('\n'))));
        QVERIFY(prompt.Texts().isEmpty());
        QCOMPARE(sql(QStringLiteral("SELECT owner FROM dedezov WHERE id = %1").arg(m_id)), c.capo);
        // The page writes what the entry holds: the row it had among them.
        QVERIFY2(sql(written).split(QLatin1Char(',')).contains(rows), qPrintable(sql(written)));
    }

    // Opening the job and an archive writes the table of the open archives
    // (its triggers, its counter) and, for a job of an earlier version,
    // the layer's table of versions: a login that changes roles (an
    // administrator with CREATEROLE, a superuser) opening a job where
    // someone else may change that code is refused at the open, naming
    // what was found, and the server keeps every role as it was.
    void openingRunsNoForeignCode_data()
    {
        QTest::addColumn<QString>("vector");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<QString>("named");
        for (const bool super : {false, true}) {
            const char *who = super ? "superuser" : "administrator";
            QTest::addRow("owner's trigger on the open archives, %s", who) << QStringLiteral("open trigger") << super
                                                                           << QStringLiteral("dopo_aperti");
            QTest::addRow("open archives' counter rewritten, %s", who) << QStringLiteral("open counter") << super
                                                                       << QStringLiteral("archiviaperti_id_counter");
            QTest::addRow("owner's trigger on the versions, job at 37, %s", who) << QStringLiteral("schema trigger") << super
                                                                                << QStringLiteral("dopo_schema");
        }
    }
    void openingRunsNoForeignCode()
    {
        QFETCH(QString, vector);
        QFETCH(bool, superuser);
        QFETCH(QString, named);
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString mario = login(QStringLiteral("mario"));
        Planted planted;
        plantForeignCode(vector, mario, planted.person, planted.undo);
        if (QTest::currentTestFailed())
            return;
        const QString opener = superuser ? server().SuperUser() : c.capo;
        const QString before = snapshot();
        const QString notes = comments();
        const QString refused = openJobAndArchive(opener);
        QCOMPARE(attributesOf(mario), QStringLiteral("false|false"));
        QCOMPARE(snapshot(), before);
        QCOMPARE(comments(), notes);
        QVERIFY2(refused.contains(named) && refused.contains(QStringLiteral("\"%1\"").arg(opener)), qPrintable(refused));
        QVERIFY2(refused.contains(QStringLiteral("README")), qPrintable(refused));
    }

    // The README's way: the job belongs to a role without login whose
    // member is the administrator. Code he puts there is his, so a
    // superuser opening the job is refused (told who owns it), and the
    // administrator keeps what he has.
    void superuserStaysOutOfAnAdministratorsJob()
    {
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString holder = roleName(QStringLiteral("titolare"));
        const QString superuserName = server().SuperUser();
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN; GRANT %1 TO %2").arg(quoted(holder), quoted(c.capo)));
        handOver(superuserName, holder);
        const auto back = qScopeGuard([&] {
            sql(QStringLiteral("DROP TRIGGER IF EXISTS del_capo ON archiviaperti"));
            sql(QStringLiteral("DROP FUNCTION IF EXISTS public.del_capo()"));
            handOver(holder, superuserName);
            handOver(c.capo, superuserName);
        });
        {
            auto capo = openAs(c.capo);
            QSqlQuery q(capo->Connection());
            QVERIFY2(q.exec(QStringLiteral("CREATE FUNCTION public.del_capo() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %1 RETURN NEW; END $f$; "
                                           "CREATE TRIGGER del_capo BEFORE INSERT ON public.archiviaperti FOR EACH ROW EXECUTE FUNCTION public.del_capo()")
                                .arg(payloadFor(c.capo))),
                     qPrintable(q.lastError().text()));
        }
        const QString before = snapshot();
        const QString notes = comments();
        const QString refused = openJobAndArchive(superuserName);
        QCOMPARE(attributesOf(c.capo), QStringLiteral("false|true"));
        QCOMPARE(snapshot(), before);
        QCOMPARE(comments(), notes);
        QVERIFY2(refused.contains(QStringLiteral("\"%1\"").arg(holder)) && refused.contains(superuserName), qPrintable(refused));
        // The administrator himself works there (without the trigger,
        // which would give him what it gives).
        sql(QStringLiteral("DROP TRIGGER IF EXISTS del_capo ON archiviaperti"));
        QCOMPARE(openJobAndArchive(c.capo), QString());
    }

    // A job's group that people share (a person and the administrator)
    // holds TRIGGER on the rights table: the person, as the group, puts a
    // trigger there whose function lives in his temporary schema. The
    // administrator's import is refused naming it, and so is a connection
    // he makes now; the group is judged as the group it is everywhere.
    void sharedGroupsTriggerStaysOut()
    {
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString impiegato = login(QStringLiteral("impiegato"));
        const QString group = roleName(QStringLiteral("ntecnici"));
        // His connection was made before the group had the right.
        auto importer = openAs(c.capo);
        std::unique_ptr<VdbDatabase> person;
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN; GRANT %1 TO %2, %3").arg(quoted(group), quoted(impiegato), quoted(c.capo)));
        const auto gone = qScopeGuard([&] {
            person.reset();
            sql(QStringLiteral("DROP TRIGGER IF EXISTS di_passaggio ON databasepermission"));
            sql(QStringLiteral("REVOKE TRIGGER ON databasepermission FROM %1").arg(quoted(group)));
            sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(quoted(group)));
        });
        exec(m_database, QStringLiteral("GRANT TRIGGER ON databasepermission TO %1").arg(quoted(group)));
        person = openAs(impiegato);
        QSqlQuery q(person->Connection());
        QVERIFY2(q.exec(QStringLiteral("SET ROLE %1; CREATE FUNCTION pg_temp.f() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %2 RETURN NEW; END $f$; "
                                       "CREATE TRIGGER di_passaggio BEFORE INSERT ON public.databasepermission FOR EACH ROW "
                                       "EXECUTE FUNCTION pg_temp.f()")
                            .arg(quoted(group), payloadFor(impiegato))),
                 qPrintable(q.lastError().text()));
        const QString newGroup = roleName(QStringLiteral("nuova"));
        const QString path = writeFile(QStringLiteral("condivisa.xml"), QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                                                       "<user name=\"%2\"/></group></rights>")
                                                                            .arg(newGroup, impiegato));
        const QString before = snapshot();
        const QString notes = comments();
        const long rows = rights();
        QString refused;
        try {
            VArchiviPermissionFile::Import(*importer, path);
        } catch (const VException &e) {
            refused = e.message();
        }
        QCOMPARE(attributesOf(impiegato), QStringLiteral("false|false"));
        QCOMPARE(snapshot(), before);
        QCOMPARE(comments(), notes);
        QCOMPARE(rights(), rows);
        QVERIFY2(refused.contains(QStringLiteral("di_passaggio")) && refused.contains(group), qPrintable(refused));
        const QString again = openJobAndArchive(c.capo);
        QVERIFY2(again.contains(QStringLiteral("di_passaggio")), qPrintable(again));
        QCOMPARE(snapshot(), before);
    }

    // The README's way with two administrators, both members of the role
    // that owns the job: each saves an archive's "Protezione" page,
    // imports and exports the rights.
    void twoAdministratorsOfTheJobsOwnRole()
    {
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString anna = login(QStringLiteral("anna"), {QStringLiteral("QuarzelAdmin")});
        exec(QStringLiteral("postgres"), QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(quoted(anna)));
        const QString holder = roleName(QStringLiteral("titolare"));
        const QString superuserName = server().SuperUser();
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN; GRANT %1 TO %2, %3").arg(quoted(holder), quoted(c.capo), quoted(anna)));
        handOver(superuserName, holder);
        const auto back = qScopeGuard([&] {
            sql(QStringLiteral("DELETE FROM databasepermission WHERE idarchivio = %1").arg(m_id));
            sql(QStringLiteral("UPDATE dedezov SET owner = NULL WHERE id = %1").arg(m_id));
            handOver(holder, superuserName);
        });
        long type = 0;
        m_f->db.Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qint64(m_id)});
        for (const QString &admin : {c.capo, anna}) {
            std::unique_ptr<VdbDatabase> db;
            try {
                db = openAs(admin);
            } catch (const VException &e) {
                QFAIL(qPrintable(admin + QStringLiteral(" opening: ") + e.message()));
            }
            {
                VArchiviPermissionPage page;
                page.SetArchive(db.get(), m_id, type, false);
                page.Init();
                QVERIFY(!page.IsReadOnly());
                page.ChangeOwner(admin);
                VPromptScript prompt;
                QVERIFY2(page.Apply(), qPrintable(admin + QStringLiteral(" saving: ") + prompt.Texts().join(QLatin1Char('\n'))));
                QCOMPARE(sql(QStringLiteral("SELECT owner FROM dedezov WHERE id = %1").arg(m_id)), admin);
            }
            const QString group = roleName(QStringLiteral("squadra"));
            const QString path = writeFile(QStringLiteral("squadra.xml"), QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                                                         "</group></rights>")
                                                                              .arg(group));
            try {
                QCOMPARE(VArchiviPermissionFile::Import(*db, path), 0);
            } catch (const VException &e) {
                QFAIL(qPrintable(admin + QStringLiteral(" importing: ") + e.message()));
            }
            QCOMPARE(rolesNamed(group), QStringLiteral("1"));
            const QString out = m_f->dir.filePath(QStringLiteral("due.xml"));
            QFile::remove(out);
            try {
                VArchiviPermissionFile::Export(*db, out);
            } catch (const VException &e) {
                QFAIL(qPrintable(admin + QStringLiteral(" exporting: ") + e.message()));
            }
            QVERIFY2(readFile(out).contains(group), qPrintable(readFile(out)));
        }
        // The superuser is told who owns the job's code, and the way.
        const QString refused = openJobAndArchive(superuserName);
        QVERIFY2(refused.contains(QStringLiteral("\"%1\"").arg(holder)) && refused.contains(QStringLiteral("README")), qPrintable(refused));
    }

    // A job whose tables belong to a person (made the old way, as his
    // own login): an administrator opening it is told who owns them and
    // how the job is handed over.
    void jobOfAPersonSaysWhoOwnsIt()
    {
        const Chief &c = chief();
        QVERIFY(!c.capo.isEmpty());
        const QString mario = login(QStringLiteral("mario"));
        const QString superuserName = server().SuperUser();
        handOver(superuserName, mario);
        const auto back = qScopeGuard([&] { handOver(mario, superuserName); });
        const QString before = snapshot();
        const QString refused = openJobAndArchive(c.capo);
        QCOMPARE(snapshot(), before);
        QVERIFY2(refused.contains(QStringLiteral("è di \"%1\"").arg(mario)) && refused.contains(QStringLiteral("README"))
                     && refused.contains(QStringLiteral("CREATEROLE")),
                 qPrintable(refused));
    }

    // An export leaves out the groups marked for another database of the
    // job's name or by an earlier version, and says which, and the log too.
    void exportNamesTheGroupsLeftOut()
    {
        const QString old = roleName(QStringLiteral("segnoprima"));
        const QString other = roleName(QStringLiteral("altrodb"));
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN; COMMENT ON ROLE %1 IS %2; CREATE ROLE %3 NOLOGIN; COMMENT ON ROLE %3 IS %4")
                                             .arg(quoted(old), literal(QStringLiteral("Dedezov job group: ") + m_database), quoted(other),
                                                  literal(VArchiviJobGroups::Mark(m_database, 1))));
        const QString out = m_f->dir.filePath(QStringLiteral("fuori.xml"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("leaves out .*%1.*%2").arg(other, old)));
        const QStringList left = VArchiviPermissionFile::Export(m_f->db, out);
        QVERIFY2(left.contains(old) && left.contains(other), qPrintable(left.join(QLatin1Char(','))));
        QVERIFY(!readFile(out).contains(old));
        QVERIFY(!readFile(out).contains(other));
    }

    // Any login may take the advisory lock of the job's groups and keep
    // it: the import waits a bounded time, then says so; nothing changed.
    void heldLockEndsTheImport()
    {
        VdbDatabase holder;
        holder.Open(server().Connection(m_database));
        QSqlQuery q(holder.Connection());
        QVERIFY2(q.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(VArchiviJobGroups::LockKey())), qPrintable(q.lastError().text()));
        const QString group = roleName(QStringLiteral("attesa"));
        const QString path = writeFile(QStringLiteral("attesa.xml"), QStringLiteral("<rights><group name=\"%1\"/></rights>").arg(group));
        const QString before = snapshot();
        QElapsedTimer clock;
        clock.start();
        try {
            VArchiviPermissionFile::Import(m_f->db, path);
            QFAIL("imported while the lock was held");
        } catch (const VException &e) {
            QCOMPARE(e.message(), VArchiviLoadString(15653).arg(VArchiviJobGroups::LockWaitSeconds()));
        }
        QVERIFY2(clock.elapsed() < (VArchiviJobGroups::LockWaitSeconds() + 20) * 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(snapshot(), before);
        QCOMPARE(rolesNamed(group), QStringLiteral("0"));
    }

    // The mark ties a group to one database: a database made later under
    // the name of a renamed job does not take its groups (its export lists
    // none, an import there changes none), and neither does the job itself
    // with a mark of an earlier version, which named the database only.
    void marksBelongToOneDatabase()
    {
        const QString group = roleName(QStringLiteral("squadra2"));
        const QString member = server().CreateLogin(QStringLiteral("capocantiere"));
        const QString intruder = server().CreateLogin(QStringLiteral("intruso"));
        QString name, renamed;
        {
            ArchiviDb job({QStringLiteral("cmp")});
            name = VdbConnectionString(job.db.GetName()).GetInitialCatalog();
            exec(name, QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2, %3").arg(quoted(name), quoted(member), quoted(intruder)));
            const QString path = writeFile(QStringLiteral("squadra2.xml"), QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                                                          "<user name=\"%2\"/></group></rights>")
                                                                               .arg(group, member));
            QCOMPARE(imported(job.db, path), 0);
            job.db.Close();
        }
        renamed = name + QStringLiteral("_arch");
        const auto drop = qScopeGuard([&] { server().Exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(renamed))); });
        exec(QStringLiteral("postgres"), QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(name), quoted(renamed)));
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoted(name), quoted(renamed)));
        VdbDatabase later;
        later.Open(server().Connection(name));
        const QString out = m_f->dir.filePath(QStringLiteral("dopo.xml"));
        VArchiviPermissionFile::Export(later, out);
        QVERIFY2(!readFile(out).contains(group), qPrintable(readFile(out)));
        const QString path = writeFile(QStringLiteral("intruso.xml"), QStringLiteral("<rights><group name=\"%1\"><user name=\"%2\"/>"
                                                                                     "<user name=\"%3\"/></group></rights>")
                                                                          .arg(group, member, intruder));
        const QString before = snapshot();
        try {
            VArchiviPermissionFile::Import(later, path);
            QFAIL("the renamed job's group came in");
        } catch (const VException &e) {
            QCOMPARE(e.message(), VArchiviLoadString(15655).arg(group, name));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(membersOf(group), member);
        later.Close();

        // The mark of an earlier version: the name only.
        const QString old = roleName(QStringLiteral("segnovecchio"));
        exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 NOLOGIN; COMMENT ON ROLE %1 IS %2")
                                             .arg(quoted(old), literal(QStringLiteral("Dedezov job group: ") + m_database)));
        const QString oldPath = writeFile(QStringLiteral("vecchio.xml"), QStringLiteral("<rights><group name=\"%1\"><user name=\"%2\"/></group></rights>")
                                                                             .arg(old, intruder));
        try {
            VArchiviPermissionFile::Import(m_f->db, oldPath);
            QFAIL("a group with the name-only mark came in");
        } catch (const VException &e) {
            QCOMPARE(e.message(), VArchiviLoadString(15655).arg(old, m_database));
        }
        QCOMPARE(membersOf(old), QString());
    }

    // Where the server refuses the importer's own statement, he reads the
    // program's words; the statement goes to the log only.
    void refusalsOfTheServerInTheProgramsWords_data()
    {
        QTest::addColumn<bool>("createRole");
        QTest::addColumn<bool>("writesRights");
        QTest::addColumn<int>("message");
        QTest::newRow("no CREATEROLE") << false << true << 15656;
        QTest::newRow("may not write the rights") << true << false << 15657;
    }
    void refusalsOfTheServerInTheProgramsWords()
    {
        QFETCH(bool, createRole);
        QFETCH(bool, writesRights);
        QFETCH(int, message);
        server().CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
        const QString admin = login(QStringLiteral("delegato"), {QStringLiteral("QuarzelAdmin")});
        if (createRole)
            exec(QStringLiteral("postgres"), QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(quoted(admin)));
        if (!writesRights)
            exec(m_database, QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON databasepermission FROM %1").arg(quoted(admin)));
        const QString group = roleName(QStringLiteral("rifiutata"));
        const QString path = writeFile(QStringLiteral("rifiutata.xml"), QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/>"
                                                                                       "</group></rights>")
                                                                            .arg(group));
        auto db = openAs(admin);
        const QString before = snapshot();
        try {
            VArchiviPermissionFile::Import(*db, path);
            QFAIL("imported");
        } catch (const VException &e) {
            QCOMPARE(e.message(), VArchiviLoadString(message).arg(admin));
        }
        QCOMPARE(snapshot(), before);
    }

    // A schema named after a login, which whoever may create schemas in
    // the job's database can make for him, does not stop him opening the
    // job nor change what his statements reach.
    void schemaNamedAfterALogin()
    {
        const QString geometra = login(QStringLiteral("geometra"));
        exec(m_database, QStringLiteral("CREATE SCHEMA %1; GRANT USAGE ON SCHEMA %1 TO %1").arg(quoted(geometra)));
        const auto drop = qScopeGuard([&] { sql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quoted(geometra))); });
        exec(m_database, QStringLiteral("CREATE TABLE %1.dedezov (id integer)").arg(quoted(geometra)));
        try {
            auto db = openAs(geometra);
            long archives = -1;
            db->Lookup(archives, QStringLiteral("COUNT(*)"), QStringLiteral("[Dedezov]"), QStringLiteral("1=1"), {});
            QVERIFY(archives > 0);
        } catch (const VException &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // The rights file says who is in which group: it is its owner's alone.
    void exportIsTheOwnersAlone()
    {
        const QString out = m_f->dir.filePath(QStringLiteral("solo.xml"));
        QFile::remove(out);
        const mode_t mask = ::umask(022);
        const auto restore = qScopeGuard([mask] { ::umask(mask); });
        VArchiviPermissionFile::Export(m_f->db, out);
        QVERIFY(QFileInfo(out).permissions().testFlag(QFile::ReadOwner));
        QCOMPARE(QFileInfo(out).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }
};
VTEST_SERVER_CLASS(tst_PermissionFile)
#include "tst_PermissionFile.moc"
