#include "vtest.h"
#include "VdbTestUtil.h"

#include "VPromptHeadless.h"
#include "VPromptScript.h"
#include "VTestNoKeyring.h"
#include "VTestSecretStore.h"
#include "VTestServer.h"

#include "VdbConnectionString.h"
#include "VdbCredentials.h"
#include "VdbDatabase.h"
#include "VdbException.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

// What only a server has: logins with passwords (kept by the keyring, never
// in a connection text or the settings), roles, one database per login.
class tst_VdbServerLogins : public QObject {
    Q_OBJECT

    // A database with the layer's tables, made by the superuser; its name.
    static QString preparedDatabase()
    {
        VTestServer &server = VTestServer::Instance();
        const QString name = server.CreateDatabase();
        VdbDatabase owner;
        owner.Open(server.Connection(name));
        vdbtest::makeTable(owner);
        return name;
    }

    // A new login with rights on a prepared database, whose password the
    // keyring does not know: its name, connection text and keyring key.
    struct Login {
        QString name, text, key;
    };
    static Login loginUnknownToTheKeyring(const QString &name)
    {
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        Login login;
        login.name = server.CreateLogin(name);
        server.GrantAll(database, login.name);
        login.text = server.Connection(database, login.name);
        login.key = VdbCredentials::Key(VdbConnectionString(login.text));
        VTestSecretStore::Current()->Remove(login.key);
        return login;
    }

    static QString settingsText()
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"), QCoreApplication::applicationName());
        s.sync();
        QFile f(s.fileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    // Without its password the login is refused, and the message says why
    // without the secret; written once into the connection text, the
    // password goes to the keyring and leaves the text.
    void passwordGoesToTheKeyring()
    {
        const auto [login, text, key] = loginUnknownToTheKeyring(QStringLiteral("anna"));
        const QString password = VTestServer::PasswordOf(login);

        VdbDatabase refused;
        try {
            refused.Open(text);
            QFAIL("opened without a password");
        } catch (const VdbException &e) {
            QVERIFY2(e.fullMessage().contains(QStringLiteral("password"), Qt::CaseInsensitive), qPrintable(e.fullMessage()));
        }
        QVERIFY(!refused.IsOpen());

        VdbDatabase db;
        db.Open(text + QStringLiteral(";Password=") + password);
        QVERIFY(db.IsOpen());
        QCOMPARE(db.GetName(), text);
        QCOMPARE(VTestSecretStore::Current()->Secrets().value(key), password);
        QCOMPARE(db.GetUser(), login);
        db.StoreSettings();
        QVERIFY(settingsText().contains(QStringLiteral("Initial Catalog=") + VdbConnectionString(text).GetInitialCatalog()));
        QVERIFY(!settingsText().contains(password));

        VdbDatabase again; // the keyring answers now
        again.Open(text);
        QCOMPARE(again.GetUser(), login);
    }

    // A password written into the settings by hand leaves them at start.
    void passwordInTheSettingsMovesToTheKeyring()
    {
        const auto [login, text, key] = loginUnknownToTheKeyring(QStringLiteral("bruno"));
        {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"), QCoreApplication::applicationName());
            s.setValue(QStringLiteral("Database/ConnectionString"), text + QStringLiteral(";Pwd=") + VTestServer::PasswordOf(login));
        }
        VdbDatabase db;
        QVERIFY(db.LoadSettings());
        QCOMPARE(db.GetName(), text);
        QVERIFY(!settingsText().contains(VTestServer::PasswordOf(login)));
        QCOMPARE(VTestSecretStore::Current()->Secrets().value(key), VTestServer::PasswordOf(login));
        db.Open();
        QCOMPARE(db.GetUser(), login);
    }

    // Without a keyring the password written into the settings stays there
    // (never lost), the user is told why, the file becomes readable by its
    // owner only, and the login works on what was read; once a keyring
    // takes it, it leaves the settings.
    void withoutAKeyringThePasswordStaysWhereItWasWritten()
    {
        const auto [login, text, key] = loginUnknownToTheKeyring(QStringLiteral("elena"));
        const QString password = VTestServer::PasswordOf(login);
        QString file;
        {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"), QCoreApplication::applicationName());
            s.setValue(QStringLiteral("Database/ConnectionString"), text + QStringLiteral(";Password=") + password);
            s.sync();
            file = s.fileName();
        }
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        {
            VTestNoKeyring none;
            VPromptScript prompt;
            VdbDatabase db;
            QVERIFY(db.LoadSettings());
            QCOMPARE(db.GetName(), text);
            QVERIFY(settingsText().contains(password));
            QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
            QVERIFY(QFile::permissions(file) & QFileDevice::ReadOwner);
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY2(prompt.Texts().first().contains(QStringLiteral("keyring")), qPrintable(prompt.Texts().first()));
            QVERIFY2(prompt.Texts().first().contains(QStringLiteral("can now be read by its owner only")), qPrintable(prompt.Texts().first()));
            QVERIFY(!prompt.Texts().first().contains(password));
            // What happened in the program's words; the database as its
            // user knows it, not by the folder of the server's socket; the
            // settings file by its name.
            const QString told = prompt.Texts().first();
            const VdbConnectionString cs(text);
            QVERIFY2(told.contains(QStringLiteral("Nessun servizio del portachiavi del sistema ha risposto")), qPrintable(told));
            QVERIFY2(!told.contains(QStringLiteral("Unknown error")), qPrintable(told));
            QVERIFY2(told.contains(cs.GetUserText()), qPrintable(told));
            QVERIFY2(!cs.GetDataSource().startsWith(u'/') || !told.contains(cs.GetDataSource()), qPrintable(told));
            QVERIFY2(!told.contains(QFileInfo(file).absolutePath()) && told.contains(QFileInfo(file).fileName()), qPrintable(told));
            db.Open();
            QCOMPARE(db.GetUser(), login);
        }
        VdbDatabase db;
        QVERIFY(db.LoadSettings());
        QVERIFY(!settingsText().contains(password));
        QCOMPARE(VTestSecretStore::Current()->Secrets().value(key), password);
    }

    // The settings bring the same password at every start. Without a
    // keyring the user is told once (at the first start that reached a
    // person), and the log says it at every start; the password stays in
    // the settings, readable by its owner alone, beside the mark. Once a
    // keyring has taken the password, losing the keyring is told again.
    void withoutAKeyringTheUserIsToldOnce()
    {
        const Login fabio = loginUnknownToTheKeyring(QStringLiteral("fabio"));
        const QString &login = fabio.name, &text = fabio.text;
        const QString password = VTestServer::PasswordOf(login);
        const auto writeSettings = [&] {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"), QCoreApplication::applicationName());
            s.setValue(QStringLiteral("Database/ConnectionString"), text + QStringLiteral(";Password=") + password);
            s.sync();
            return s.fileName();
        };
        const QString file = writeSettings();
        const QRegularExpression logged(QStringLiteral("the keyring did not keep the password of"));
        const auto start = [&] {
            QTest::ignoreMessage(QtWarningMsg, logged);
            VdbDatabase db;
            if (!db.LoadSettings())
                return QString();
            db.Open();
            return db.GetUser();
        };
        {
            VTestNoKeyring none;
            {
                VPromptHeadless screenless;
                VPrompt *previous = VPrompt::Install(&screenless);
                QCOMPARE(start(), login);
                VPrompt::Install(previous);
            }
            VPromptScript prompt;
            for (int n = 0; n < 3; ++n)
                QCOMPARE(start(), login);
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY2(prompt.Texts().first().contains(QStringLiteral("keyring")), qPrintable(prompt.Texts().first()));
            QVERIFY(!prompt.Texts().first().contains(password));
            QVERIFY(settingsText().contains(password));
            QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        }
        {
            VdbDatabase db; // a keyring takes it
            QVERIFY(db.LoadSettings());
            QVERIFY(!settingsText().contains(password));
        }
        writeSettings();
        VTestNoKeyring none;
        VPromptScript prompt;
        QCOMPARE(start(), login);
        QCOMPARE(prompt.Texts().size(), 1);
    }

    // The server drops the connection (a restart, a timeout): the statement
    // that meets it fails and says so; the next use makes the connection
    // again, once, and says so too.
    void droppedConnectionIsMadeAgain()
    {
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        VdbDatabase db;
        db.Open(server.Connection(database));
        QSqlQuery pid = db.Query(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid.next());
        const qlonglong backend = pid.value(0).toLongLong();
        pid.finish();
        QVERIFY(server.Exec(database, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)));
        try {
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QStringLiteral("perso")});
            QFAIL("a statement ran on a dropped connection");
        } catch (const VdbException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("made again on the next use")), qPrintable(e.message()));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made again")));
        db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QStringLiteral("dopo")});
        long rows = 0;
        QVERIFY(db.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[T]")));
        QCOMPARE(rows, 1L);
    }

    // What a user reads of a lost server, when the connection goes and when
    // it cannot be made again (the database refuses new connections): the
    // database as he knows it (never the socket's folder), the server's
    // reason on one line, no statement; the log keeps the statement.
    void lostServerAsTheUserReadsIt()
    {
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        VdbDatabase db;
        db.Open(server.Connection(database));
        const VdbConnectionString cs(db.GetName());
        QSqlQuery pid = db.Query(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid.next());
        const qlonglong backend = pid.value(0).toLongLong();
        pid.finish();
        const auto check = [&](const VdbException &e) {
            const QString shown = e.userMessage();
            QVERIFY2(shown.startsWith(QStringLiteral("La connessione al server del database \"%1\"").arg(database)), qPrintable(shown));
            QVERIFY2(shown.contains(cs.GetUserText(true)), qPrintable(shown));
            QVERIFY2(!shown.contains(QStringLiteral("[T]")) && !shown.contains(QStringLiteral("INSERT")), qPrintable(shown));
            QVERIFY2(!cs.GetDataSource().startsWith(u'/') || !shown.contains(cs.GetDataSource()), qPrintable(shown));
            QVERIFY2(shown.count(u'\n') == 1, qPrintable(shown));
        };
        QVERIFY(server.Exec(database, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)));
        try {
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QStringLiteral("perso")});
            QFAIL("a statement ran on a dropped connection");
        } catch (const VdbException &e) {
            check(e);
            QVERIFY2(e.fullMessage().contains(QStringLiteral("INSERT")), qPrintable(e.fullMessage()));
            // The reason in the program's words; the library's for the log.
            QVERIFY2(e.userMessage().endsWith(QStringLiteral("\nIl server ha chiuso la connessione.")), qPrintable(e.userMessage()));
            QVERIFY2(e.fullMessage().contains(QStringLiteral("terminating connection")), qPrintable(e.fullMessage()));
        }
        QVERIFY(server.Exec(QStringLiteral("postgres"), QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(database)));
        try {
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QStringLiteral("ancora")});
            QFAIL("a statement ran without a connection");
        } catch (const VdbException &e) {
            check(e);
            QVERIFY2(e.userMessage().endsWith(QStringLiteral("\nIl server del database è in funzione ma non accetta ora connessioni a "
                                                             "questo database.")),
                     qPrintable(e.userMessage()));
            QVERIFY2(e.fullMessage().contains(QStringLiteral("not currently accepting connections")), qPrintable(e.fullMessage()));
        }
        QVERIFY(server.Exec(QStringLiteral("postgres"), QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(database)));
    }

    // The server library's reasons for a server gone or out of reach, as
    // the user reads them: the program's words, whatever the library said
    // (a server that is not running reads as a missing file there); any
    // other reason of the server stays its own first line.
    void reasonsInTheProgramsWords_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        const QString closed = QStringLiteral("Il server ha chiuso la connessione.");
        const QString away = QStringLiteral("Il server del database non è in funzione o non si può raggiungere.");
        QTest::newRow("stopped, a socket") << QStringLiteral("connection to server on socket \"/tmp/pg/.s.PGSQL.5432\" failed: No such "
                                                             "file or directory\n\tIs the server running locally and accepting "
                                                             "connections on that socket?")
                                           << away;
        QTest::newRow("stopped, a host") << QStringLiteral("connection to server at \"db.lavoro\" (10.0.0.5), port 5432 failed: "
                                                           "Connection refused\n\tIs the server running on that host?")
                                         << away;
        QTest::newRow("no such host") << QStringLiteral("could not translate host name \"db.lavoro\" to address: Name or service not known")
                                      << away;
        QTest::newRow("a network cut at the connection") << QStringLiteral("connection to server at \"10.0.0.5\", port 5432 failed: "
                                                                           "timeout expired")
                                                         << away;
        QTest::newRow("closed") << QStringLiteral("server closed the connection unexpectedly\n\tThis probably means the server "
                                                  "terminated abnormally\n\tbefore or while processing the request.")
                                << closed;
        QTest::newRow("ended by the administrator") << QStringLiteral("FATAL:  terminating connection due to administrator command\n"
                                                                      "server closed the connection unexpectedly")
                                                    << closed;
        QTest::newRow("no connection") << QStringLiteral("no connection to the server") << closed;
        QTest::newRow("a password refused")
            << QStringLiteral("connection to server at \"db\" (10.0.0.5), port 5432 failed: FATAL:  password authentication failed "
                              "for user \"mario\"")
            << QStringLiteral("Il server del database ha rifiutato l'accesso: nome utente o password non validi, o accesso non "
                              "consentito da questo computer.");
        QTest::newRow("no such database") << QStringLiteral("connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: FATAL:  "
                                                            "database \"cantiere\" does not exist")
                                          << QStringLiteral("Il database non esiste sul server.");
        // A statement's own error is no lost server, even where it names a role.
        QTest::newRow("a statement refused") << QStringLiteral("ERROR:  role \"luca\" does not exist\n(42704)")
                                             << QStringLiteral("ERROR:  role \"luca\" does not exist");
    }
    void reasonsInTheProgramsWords()
    {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        QCOMPARE(VdbException::ServerReason(reason), shown);
    }

    // The names a message gives a database.
    void databaseAsItsUserKnowsIt_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("english");
        QTest::newRow("socket") << QStringLiteral("Provider=PostgreSQL;Data Source=/tmp/lumo-pg.x;Initial Catalog=cantiere;User ID=m")
                                << QStringLiteral("\"cantiere\" (server locale)") << QStringLiteral("\"cantiere\" (local server)");
        QTest::newRow("host") << QStringLiteral("Provider=PostgreSQL;Data Source=db.example.org;Initial Catalog=cantiere")
                              << QStringLiteral("\"cantiere\" (db.example.org)") << QStringLiteral("\"cantiere\" (db.example.org)");
        QTest::newRow("host and port") << QStringLiteral("Provider=PostgreSQL;Data Source=db.example.org;Port=5433;Initial Catalog=c")
                                       << QStringLiteral("\"c\" (db.example.org:5433)") << QStringLiteral("\"c\" (db.example.org:5433)");
        QTest::newRow("file") << QStringLiteral("Provider=SQLite;Data Source=/home/mario/lavoro.db")
                              << QStringLiteral("/home/mario/lavoro.db") << QStringLiteral("/home/mario/lavoro.db");
    }
    void databaseAsItsUserKnowsIt()
    {
        QFETCH(QString, connection);
        QFETCH(QString, italian);
        QFETCH(QString, english);
        const VdbConnectionString cs(connection);
        QCOMPARE(cs.GetUserText(false), italian);
        QCOMPARE(cs.GetUserText(true), english);
    }

    // The server drops the connection (a restart) in the middle of a
    // transaction: that transaction is gone, and its rollback says so
    // without spoiling the next one, which is kept whole. Rolled back by
    // its end, by its commit, or by a save point's rollback first.
    void droppedConnectionEndsItsTransactionOnly_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("rollback") << QStringLiteral("rollback");
        QTest::newRow("commit") << QStringLiteral("commit");
        QTest::newRow("save point") << QStringLiteral("save point");
    }
    void droppedConnectionEndsItsTransactionOnly()
    {
        QFETCH(QString, end);
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        VdbDatabase db;
        db.Open(server.Connection(database));
        const auto insert = [&db](const QString &name) {
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {name});
        };
        db.BeginTrans();
        insert(QStringLiteral("prima"));
        if (end == QLatin1String("save point"))
            db.BeginTrans();
        QSqlQuery pid = db.Query(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid.next());
        const qlonglong backend = pid.value(0).toLongLong();
        pid.finish();
        QVERIFY(server.Exec(database, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)));
        QVERIFY_THROWS_EXCEPTION(VdbException, insert(QStringLiteral("persa")));
        // Known at once, inside the transaction too: whatever comes next in
        // it fails with the reason the connection went, not with a closed
        // driver's empty text.
        QVERIFY(db.IsConnectionLost());
        QVERIFY(db.IsTransactionSpoilt());
        try {
            insert(QStringLiteral("ancora"));
            QFAIL("a statement ran on a dropped connection");
        } catch (const VdbException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("terminating connection")), qPrintable(e.message()));
        }
        if (end == QLatin1String("commit")) {
            try {
                db.CommitTrans();
                QFAIL("a transaction the server dropped was committed");
            } catch (const VdbException &e) {
                // Why: the server's own words, not only "an earlier error".
                QVERIFY2(e.message().contains(QStringLiteral("nothing was saved")), qPrintable(e.message()));
                QVERIFY2(!e.engineText().isEmpty(), qPrintable(e.message()));
            }
        } else {
            if (end == QLatin1String("save point"))
                QVERIFY_THROWS_EXCEPTION(VdbException, db.RollbackTrans());
            db.RollbackTrans();
        }
        QCOMPARE(db.GetTransDepth(), 0);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made again")));
        db.BeginTrans();
        insert(QStringLiteral("dopo"));
        db.CommitTrans();
        QCOMPARE(server.Query(database, QStringLiteral("SELECT name FROM t ORDER BY id")), QStringLiteral("dopo"));
    }

    // Opened again while the server takes no connection (a restart): the
    // database is not left closed for good, but stays open and comes back
    // at its next use once the server does.
    void reopenWhileTheServerIsDown()
    {
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        VdbDatabase db;
        db.Open(server.Connection(database));
        const auto insert = [&db](const QString &name) {
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {name});
        };
        insert(QStringLiteral("prima"));
        const auto allow = [&](bool on) {
            return server.Exec(QStringLiteral("postgres"),
                               QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS %2").arg(database, on ? "true" : "false"));
        };
        QVERIFY(allow(false));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be opened again now.*next use")));
        db.Reopen();
        QVERIFY(db.IsOpen());
        QVERIFY(db.IsConnectionLost());
        QVERIFY_THROWS_EXCEPTION(VdbException, insert(QStringLiteral("persa")));
        QVERIFY(allow(true));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made again")));
        insert(QStringLiteral("dopo"));
        QCOMPARE(server.Query(database, QStringLiteral("SELECT name FROM t ORDER BY id")), QStringLiteral("prima\ndopo"));
        // With the server there, a new connection at once.
        db.Reopen();
        QVERIFY(!db.IsConnectionLost());
        insert(QStringLiteral("ancora"));
    }

    // The roles of a login, also through other roles; the owner of the
    // database (or a superuser) stands for its owner user.
    void rolesOfALogin()
    {
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        const QString outer = server.CreateGroup(QStringLiteral("tutti"));
        const QString inner = server.CreateGroup(QStringLiteral("ufficio"), {outer});
        const QString login = server.CreateLogin(QStringLiteral("carla"), {inner});
        server.GrantAll(database, login);
        VdbDatabase db;
        db.Open(server.Connection(database, login));
        QStringList groups;
        for (const VdbRoleMembership &m : db.GetRoleMemberships(login)) {
            QCOMPARE(m.strLogin, login);
            QCOMPARE(m.strUser, login);
            groups << m.strGroup;
        }
        groups.sort();
        QStringList expected{inner, outer};
        expected.sort();
        QCOMPARE(groups, expected);
        QVERIFY(db.GetRoleMemberships(QStringLiteral("nessuno")).isEmpty());

        VdbDatabase owner;
        owner.Open(server.Connection(database));
        const QList<VdbRoleMembership> rows = owner.GetRoleMemberships(server.SuperUser());
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first().strGroup, QStringLiteral("db_owner"));
        QCOMPARE(rows.first().strUser, QStringLiteral("dbo"));
    }

    // Two logins on one database are two users: not the same database for
    // the library; one login however it is spelled is.
    void loginsAreDifferentUsers()
    {
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        const QString login = server.CreateLogin(QStringLiteral("dario"));
        server.GrantAll(database, login);
        VdbDatabase owner, user;
        owner.Open(server.Connection(database));
        user.Open(server.Connection(database, login));
        QVERIFY(!owner.IsSame(user));
        VdbConnectionString spelled(server.Connection(database, login));
        spelled.SetValue(QStringLiteral("PROVIDER"), QStringLiteral("postgresql"));
        VdbDatabase same;
        same.Open(spelled.GetText());
        QVERIFY(same.IsSame(user));
        QVERIFY(same.IsServer());
        // Rows one writes, the other reads.
        user.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {login});
        QString name;
        QVERIFY(owner.Lookup(name, QStringLiteral("[Name]"), QStringLiteral("[T]"), QStringLiteral("[Name]=?"), {login.toUpper()}));
        QCOMPARE(name, login);
    }

    void readOnlyAndExistingDatabases()
    {
        VTestServer &server = VTestServer::Instance();
        const QString database = preparedDatabase();
        VdbDatabase ro;
        ro.Open(server.Connection(database), VdbDatabase::flagReadOnly);
        QVERIFY(ro.IsReadOnly());
        QVERIFY_THROWS_EXCEPTION(VdbException, ro.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (1)")));
        try {
            VdbDatabase().Create(server.Connection(database));
            QFAIL("an existing database was made again");
        } catch (const VdbException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("already exists")), qPrintable(e.message()));
        }
        VdbDatabase missing;
        QVERIFY_THROWS_EXCEPTION(VdbException, missing.Open(server.Connection(server.NewDatabaseName())));
    }
};
VTEST_SERVER_CLASS(tst_VdbServerLogins)
#include "tst_VdbServerLogins.moc"
