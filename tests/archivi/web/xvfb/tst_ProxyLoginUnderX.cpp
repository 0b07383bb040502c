// The proxy's login during the web list of the import wizard on a real X
// server of a 1366 x 768 screen: the login comes in front of the progress
// window, nothing covers it, the X server gives it the keyboard, and what
// the user types there gets the list.
#include "XvfbTestMain.h"

#include "ProxyLoginRun.h"
#include "TestWebServer.h"
#include "VArchiviHttpStatus.h"
#include "VTestEnvironment.h"
#include "VTestSecretStore.h"

#include <QSslConfiguration>
#include <QtTest>

using namespace proxylogin;

class tst_ProxyLoginUnderX : public QObject {
    Q_OBJECT

    VTestEnvironment m_home;
    VTestSecretStore m_keyring;
    TestWebServer m_server;
    QSslConfiguration m_systemTls;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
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

    void loginInFront_data()
    {
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<bool>("progressFirst");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("end");
        QTest::newRow("stored user, password and Enter") << "mario" << false << "giusta" << int(Enter);
        QTest::newRow("no user stored, user Tab password, OK") << "" << false << "mario\tgiusta" << int(Ok);
        QTest::newRow("progress already shown") << "mario" << true << "giusta" << int(Enter);
        QTest::newRow("Annulla in the login") << "mario" << false << "" << int(Annulla);
    }
    void loginInFront()
    {
        QFETCH(QString, storedUser);
        QFETCH(bool, progressFirst);
        QFETCH(QString, keys);
        QFETCH(int, end);
        const Outcome out = RunWebList(m_server, storedUser, progressFirst, keys, End(end), false);
        QCOMPARE(out.logins, 1);
        QVERIFY2(out.faults.isEmpty(), qPrintable(out.faults.join(QLatin1String("; "))));
        QCOMPARE(out.listed, end != Annulla);
        QCOMPARE(out.messages, end == Annulla ? QStringList{VArchiviHttpStatusText(407)} : QStringList());
    }
};

int main(int argc, char **argv)
{
    return RunUnderXvfb<tst_ProxyLoginUnderX>(argc, argv, "tst_web_xvfb", "1366x768x24");
}

#include "tst_ProxyLoginUnderX.moc"
