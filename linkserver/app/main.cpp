#include "CCommandLineInfo.h"
#include "CLumoLog.h"
#include "CServerStart.h"

#include <QElapsedTimer>
#include <QStringList>

#include <csignal>
#include <cstdio>

// The program links only Qt's core and bus libraries and the small start
// library: a serving start takes its bus name first and loads the
// application's library (LumoLink and all below it) only after, before any
// call is answered. Registering and unregistering wait for no name, so the
// library runs them whole.
int main(int argc, char **argv)
{
    // A write past the file-size limit fails with "File too large", which
    // the writer reports and logs, keeping the old file; the signal that
    // the system sends with it would end the program unanswered and
    // unlogged.
    std::signal(SIGXFSZ, SIG_IGN);
    CServerStart::FitHeapsToAddressLimit();
    QElapsedTimer started;
    started.start();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CCommandLineInfo commandLine;
    commandLine.ParseCommandLine(arguments);
    QString strWhy;
    if (!commandLine.IsStartedByAutomation()) {
        if (auto run = reinterpret_cast<CServerStart::RunFn>(
                CServerStart::Resolve(QStringLiteral("LumoLink"), CServerStart::RunFunction, &strWhy)))
            return run(argc, argv);
        std::fprintf(stderr, "LumoServerN: cannot load the program's library: %s\n", qPrintable(strWhy));
        return 1;
    }
    // Where a user looks when something went wrong, before anything can.
    CLumoLog::Install();
    CLumoLog::InstallLastWords();
    std::unique_ptr<QCoreApplication> application = CServerStart::MakeApplication(argc, argv, true);
    const int nExit = CServerStart::ServeWithLibrary(*application, started);
    CLumoLog::Uninstall();
    return nExit;
}
