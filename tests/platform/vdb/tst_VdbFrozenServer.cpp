#include "vtest.h"
#include "VdbTestUtil.h"

#include "VTestOwnCluster.h"
#include "VTestThawLater.h"
#include "VTestAddressLimit.h"

#include "VdbDatabase.h"
#include "VdbException.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

#include <pthread.h>

namespace {

// The bound the tests set (seconds), and what the layer may take beyond it:
// its grace for a server that answers, and a loaded machine's delays.
constexpr int kBound = 3;
constexpr qint64 kLateMs = 6000;

} // namespace

// A server that stops answering without closing anything (its processes
// stopped, as a machine paused or swapped out, or a network cut without a
// reset): the program waits for it no longer than the setting
// "ServerTimeout", then takes the connection for lost as one the server
// dropped: the statement fails with one message that says so, the work of
// its transaction is gone whole, and once the server is back the same
// object connects again. On a cluster of the test's own: freezing the run's
// server would freeze every test beside this one.
class tst_VdbFrozenServer : public QObject {
    Q_OBJECT

    std::unique_ptr<VTestOwnCluster> m_cluster;

    static QSettings settings()
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"),
                         QCoreApplication::applicationName());
    }

    static QStringList names(VdbDatabase &db)
    {
        QStringList rows;
        QSqlQuery q = db.Query(QStringLiteral("SELECT [Name] FROM [T] ORDER BY [Id]"));
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

private slots:
    void initTestCase()
    {
        m_cluster = std::make_unique<VTestOwnCluster>();
        if (!m_cluster->IsRunning())
            QSKIP(qPrintable(m_cluster->Why()));
        settings().setValue(QStringLiteral("Database/ServerTimeout"), kBound);
    }
    void init() { m_cluster->StorePassword(); }
    // A test that failed while the server was frozen leaves it to the next
    // going on.
    void cleanup()
    {
        if (m_cluster->IsFrozen())
            QVERIFY2(m_cluster->Thaw(), qPrintable(m_cluster->Why()));
    }
    void cleanupTestCase()
    {
        m_cluster.reset();
        settings().remove(QStringLiteral("Database/ServerTimeout"));
    }

    // Short of room for a thread (a process limit, an address space full):
    // the watch cannot start, and the statements still run, bound by the
    // server alone. First of the class, in a child: once a statement of this
    // process has started the watch, a child would inherit it as started.
    void statementsRunWhenTheWatchCannotStart()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        const QString connection = m_cluster->Connection(QStringLiteral("senzaposto"));
        const VTestChildResult child = VTestWithAddressLimit(qint64(6) << 20, [&connection] {
            // A child keeps the stacks of the parent's threads for reuse: a
            // new thread asks for a larger one, which finds no room.
            pthread_attr_t attr;
            pthread_attr_init(&attr);
            pthread_attr_setstacksize(&attr, size_t(64) << 20);
            pthread_setattr_default_np(&attr);
            pthread_attr_destroy(&attr);
            try {
                VdbDatabase db;
                db.Create(connection);
                vdbtest::makeTable(db);
                db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {QStringLiteral("scritta")});
                QSqlQuery q = db.Query(QStringLiteral("SELECT [Name] FROM [T]"));
                return (q.next() ? q.value(0).toString().toUtf8() : QByteArray("no row"));
            } catch (const VException &e) {
                return e.fullMessage().toUtf8();
            }
        });
        QCOMPARE(child.said, QByteArray("scritta"));
        QCOMPARE(child.exitCode, 0);
    }

    // Frozen under a statement outside a transaction, under one inside a
    // transaction (its first statement kept in memory by the server, never
    // committed), and then asked again at once and for a new connection.
    void frozenServerIsALostConnection_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<bool>("againWhileFrozen");
        QTest::newRow("a statement") << false << false;
        QTest::newRow("a statement of a transaction") << true << false;
        QTest::newRow("the connection made again while frozen") << false << true;
    }
    void frozenServerIsALostConnection()
    {
        QFETCH(bool, inTransaction);
        QFETCH(bool, againWhileFrozen);
        static int count = 0;
        const QString name = QStringLiteral("frozen%1").arg(++count);
        VdbDatabase db;
        db.Create(m_cluster->Connection(name));
        vdbtest::makeTable(db);
        const auto insert = [&db](const QString &text) {
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name]) VALUES (?)"), {text});
        };
        insert(QStringLiteral("prima"));
        if (inTransaction) {
            db.BeginTrans();
            insert(QStringLiteral("persa"));
        }

        QVERIFY2(m_cluster->Freeze(), qPrintable(m_cluster->Why()));
        {
            const VTestThawLater rescue(*m_cluster, (kBound * 1000 + kLateMs) * 2);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not answer within %1 seconds").arg(kBound)));
            QElapsedTimer waited;
            waited.start();
            QString shown;
            try {
                insert(QStringLiteral("durante"));
            } catch (const VdbException &e) {
                shown = e.userMessage();
            }
            const qint64 ms = waited.elapsed();
            QVERIFY2(ms >= kBound * 1000, qPrintable(QStringLiteral("gave up after %1 ms").arg(ms)));
            // One message, as for a connection the server dropped, that
            // says first what the user can act on: the server did not
            // answer within the bound. That also shows the bound ended the
            // wait, not the rescue's thaw (after which the statement would
            // have gone through without a message).
            QVERIFY2(shown.startsWith(QStringLiteral("Il server del database \"%1\"").arg(name))
                         && shown.section(u'\n', 0, 0).contains(QStringLiteral("non ha risposto entro %1 secondi").arg(kBound)),
                     qPrintable(shown));
            QVERIFY(db.IsConnectionLost());
            if (inTransaction) {
                QVERIFY(db.IsTransactionSpoilt());
                // The rollback asks nothing of the server.
                waited.restart();
                db.RollbackTrans();
                QVERIFY2(waited.elapsed() < kLateMs, qPrintable(QStringLiteral("rollback took %1 ms").arg(waited.elapsed())));
            }
            if (againWhileFrozen) {
                // The same command's next statement does not wait for the
                // server again; the database stays open for a later use.
                waited.restart();
                QVERIFY_THROWS_EXCEPTION(VdbException, insert(QStringLiteral("ancora")));
                QVERIFY2(waited.elapsed() < kLateMs / 2, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
                QVERIFY(db.IsOpen());
                // Nor does a new connection to the same server: it is
                // refused after the short probe, with the reason.
                waited.restart();
                VdbDatabase other;
                QString refused;
                try {
                    other.Open(m_cluster->Connection(name));
                } catch (const VdbException &e) {
                    refused = e.userMessage();
                }
                QVERIFY2(waited.elapsed() < kLateMs / 2, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
                QVERIFY2(refused.contains(QStringLiteral("Il server non ha risposto entro %1 secondi").arg(kBound)),
                         qPrintable(refused));
            }
        }
        QVERIFY2(m_cluster->Thaw(), qPrintable(m_cluster->Why()));

        // The same object connects again and works; nothing of the lost
        // transaction was kept. A statement of its own (no transaction)
        // that reached the server before it froze is the server's to carry
        // out whole when it goes on, as after any connection lost.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made again")));
        insert(QStringLiteral("dopo"));
        QStringList kept = names(db);
        if (!inTransaction)
            kept.removeAll(QStringLiteral("durante"));
        QCOMPARE(kept, (QStringList{QStringLiteral("prima"), QStringLiteral("dopo")}));
    }

    // A server that answers ends a statement past the bound itself: a
    // refusal with its reason, the connection kept.
    void slowStatementIsRefusedByTheServer()
    {
        VdbDatabase db;
        db.Create(m_cluster->Connection(QStringLiteral("slow")));
        try {
            db.Execute(QStringLiteral("SELECT pg_sleep(%1)").arg(kBound * 4));
            QFAIL("a statement ran past the bound");
        } catch (const VdbException &e) {
            QVERIFY2(e.message().contains(QStringLiteral("statement timeout")), qPrintable(e.message()));
        }
        // The server's timeout ended it (its message says so), not the sleep's end.
        QVERIFY(!db.IsConnectionLost());
        QSqlQuery next = db.Query(QStringLiteral("SELECT 2"));
        QVERIFY(next.next());
        QCOMPARE(next.value(0).toInt(), 2);
    }

    // A bound too large for the server's milliseconds (past 2^31 of them,
    // or not even a 32-bit number) is a day, the log says so, and the job
    // opens with it; one below the least is the least.
    void boundOutsideItsRangeIsClamped_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("statementTimeout");
        QTest::addColumn<bool>("logged");
        QTest::newRow("past 32 bits of milliseconds") << QStringLiteral("2147484") << QStringLiteral("1d") << true;
        QTest::newRow("past 32 bits of seconds") << QStringLiteral("99999999999") << QStringLiteral("1d") << true;
        QTest::newRow("a day") << QStringLiteral("86400") << QStringLiteral("1d") << false;
        QTest::newRow("below the least") << QStringLiteral("0") << QStringLiteral("2s") << false;
    }
    void boundOutsideItsRangeIsClamped()
    {
        QFETCH(QString, setting);
        QFETCH(QString, statementTimeout);
        QFETCH(bool, logged);
        settings().setValue(QStringLiteral("Database/ServerTimeout"), setting);
        const auto restore = qScopeGuard([] { settings().setValue(QStringLiteral("Database/ServerTimeout"), kBound); });
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ServerTimeout=%1 is more than a day: 86400 "
                                                                                 "seconds are used").arg(setting)));
        static int count = 0;
        VdbDatabase db;
        db.Create(m_cluster->Connection(QStringLiteral("bound%1").arg(++count)));
        QSqlQuery q = db.Query(QStringLiteral("SELECT current_setting('statement_timeout')"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), statementTimeout);
    }
};
VTEST_SERVER_CLASS(tst_VdbFrozenServer)
#include "tst_VdbFrozenServer.moc"
