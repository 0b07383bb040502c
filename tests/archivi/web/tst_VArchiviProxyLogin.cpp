#include "vtest.h"
#include "ProxyLoginRun.h"
#include "TestWebServer.h"

#include "VArchiviConnection.h"
#include "VArchiviHttpStatus.h"
#include "VTestSecretStore.h"
#include "VRegistry.h"

#include <QDirIterator>
#include <QFile>

#include <QSslConfiguration>
#include <QtTest>

// The proxy's login during the web list of the import wizard, with the
// desktop's own progress window: the login comes also without a stored user
// name, stays in front of the progress and takes the keyboard, and its
// Annulla, or Cancel in the progress afterwards, ends the request at once.
class tst_VArchiviProxyLogin : public QObject {
    Q_OBJECT

    TestWebServer m_server;
    QSslConfiguration m_systemTls;

private slots:
    void initTestCase()
    {
        m_systemTls = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = m_systemTls;
        trusting.addCaCertificate(TestWebServer::Certificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
        QVERIFY(m_server.Start());
    }
    void cleanupTestCase()
    {
        QSslConfiguration::setDefaultConfiguration(m_systemTls);
    }

    void loginInFrontOfProgress_data()
    {
        QTest::addColumn<QString>("storedUser"); // no password is stored
        QTest::addColumn<bool>("progressFirst"); // the progress shows before the proxy asks
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("cancelProgress");
        QTest::addColumn<bool>("listed");
        QTest::newRow("stored user, password and Enter") << "mario" << false << "giusta" << int(proxylogin::Enter) << false << true;
        QTest::newRow("no user stored, user Tab password, OK") << "" << false << "mario\tgiusta" << int(proxylogin::Ok) << false << true;
        QTest::newRow("progress already shown") << "mario" << true << "giusta" << int(proxylogin::Enter) << false << true;
        QTest::newRow("Annulla in the login") << "mario" << false << "" << int(proxylogin::Annulla) << false << false;
        QTest::newRow("no user stored, Annulla") << "" << false << "" << int(proxylogin::Annulla) << false << false;
        QTest::newRow("Cancel in the progress after the login") << "" << false << "mario\tgiusta" << int(proxylogin::Enter) << true << false;
    }
    void loginInFrontOfProgress()
    {
        QFETCH(QString, storedUser);
        QFETCH(bool, progressFirst);
        QFETCH(QString, keys);
        QFETCH(int, end);
        QFETCH(bool, cancelProgress);
        QFETCH(bool, listed);
        const proxylogin::Outcome out =
            proxylogin::RunWebList(m_server, storedUser, progressFirst, keys, proxylogin::End(end), cancelProgress);
        QVERIFY2(out.logins >= 1, "no login window came");
        QVERIFY2(out.faults.isEmpty(), qPrintable(out.faults.join(QLatin1String("; "))));
        // Once typed, the login serves every request of the list.
        QCOMPARE(out.logins, 1);
        QCOMPARE(out.listed, listed);
        QCOMPARE(out.messages, end == proxylogin::Annulla ? QStringList{VArchiviHttpStatusText(407)} : QStringList());
        if (cancelProgress) {
            QVERIFY2(out.sinceCancel >= 0, "the progress never showed");
            // A Cancel ends the request, long before the slow list would
            // have come whole (its bytes trickle for most of a minute).
            QVERIFY2(out.sinceCancel < proxylogin::SlowListMs() / 2, qPrintable(QString::number(out.sinceCancel)));
        }
        if (!keys.isEmpty())
            QVERIFY(out.authorizations.contains("Basic " + QByteArray("mario:giusta").toBase64()));
        // What was typed served the request and went nowhere else.
        QCOMPARE(GetProxyUserName(), storedUser);
        QCOMPARE(GetProxyUserPassword(), QString());
        QVERIFY(VTestSecretStore::Current()->Secrets().isEmpty());
        QDirIterator files(VRegistry::ConfigRoot(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("giusta"), qPrintable(file.fileName()));
        }
    }
};

VTEST_CLASS(tst_VArchiviProxyLogin)
#include "tst_VArchiviProxyLogin.moc"
