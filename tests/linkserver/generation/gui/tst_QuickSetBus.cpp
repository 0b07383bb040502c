/*
 * Runs the quick-set export and import end to end over D-Bus, with client and server meeting on a
 * bus of their own. A gdbus child process makes each call, while this process publishes a
 * CApplication on that bus and serves the call from its own event loop, which also runs the
 * dialogs the test clicks in. ServerBus owns the bus and the connection, PendingCall the child. A
 * test therefore publishes first, starts the call, works in the dialogs while the loop spins, and
 * only then asks for the answer. The bus is ended last, after the application is gone.
 */
#include "vtest.h"

#include "BusSession.h"
#include "QuickSetFixture.h"

#include "CApplication.h"
#include "CLumoLog.h"
#include "CQuickSetServer.h"
#include "CServerOperations.h"
#include "DemoData.h"
#include "VArchiviGuiInstall.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace busfixture;
using namespace fixture;
using namespace qsfixture;


// The add-in's quick-set requests from outside: gdbus calls ExportQS and
// ImportQS on a private session bus, this process serves them as the
// program does and shows the dialogs offscreen; the test works in them
// with keys and clicks and compares the files written byte for byte.
class tst_QuickSetBus : public QObject {
    Q_OBJECT

    // A call whose answer comes when the dialog closes: the client runs
    // while the test works in the dialog.
    struct PendingCall {
        // Destroying a QProcess kills a child that still runs, so a check that fails halfway
        // leaves no gdbus behind.
        QProcess client;
        // Returns without waiting. The request is served only once the test lets the event loop
        // run, in a QTRY macro or in Answer(), so what is prepared right after construction is
        // still in time. The environment has to be set before start(), which hands it to the
        // child.
        PendingCall(const BusSession &bus, const QString &method, const QString &path)
        {
            client.setProcessEnvironment(bus.Environment());
            client.start(QStringLiteral("gdbus"), CallArguments(method, path));
        }
        // The event loop serves the call meanwhile.
        QString Answer()
        {
            // Polls with qWait instead of calling waitForFinished(), which would block this
            // thread: the client waits for an answer that this same thread has to give, so both
            // would stand still until the timeout. A client that failed to start is NotRunning too
            // and ends the loop at once.
            QDeadlineTimer deadline(kWaitMs);
            while (client.state() != QProcess::NotRunning && !deadline.hasExpired())
                QTest::qWait(20);
            return Finish(client);
        }
    };

    // A private session bus, and this process on it as the server.
    struct ServerBus {
        // Declared before the connection because members are built in this order, and the
        // constructor needs the bus's address to connect.
        BusSession bus;
        // Starts as an unconnected placeholder, so IsUp() is false until the constructor has
        // really joined the bus.
        QDBusConnection server{QString()};
        // The key of the connection in Qt's process-wide table. connectToBus() with a name already
        // in use hands back the existing connection, so each ServerBus needs its own name.
        QString name;
        explicit ServerBus(const QString &connection)
            : bus(withoutSessionBus())
            , name(connection)
        {
            if (bus.IsUp())
                server = QDBusConnection::connectToBus(bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), name);
        }
        // Covers the tests that return early from a failed check. After End() it leaves a second
        // time, which is harmless: the member is already a placeholder and the name is no longer
        // known to Qt.
        ~ServerBus() { Leave(); }
        bool IsUp() const { return bus.IsUp() && server.isConnected(); }
        // The operations of the program's quick-set methods.
        static CServerOperations QuickSetOperations()
        {
            CServerOperations operations;
            CQuickSetServer::Install(operations);
            return operations;
        }
        void Leave()
        {
            // The member gives up its reference first, as Qt closes a named connection only when
            // the last QDBusConnection object on it is gone.
            server = QDBusConnection(QString());
            QDBusConnection::disconnectFromBus(name);
        }
        bool End()
        {
            // This process leaves before the bus is ended, so that the bus does not go down under
            // an open connection.
            Leave();
            return bus.End();
        }
        // Static because the constructor calls it while initialising the first member. Only the
        // copy loses the address; the environment of the test process stays as it is.
        static QProcessEnvironment withoutSessionBus()
        {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            return env;
        }
    };

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips every test of the class, so a machine without these tools
        // reports no failure.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
        VArchiviGuiInstall();
    }

    // The steps build on each other: the quick set exported first is the file imported second, and
    // the last two calls share one exchange file that neither may change.
    void exportAndImport()
    {
        DemoBanks banks;
        const QString input = copyOf(banks, DemoData::QuickSetInputFile(banks.path(QString())), QStringLiteral("esporta.txt"));
        const QByteArray inputBytes = readAll(input);
        ServerBus served(QStringLiteral("quickset-server"));
        QVERIFY(served.IsUp());
        const BusSession &bus = served.bus;
        QDBusConnection &server = served.server;
        // Stands outside the block below, so it outlives the application built on it.
        const CServerOperations operations = ServerBus::QuickSetOperations();
        {
            // The block ends the application before served.End() takes away the bus it is
            // published on.
            CApplication application(*banks.app, operations);
            QString error;
            QVERIFY2(application.Publish(server, &error), qPrintable(error));

            // Export: the model's types; two kinds of one type ticked.
            const QString lqs = banks.path(QStringLiteral("scelti.lqs"));
            {
                PendingCall call(bus, QStringLiteral("ExportQS"), input);
                QTRY_VERIFY_WITH_TIMEOUT(shownDialog(), kWaitMs);
                CImportExportQSDlg *dialog = shownDialog();
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Esporta Quick Set"));
                QCOMPARE(dialog->GetModel().GetGrid().GetRowCount(), 10);
                // toggle() flips a tick, so the grid is emptied first; then two flips leave
                // exactly kinds 0 and 3 of one type for the export.
                clearAll(dialog);
                const int row = rowOf(dialog, QStringLiteral("Generico - 30 cm"));
                QVERIFY(row >= 0);
                toggle(dialog, row, 0); // articles
                toggle(dialog, row, 3); // maintenance
                // Prepared before the click, because the click leads into the file dialog's own
                // loop and no later line could answer it. On import the file dialog comes first
                // instead, before the quick-set dialog.
                answerFileDialog(lqs);
                QTest::mouseClick(dialog->GetSaveButton(), Qt::LeftButton);
                // gdbus prints a reply as a tuple, so a method returning 1 reads "(1,)".
                QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
                QTRY_VERIFY_WITH_TIMEOUT(!shownDialog(), kWaitMs);
            }
            QCOMPARE(readAll(lqs), readAll(dataFile(QStringLiteral("quickset-demo.lqs"))));
            QCOMPARE(readAll(input), inputBytes); // the export leaves the add-in's file

            // Import into another exchange file: the file dialog answered,
            // the maintenance of the type cleared.
            const QString target = copyOf(banks, DemoData::ElementiFile(banks.path(QString())), QStringLiteral("importa.txt"));
            {
                PendingCall call(bus, QStringLiteral("ImportQS"), target);
                answerFileDialog(lqs);
                QTRY_VERIFY_WITH_TIMEOUT(shownDialog(), kWaitMs);
                CImportExportQSDlg *dialog = shownDialog();
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Importa Quick Set"));
                const int row = rowOf(dialog, QStringLiteral("Generico - 30 cm"));
                QVERIFY(row >= 0);
                // Kinds 0 and 3 were exported and come up ticked, so this one flip clears kind 3
                // and leaves kind 0 to be imported.
                toggle(dialog, row, 3);
                QTest::mouseClick(dialog->GetSaveButton(), Qt::LeftButton);
                QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
            }
            QCOMPARE(readAll(target), readAll(dataFile(QStringLiteral("quickset-demo-importa.txt"))));

            // Cancel at the file dialog: 0, and the file as it was.
            const QString untouched = copyOf(banks, DemoData::ElementiFile(banks.path(QString())), QStringLiteral("annulla.txt"));
            const QByteArray before = readAll(untouched);
            {
                PendingCall call(bus, QStringLiteral("ImportQS"), untouched);
                answerFileDialog(QString());
                QCOMPARE(call.Answer(), QStringLiteral("(0,)"));
            }
            QVERIFY(!shownDialog());
            QCOMPARE(readAll(untouched), before);

            // A file that is no quick set is refused before any dialog.
            {
                PendingCall call(bus, QStringLiteral("ImportQS"), untouched);
                answerFileDialog(input);
                QCOMPARE(call.Answer(), QStringLiteral("(0,)"));
            }
            QVERIFY(!shownDialog());
            QCOMPARE(readAll(untouched), before);
        }
        QVERIFY(served.End());
    }

    // Many imports in one server process: every call asks for its file
    // again, whatever the calls before it ended with, and the log tells
    // each window, OK, Cancel and file written.
    void importsInOneProcess()
    {
        DemoBanks banks;
        const QString lqs = dataFile(QStringLiteral("quickset-demo.lqs"));
        const QString target = copyOf(banks, DemoData::ElementiFile(banks.path(QString())), QStringLiteral("importa.txt"));
        // An existing, readable exchange file, so it is refused for its content and not for being
        // absent.
        const QString notQuickSet = copyOf(banks, DemoData::ElementiFile(banks.path(QString())), QStringLiteral("altro.txt"));
        ServerBus served(QStringLiteral("quickset-imports"));
        QVERIFY(served.IsUp());
        const BusSession &bus = served.bus;
        QDBusConnection &server = served.server;
        const CServerOperations operations = ServerBus::QuickSetOperations();
        // Declared before the scope guard, which therefore runs first: the log is uninstalled
        // before its directory is deleted.
        QTemporaryDir logDir;
        const QString logPath = logDir.filePath(QStringLiteral("LumoServerN.log"));
        CLumoLog::Install(logPath);
        const auto uninstall = qScopeGuard([] { CLumoLog::Uninstall(); });
        // The target after the first import. It stays empty until then, which is how the loop
        // tells the first import from the later ones.
        QByteArray imported;
        {
            CApplication application(*banks.app, operations);
            QString error;
            QVERIFY2(application.Publish(server, &error), qPrintable(error));
            enum End { FileCancelled, DialogCancelled, Imported, Refused };
            // Eight calls: three imports, two cancels in each dialog and one refusal. After the
            // first import, the next ones follow a refusal and a cancelled file dialog, the
            // endings most likely to leave something behind.
            const End ends[] = {Imported, DialogCancelled, FileCancelled, Refused, Imported, DialogCancelled,
                                FileCancelled, Imported};
            int call = 0;
            for (End end : ends) {
                ++call;
                const QByteArray before = readAll(target);
                // Answered once it shows: the file dialog runs its own loop.
                answerFileDialog(end == FileCancelled ? QString() : end == Refused ? notQuickSet : lqs);
                PendingCall pending(bus, QStringLiteral("ImportQS"), target);
                // The other two endings never show the quick-set dialog, so waiting for it there
                // would only run into the timeout.
                if (end == DialogCancelled || end == Imported) {
                    QTRY_VERIFY_WITH_TIMEOUT(shownDialog(), kWaitMs);
                    QPushButton *button = end == Imported ? shownDialog()->GetSaveButton() : shownDialog()->GetCancelButton();
                    QTest::mouseClick(button, Qt::LeftButton);
                }
                QCOMPARE(pending.Answer(), end == Imported ? QStringLiteral("(1,)") : QStringLiteral("(0,)"));
                QTRY_VERIFY_WITH_TIMEOUT(!shownDialog(), kWaitMs);
                if (end != Imported) {
                    QCOMPARE(readAll(target), before);
                } else if (imported.isEmpty()) {
                    imported = readAll(target);
                    QVERIFY(imported != before);
                } else {
                    // Importing the same quick set again must give the same bytes, with nothing
                    // added twice.
                    QCOMPARE(readAll(target), imported);
                }
            }
            const QStringList expected = {QStringLiteral("ImportQS: the file dialog opened"),
                                          QStringLiteral("ImportQS: \"%1\" chosen in the file dialog").arg(lqs),
                                          QStringLiteral("ImportQS: the quick-set dialog opened on \"%1\"").arg(target),
                                          QStringLiteral("ImportQS: OK pressed"),
                                          QStringLiteral("ImportQS: \"%1\" written").arg(target),
                                          QStringLiteral("ImportQS: the quick-set dialog closed with result 1"),
                                          QStringLiteral("ImportQS: cancel pressed; nothing written"),
                                          QStringLiteral("ImportQS: the quick-set dialog closed with result 0"),
                                          QStringLiteral("ImportQS: the file dialog closed without a file"),
                                          QStringLiteral("ImportQS: \"%1\" refused: not a quick set").arg(notQuickSet)};
            const QString text = QString::fromUtf8(readAll(logPath));
            // Every call asked for its file.
            QCOMPARE(text.count(QStringLiteral("ImportQS: the file dialog opened")), call);
            for (const QString &line : expected)
                QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
        }
        QVERIFY(served.End());
    }
};
VTEST_CLASS(tst_QuickSetBus)
#include "tst_QuickSetBus.moc"
