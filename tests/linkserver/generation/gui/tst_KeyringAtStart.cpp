#include "vtest.h"

#include "BusSession.h"
#include "GeneraDlgFixture.h"

#include "CApplication.h"
#include "CGeneraOperation.h"
#include "CGeneraServer.h"
#include "CLumoLog.h"
#include "CServerOperations.h"
#include "VArchiviGuiInstall.h"

#include "VdbConnectionString.h"
#include "VPromptMessageBox.h"
#include "VSecretStore.h"

#include <QDBusConnection>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace busfixture;
using namespace fixture;
using namespace genfixture;

// The program's start with its job database on the server, its password in
// the settings and no keyring to take it (no Secret Service on the bus): the
// start warns with a message box on the desktop, and the add-in's first
// call, which the box's event loop lets in, waits for the start. The box
// stays the window the user answers, never behind the call's dialog; the
// dialog then opens on the open database, its "Scegli archivio..." enabled.
class tst_KeyringAtStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
        VArchiviGuiInstall();
    }

    void warningAnsweredBeforeTheFirstCall()
    {
        // The job database on the server, made with the test keyring.
        QTemporaryDir dir;
        const DemoData::Options options = DemoBanks::JobOn(true);
        DemoData(dir.path(), options).Create();
        DemoData::WriteBankSettings(dir.path());
        QFile passwordFile(qEnvironmentVariable("LUMO_PG_PASSWORD_FILE"));
        QVERIFY(passwordFile.open(QIODevice::ReadOnly));
        // The settings name it with the password, as a user writes it.
        VdbConnectionString settings(options.job);
        settings.SetValue(QStringLiteral("Password"), QString::fromUtf8(passwordFile.readAll()).trimmed());
        settings.WriteToRegistry(QStringLiteral("Database"));
        const QString path = dir.filePath(QStringLiteral("genera-copia.txt"));
        QVERIFY(QFile::copy(DemoData::GeneraFile(dir.path()), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        // A session bus without a keyring, for the calls and for the
        // system keyring the program asks.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        BusSession bus(env);
        QVERIFY(bus.IsUp());
        const QString address = bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        const QByteArray previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        VSecretStore *testKeyring = VSecretStore::Install(nullptr);
        VPromptMessageBox desktop;
        VPrompt *previousPrompt = VPrompt::Install(&desktop);
        QTemporaryDir logDir;
        const QString log = logDir.filePath(QStringLiteral("LumoServerN.log"));
        CLumoLog::Install(log);
        const auto restore = qScopeGuard([&] {
            CLumoLog::Uninstall();
            VPrompt::Install(previousPrompt);
            VSecretStore::Install(testKeyring);
            if (previousBus.isEmpty())
                qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus);
            QDBusConnection::disconnectFromBus(QStringLiteral("keyring-server"));
        });
        QDBusConnection server = QDBusConnection::connectToBus(address, QStringLiteral("keyring-server"));
        QVERIFY(server.isConnected());

        CServerOperations operations;
        CGeneraServer::Install(operations);
        CLumoServerApp app(dir.filePath(QStringLiteral("bin/LumoServerN")));
        CApplication application(app, operations);
        QString error;
        QVERIFY2(application.Publish(server, &error), qPrintable(error));
        application.HoldCalls();

        // The add-in calls as the program starts.
        QStringList args = CallArguments(QStringLiteral("GeneraCmpCnt"), path);
        args[3] = QStringLiteral("120");
        QProcess client;
        client.setProcessEnvironment(bus.Environment());
        client.start(QStringLiteral("gdbus"), args);
        QVERIFY(client.waitForStarted());

        // The warning: once the call is in (its dialog shown, or its wait
        // logged), the box must be the window on top, and a click answers it.
        QString warning;
        bool dialogOverTheBox = false;
        bool answered = false;
        QTimer watch;
        watch.setInterval(10);
        QElapsedTimer waited;
        waited.start();
        connect(&watch, &QTimer::timeout, this, [&] {
            QMessageBox *box = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                    box = b;
            if (!box)
                return;
            const bool callIn = CGeneraOperation::GetOpenDialog() || readAll(log).contains("GeneraCmpCnt waits");
            if (!callIn && waited.elapsed() < kWaitMs)
                return;
            watch.stop();
            warning = box->text();
            dialogOverTheBox = CGeneraOperation::GetOpenDialog() && CGeneraOperation::GetOpenDialog()->isVisible();
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
            answered = !box->isVisible();
            if (!answered)
                box->done(QMessageBox::Ok); // blocked: no user could answer it
        });
        watch.start();
        app.InitApplication();
        app.InitInstance({QStringLiteral("-Automation")});
        watch.stop();
        QVERIFY2(warning.contains(QStringLiteral("keyring")), qPrintable(warning));
        QVERIFY(!dialogOverTheBox);
        QVERIFY(answered);
        QVERIFY(app.IsDatabaseReady());
        Prompt recorded; // what the dialog may say from here on
        application.StartDone();

        // The call is served now: its dialog can choose an archive.
        QTRY_VERIFY_WITH_TIMEOUT(CGeneraOperation::GetOpenDialog() && CGeneraOperation::GetOpenDialog()->isVisible(), kWaitMs);
        CGeneraDlg *dialog = CGeneraOperation::GetOpenDialog();
        QTRY_VERIFY_WITH_TIMEOUT(button(dialog, "chooseArchive")->isEnabled(), kWaitMs);
        QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(client.state() == QProcess::NotRunning, kWaitMs);
        QCOMPARE(Finish(client), QStringLiteral("(0,)"));
        app.ExitInstance();
        server = QDBusConnection(QString());
        QVERIFY(bus.End());
    }
};
VTEST_SERVER_CLASS(tst_KeyringAtStart)
#include "tst_KeyringAtStart.moc"
