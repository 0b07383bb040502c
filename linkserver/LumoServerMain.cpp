#include "LumoServerMain.h"

#include "CApplication.h"
#include "CLumoServerApp.h"
#include "CServerLifetime.h"
#include "CLumoLog.h"
#include "CServerRegistration.h"
#include "CServerFront.h"
#include "CServerStart.h"
#include "CServerWindowsLoader.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <cstdio>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

namespace {

// The bus name is taken first (by the program, before this library is
// loaded, or by CServerStart::Serve) and the instance started after it:
// nothing the program loads, reads or opens at start (its windows, profile,
// settings, module libraries, the own database and its check) is needed to
// take the name, and no call is served before the start is done (one that
// an event loop of the start lets in waits), so the first call still finds
// everything started.
// `addWindows` (none for a program without windows of its own) adds the
// dialogs' operations once the name is served.
int ServeAfterName(QCoreApplication &qapp, CServerFront &front, QDBusConnection &bus,
                   CServerOperations operations, void (*addWindows)(CServerOperations &),
                   const QElapsedTimer &started)
{
    CLumoServerApp app(QCoreApplication::applicationFilePath());
    int nExit = 0;
    {
        // Before the instance starts, so that what it may say at start
        // reaches the screen as the windows would say it.
        if (addWindows)
            addWindows(operations);
        CApplication application(app, std::move(operations));
        application.Attach(front);
        CServerLifetime lifetime(bus, application);
        // What the start asks (the keyring, a message) runs an event loop:
        // a call it lets in waits until the start is done.
        application.HoldCalls();
        app.InitApplication();
        app.InitInstance(qapp.arguments().mid(1));
        application.StartDone();
        qCInfo(lcServer).noquote() << QStringLiteral("started %1 ms after start").arg(started.elapsed());
        QObject::connect(&lifetime, &CServerLifetime::Ended, &qapp, [&application](const QString &strWhy) {
            qCInfo(lcServer).noquote() << "ending:" << strWhy;
            application.Abandon();
            // Not quit(): that asks every window to close, which runs a
            // dialog's Cancel (the assign-data dialog deletes the add-in's
            // file) or is refused by a dialog that only its buttons end.
            // exit() ends every event loop, a dialog's own included, and
            // closes no window.
            QCoreApplication::exit(0);
        });
        nExit = qapp.exec();
        // A dialog still open when the program ends goes before the
        // program's databases and modules do.
        application.DestroyWindows();
        // The name goes before the databases close, so that a new call
        // starts a new server instead of waiting for this one.
        CServerFront::Withdraw(bus);
    }
    app.ExitInstance();
    return nExit;
}

int RegisterOrUnregister(const CLumoServerApp &app)
{
    QString strError;
    if (app.GetCommandLineInfo().m_nShellCommand == CCommandLineInfo::AppUnregister) {
        if (!CServerRegistration::Unregister(&strError)) {
            std::fprintf(stderr, "LumoServerN: cannot unregister: %s\n", qPrintable(strError));
            return 1;
        }
        std::printf("LumoServerN: unregistered (%s removed)\n", qPrintable(CServerRegistration::ServiceFile()));
        return 0;
    }
    if (!CServerRegistration::Register(app.GetProgramFile(), &strError)) {
        std::fprintf(stderr, "LumoServerN: cannot register: %s\n", qPrintable(strError));
        return 1;
    }
    std::printf("LumoServerN: registered (%s)\n", qPrintable(CServerRegistration::ServiceFile()));
    return 0;
}

} // namespace

int LumoServerMain(int argc, char **argv, const CServerOperations &operations,
                   const CApplicationFactory &makeApplication)
{
    QElapsedTimer started;
    started.start();
    // Where a user looks when something went wrong, before anything can.
    CLumoLog::Install();
    CLumoLog::InstallLastWords();
    // Whether the program serves calls decides what kind of application it
    // needs, so the switches are looked at before it exists.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CCommandLineInfo commandLine;
    commandLine.ParseCommandLine(arguments);
    std::unique_ptr<QCoreApplication> application =
        makeApplication ? makeApplication(argc, argv, commandLine.IsStartedByAutomation())
                        : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &qapp = *application;
    int nExit = 0;
    if (commandLine.IsStartedByAutomation()) {
        nExit = CServerStart::Serve(started, [&](CServerFront &front, QDBusConnection &bus) {
            return ServeAfterName(qapp, front, bus, operations, nullptr, started);
        });
    } else {
        CLumoServerApp app(QCoreApplication::applicationFilePath());
        app.InitApplication();
        app.InitInstance(qapp.arguments().mid(1));
        nExit = RegisterOrUnregister(app);
        app.ExitInstance();
    }
    CLumoLog::Uninstall();
    return nExit;
}

int LumoServerRun(int argc, char **argv)
{
    // Only the starts that serve no calls come here (the program serves
    // through LumoServerServe), so no windows are added.
    return LumoServerMain(argc, argv, CServerOperations::Program(), &CServerStart::MakeApplication);
}

int LumoServerServe(QCoreApplication &application, CServerFront &front, QDBusConnection &bus,
                    const QElapsedTimer &started)
{
    return ServeAfterName(application, front, bus, CServerOperations::Program(), &CServerWindowsLoader::AddWindows,
                          started);
}
