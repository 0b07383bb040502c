#pragma once
// A generation method called from outside: gdbus on a private session bus,
// this process serving it and showing its dialog offscreen.
#include "BusSession.h"
#include "GeneraDlgFixture.h"

#include "CApplication.h"
#include "CGeneraOperation.h"
#include "CGeneraServer.h"
#include "CServerOperations.h"

#include <QDBusConnection>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace genfixture {

using namespace busfixture;

// This process serving the generation methods on a session bus of the
// test's own, for one test function.
class GenerationServer {
public:
    template <class App>
    bool Start(App &app, const QString &connection, QString *error)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_bus = std::make_unique<BusSession>(env);
        if (!m_bus->IsUp()) {
            *error = QStringLiteral("the session bus did not start");
            return false;
        }
        m_connection = connection;
        m_server = QDBusConnection::connectToBus(m_bus->Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
                                                 connection);
        if (!m_server.isConnected()) {
            *error = QStringLiteral("cannot connect to the session bus");
            return false;
        }
        CServerOperations operations;
        CGeneraServer::Install(operations);
        m_application = std::make_unique<CApplication>(app, operations);
        return m_application->Publish(m_server, error);
    }
    // Ends the bus; false when it did not end.
    bool End()
    {
        m_application.reset();
        m_server = QDBusConnection(QString());
        if (!m_connection.isEmpty())
            QDBusConnection::disconnectFromBus(m_connection);
        const bool ended = !m_bus || m_bus->End();
        m_bus.reset();
        return ended;
    }
    const BusSession &Bus() const { return *m_bus; }

private:
    std::unique_ptr<BusSession> m_bus;
    QDBusConnection m_server{QString()};
    std::unique_ptr<CApplication> m_application;
    QString m_connection;
};

// The add-in's call from outside, answered when the dialog closes.
class PendingCall {
public:
    PendingCall(const BusSession &bus, const QString &method, const QString &path)
    {
        QStringList args = CallArguments(method, path);
        args[3] = QStringLiteral("120"); // the user takes their time
        m_client.setProcessEnvironment(bus.Environment());
        m_client.start(QStringLiteral("gdbus"), args);
    }
    // The answer, once this process has served the call.
    QString Answer()
    {
        QElapsedTimer t;
        t.start();
        while (m_client.state() != QProcess::NotRunning && t.elapsed() < kWaitMs)
            QTest::qWait(10);
        return Finish(m_client);
    }

private:
    QProcess m_client;
};

// The dialog of the running method, once it has read its file.
CGeneraDlg *openDialog()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kWaitMs) {
        if (CGeneraDlg *dialog = CGeneraOperation::GetOpenDialog(); dialog && dialog->isVisible()
            && button(dialog, "chooseArchive")->isEnabled())
            return dialog;
        QTest::qWait(10);
    }
    return nullptr;
}

} // namespace genfixture
