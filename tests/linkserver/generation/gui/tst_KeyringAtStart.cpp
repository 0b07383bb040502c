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
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace busfixture;
using namespace fixture;
using namespace genfixture;

namespace {

// The keyring's messages on the screen.
QList<QMessageBox *> keyringBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible() && box->text().contains(QStringLiteral("keyring")))
            boxes << box;
    return boxes;
}

QMessageBox *keyringBox()
{
    const QList<QMessageBox *> boxes = keyringBoxes();
    return boxes.isEmpty() ? nullptr : boxes.first();
}

} // namespace

// The program's start with its job database on the server, its password in
// the settings and no keyring to take it (no Secret Service on the bus),
// with the add-in's call coming in as it starts. The starts tell the user on
// the desktop until he has answered once (a program that ended first tells
// again), the next ones say it in the log alone; the call never waits for
// the message to be answered: its dialog opens on the open database with
// the message still up, over the dialog and answerable.
class tst_KeyringAtStart : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QTemporaryDir m_logDir;
    QString m_password;
    std::unique_ptr<BusSession> m_bus;
    QDBusConnection m_server{QString()};
    QByteArray m_previousBus;
    VSecretStore *m_testKeyring = nullptr;
    VPromptMessageBox m_desktop;
    VPrompt *m_previousPrompt = nullptr;

    QString log() const { return m_logDir.filePath(QStringLiteral("LumoServerN.log")); }
    QString settingsFile() const
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"), QCoreApplication::applicationName())
            .fileName();
    }

    // What one start showed and did to the call that came as it started.
    struct Start {
        QString told;          // the keyring's message shown during the start
        bool callHeld = false; // the call waited while the message was unanswered
        bool databaseReady = false;
        qsizetype shown = 0;        // keyring messages up once the call is served
        bool canChoose = false;     // the call's dialog could choose an archive
        bool overTheDialog = false; // the message still up went over the dialog
        bool answeredThere = false; // and a click on its OK ended it
        QString answer;             // the call's answer, after its Cancel
    };

    // One start of the program, with a call of GeneraCmpCnt from the
    // standard client as it starts. A message still up once the dialog is
    // open is answered there with a click (`answer`), or left until the
    // program ends, which takes it along.
    Start startWithACall(bool answer)
    {
        Start start;
        const QString path = m_dir.filePath(QStringLiteral("genera-copia.txt"));
        QFile::remove(path);
        if (!QFile::copy(DemoData::GeneraFile(m_dir.path()), path))
            return start;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        CServerOperations operations;
        CGeneraServer::Install(operations);
        CLumoServerApp app(m_dir.filePath(QStringLiteral("bin/LumoServerN")));
        CApplication application(app, operations);
        QString error;
        if (!application.Publish(m_server, &error))
            return start;
        application.HoldCalls();

        QProcess client;
        client.setProcessEnvironment(m_bus->Environment());
        client.start(QStringLiteral("gdbus"), CallArguments(QStringLiteral("GeneraCmpCnt"), path));
        if (!client.waitForStarted())
            return start;

        // A message box that the start waits for is answered once the call
        // has come in and waits behind it (or after kWaitMs), so that the
        // start ends in any case.
        const qsizetype logged = readAll(log()).size();
        const auto callWaits = [&] { return readAll(log()).mid(logged).contains("GeneraCmpCnt waits"); };
        QTimer watch;
        watch.setInterval(10);
        QElapsedTimer waited;
        waited.start();
        connect(&watch, &QTimer::timeout, this, [&] {
            QMessageBox *box = keyringBox();
            if (!box || QApplication::activeModalWidget() != box)
                return;
            if (!callWaits() && waited.elapsed() < kWaitMs)
                return;
            watch.stop();
            start.told = box->text();
            start.callHeld = callWaits();
            box->done(QMessageBox::Ok);
        });
        watch.start();
        app.InitApplication();
        app.InitInstance({QStringLiteral("-Automation")});
        watch.stop();
        if (QMessageBox *box = keyringBox())
            start.told = box->text();
        start.databaseReady = app.IsDatabaseReady();
        Prompt recorded; // what the dialog may say from here on
        application.StartDone();

        // The call is served: its dialog opens, and can choose an archive.
        if (QTest::qWaitFor([] { return CGeneraOperation::GetOpenDialog() && CGeneraOperation::GetOpenDialog()->isVisible(); }, kWaitMs)) {
            CGeneraDlg *dialog = CGeneraOperation::GetOpenDialog();
            start.canChoose = QTest::qWaitFor([dialog] { return button(dialog, "chooseArchive")->isEnabled(); }, kWaitMs);
            start.shown = keyringBoxes().size();
            // The message goes over the dialog, where a click answers it.
            if (QPointer<QMessageBox> box = keyringBox()) {
                start.overTheDialog = QTest::qWaitFor([&box, dialog] {
                    return box && box->windowHandle() && box->windowHandle()->transientParent() == dialog->windowHandle();
                }, kWaitMs);
                if (box && answer) {
                    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
                    start.answeredThere = QTest::qWaitFor([&box] { return !box; }, kWaitMs);
                    if (box)
                        box->done(QMessageBox::Ok); // blocked: no user could answer it
                }
            }
            QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
        }
        if (client.state() != QProcess::NotRunning)
            client.waitForFinished(kWaitMs);
        start.answer = Finish(client);
        app.ExitInstance();
        delete keyringBox(); // what the program's end takes along
        return start;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
        VArchiviGuiInstall();
        // The job database on the server, made with the test keyring.
        const DemoData::Options options = DemoBanks::JobOn(true);
        DemoData(m_dir.path(), options).Create();
        DemoData::WriteBankSettings(m_dir.path());
        QFile passwordFile(qEnvironmentVariable("LUMO_PG_PASSWORD_FILE"));
        QVERIFY(passwordFile.open(QIODevice::ReadOnly));
        m_password = QString::fromUtf8(passwordFile.readAll()).trimmed();
        QVERIFY(!m_password.isEmpty());
        // The settings name it with the password, as a user writes it.
        VdbConnectionString settings(options.job);
        settings.SetValue(QStringLiteral("Password"), m_password);
        settings.WriteToRegistry(QStringLiteral("Database"));

        // A session bus without a keyring, for the calls and for the
        // system keyring the program asks.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_bus = std::make_unique<BusSession>(env);
        QVERIFY(m_bus->IsUp());
        const QString address = m_bus->Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        m_testKeyring = VSecretStore::Install(nullptr);
        m_previousPrompt = VPrompt::Install(&m_desktop);
        CLumoLog::Install(log());
        m_server = QDBusConnection::connectToBus(address, QStringLiteral("keyring-server"));
        QVERIFY(m_server.isConnected());
    }
    void cleanupTestCase()
    {
        CLumoLog::Uninstall();
        if (m_previousPrompt)
            VPrompt::Install(m_previousPrompt);
        if (m_testKeyring)
            VSecretStore::Install(m_testKeyring);
        if (m_previousBus.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousBus);
        m_server = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("keyring-server"));
        if (m_bus)
            QVERIFY(m_bus->End());
    }

    void toldOnceNeverHoldingTheCall()
    {
        // Told while the call is served; the first time the program ends
        // before the user answered, so the next start tells again.
        for (const bool answer : {false, true}) {
            const Start start = startWithACall(answer);
            QVERIFY(!start.callHeld);
            QVERIFY2(start.told.contains(QStringLiteral("keyring")), qPrintable(start.told));
            QVERIFY(!start.told.contains(m_password));
            QVERIFY(start.databaseReady);
            QVERIFY(start.canChoose);
            QCOMPARE(start.shown, 1);
            QVERIFY(start.overTheDialog);
            QCOMPARE(start.answeredThere, answer);
            QCOMPARE(start.answer, QStringLiteral("(0,)"));
        }

        // Every later start says it in the log alone.
        for (int n = 3; n <= 4; ++n) {
            const Start later = startWithACall(true);
            QVERIFY2(later.told.isEmpty(), qPrintable(later.told));
            QVERIFY(!later.callHeld);
            QVERIFY(later.databaseReady);
            QVERIFY(later.canChoose);
            QCOMPARE(later.shown, 0);
            QCOMPARE(later.answer, QStringLiteral("(0,)"));
        }
        const QString logged = QString::fromUtf8(readAll(log()));
        QCOMPARE(logged.count(QStringLiteral("the keyring did not keep the password of")), 4);
        QVERIFY(!logged.contains(m_password));
        // The password stays where the user wrote it, in a file its owner
        // alone reads, beside the mark.
        const QString file = settingsFile();
        QVERIFY(QString::fromUtf8(readAll(file)).contains(m_password));
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
};
VTEST_SERVER_CLASS(tst_KeyringAtStart)
#include "tst_KeyringAtStart.moc"
