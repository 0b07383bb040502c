#include "vtest.h"
#include "VSecretStoreKeychain.h"

#include <QFile>
#include <QtTest>

namespace {

bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

// The system keyring's library (and qtkeychain under it) joins a process
// with the first secret asked for, not at its start: a program that uses no
// secret maps neither.
class tst_VSecretStoreKeychain : public QObject {
    Q_OBJECT
    QByteArray m_bus;
    bool m_hadBus = false;

private slots:
    // No keyring can answer here: the session bus named does not exist, so
    // the user's real keyring is never reached.
    void initTestCase()
    {
        m_hadBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
        m_bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumo-test-bus");
    }
    void cleanupTestCase()
    {
        if (m_hadBus)
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    void keyringLoadsWithTheFirstSecret()
    {
        QVERIFY(!mapped("libvfc_keyring"));
        QVERIFY(!mapped("libqt6keychain"));
        VSecretStoreKeychain store(QStringLiteral("Lumo test"));
        QString secret = QStringLiteral("untouched");
        QString error;
        QVERIFY(!store.Read(QStringLiteral("password"), secret, &error));
        QVERIFY(mapped("libvfc_keyring.so"));
        QVERIFY(mapped("libqt6keychain"));
        // The keyring's own answer, not a library that could not be loaded.
        QVERIFY2(!error.isEmpty() && !error.contains(QStringLiteral("cannot be reached")), qPrintable(error));
        QCOMPARE(secret, QStringLiteral("untouched"));
        error.clear();
        QVERIFY(!store.Write(QStringLiteral("password"), QStringLiteral("segreto"), &error));
        QVERIFY2(!error.isEmpty() && !error.contains(QStringLiteral("cannot be reached")), qPrintable(error));
    }
};
VTEST_CLASS(tst_VSecretStoreKeychain)
#include "tst_VSecretStoreKeychain.moc"
