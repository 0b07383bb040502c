// Runs every registered test class; with a class name as first argument only
// that one (the remaining arguments go to QTest as usual). "--vtest-list"
// prints the registered class names, one a line, and runs nothing: the build
// makes one ctest entry per class from it. A class that runs on every
// database engine is listed twice, the second time as "<class>.pg" (on the
// test run's PostgreSQL server); without that server it is skipped with a
// line that says why, and the executable answers 77 when nothing else ran.
//
// Every class runs in a home of its own (temporary HOME and XDG folders),
// with a keyring of its own in memory, and finds the process-wide registries
// as at start-up.
#include "VTestEngine.h"
#include "VTestEnvironment.h"
#include "VTestRegistries.h"
#include "VTestSecretStore.h"
#include "VTestServer.h"
#include "vtest.h"

#include <QtTest>
#ifdef VTEST_GUI
#include <QApplication>
#endif
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace {

// ctest reads this exit code as "skipped" (SKIP_RETURN_CODE).
constexpr int kSkipped = 77;
constexpr const char *kServerSuffix = ".pg";

void setDefault(const char *name, const char *value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

// QTest counts an exception that leaves a test function as a failure, then
// throws it on out of qExec and leaves its crash handler installed: uncaught,
// the abort that follows printed "Received signal 6" over and over without
// ending the process. The class counts as failed, the default actions come
// back so a later crash ends the process once, and the other classes run.
void restoreDefaultSignalActions()
{
    for (const int sig : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP, SIGSYS, SIGHUP, SIGINT, SIGQUIT, SIGTERM,
                          SIGXCPU, SIGXFSZ})
        std::signal(sig, SIG_DFL);
}

int failEscaped(const QString &name, const char *what)
{
    std::fprintf(stderr, "FAIL!  : %s: %s left the class\n", qPrintable(name), what);
    std::fflush(stderr);
    restoreDefaultSignalActions();
    return 1;
}

int runClass(const QString &name, QObject *obj, const QStringList &args)
{
    try {
        return QTest::qExec(obj, args);
    } catch (const std::exception &e) {
        return failEscaped(name, e.what());
    } catch (...) {
        return failEscaped(name, "an exception of unknown type");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--vtest-list") == 0) {
        for (const auto &e : vtest::registry()) {
            if (e.engines != vtest::Entry::serverOnly)
                std::printf("%s\n", e.name);
            if (e.engines != vtest::Entry::fileOnly)
                std::printf("%s%s\n", e.name, kServerSuffix);
        }
        return 0;
    }
    // A crash or a hang ends the class at once, naming the test function,
    // instead of waiting on a debugger for a stack dump.
    setDefault("QTEST_DISABLE_STACK_DUMP", "1");
    setDefault("QTEST_FUNCTION_TIMEOUT", "60000");
#ifdef VTEST_GUI
    // The web engine refuses to start as root with its sandbox on; tests in
    // containers run as root. Only the tests' own process turns it off: the
    // program keeps the sandbox.
    if (geteuid() == 0)
        setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // Nothing from the start-up may land in the real home either.
    VTestEnvironment startHome;
#ifdef VTEST_GUI
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith('-')) {
        only = args.takeAt(1);
    }
    int failedClasses = 0;
    int ran = 0;
    int skipped = 0;
    bool usedServer = false;
    for (const auto &e : vtest::registry()) {
        for (const bool server : {false, true}) {
            if (server ? e.engines == vtest::Entry::fileOnly : e.engines == vtest::Entry::serverOnly)
                continue;
            const QString name = QLatin1String(e.name) + (server ? QLatin1String(kServerSuffix) : QLatin1String());
            if (!only.isEmpty() && only != name)
                continue;
            ++ran;
            QString why;
            if (server && !VTestServer::IsAvailable(&why)) {
                std::printf("SKIP %s: %s\n", qPrintable(name), qPrintable(why));
                ++skipped;
                continue;
            }
            VTestEnvironment home;
            VTestSecretStore keyring;
            VTestEngine::SetServer(server);
            if (server) {
                usedServer = true;
                VTestServer::Instance().StorePasswords();
            }
            {
                auto obj = e.make();
                if (runClass(name, obj.get(), args) != 0)
                    ++failedClasses;
            }
            VTestRegistries::ResetAll();
            if (server)
                VTestServer::Instance().DropAll();
            VTestEngine::SetServer(false);
        }
    }
    if (usedServer)
        VTestServer::Instance().DropModels();
    std::printf("%d passed, %d failed, %d skipped\n", ran - failedClasses - skipped, failedClasses, skipped);
    if (ran == 0) {
        std::fprintf(stderr, "no test class ran\n");
        return 1;
    }
    if (failedClasses == 0 && skipped == ran)
        return kSkipped;
    return failedClasses == 0 ? 0 : 1;
}
