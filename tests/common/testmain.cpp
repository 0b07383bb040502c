// Runs every registered test class; with a class name as first argument only
// that one (the remaining arguments go to QTest as usual). "--vtest-list"
// prints the registered class names, one a line, and runs nothing: the build
// makes one ctest entry per class from it. A class that runs on every
// database engine is listed twice, the second time as "<class>.pg" (on the
// test run's PostgreSQL server); without that server it is skipped with a
// line that says why. A class whose every test function skipped (a test
// that needs root, run as an ordinary user) counts as skipped too; the
// executable answers 77 when every class it ran was skipped, which ctest
// shows as "Skipped", not as passed.
//
// Every class runs in a home of its own (temporary HOME and XDG folders),
// all inside a temporary folder of the process's own that goes with it,
// with a keyring of its own in memory, and finds the process-wide registries
// as at start-up.
#include "VTestEngine.h"
#include "VTestEnvironment.h"
#include "VTestRegistries.h"
#include "VTestSecretStore.h"
#include "VTestServer.h"
#include "VTestTempFolder.h"
#include "vtest.h"

#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QtTest>
#ifdef VTEST_GUI
#include <QApplication>
#endif
#include <algorithm>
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

// Arguments that choose QTest's output themselves: then the run is left as
// asked, and a class whose functions all skipped counts as run.
bool choosesOutput(const QStringList &args)
{
    static const QStringList kOutput{QStringLiteral("-o"),        QStringLiteral("-txt"),      QStringLiteral("-xml"),
                                     QStringLiteral("-lightxml"), QStringLiteral("-junitxml"), QStringLiteral("-csv"),
                                     QStringLiteral("-teamcity"), QStringLiteral("-tap"),      QStringLiteral("-functions"),
                                     QStringLiteral("-datatags"), QStringLiteral("-help")};
    return std::any_of(args.cbegin(), args.cend(), [](const QString &a) { return kOutput.contains(a); });
}

// Whether every test function of the class skipped (also all at once, from
// initTestCase), read from QTest's JUnit report of the run. initTestCase
// and cleanupTestCase are no test functions of their own: a class whose
// functions all skipped "passes" them, and ctest would count it as passed.
bool everyFunctionSkipped(const QString &report)
{
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    int cases = 0;
    int skipped = 0;
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("testcase")) {
            current = xml.attributes().value(QLatin1String("name")).toString();
            if (current != QLatin1String("initTestCase") && current != QLatin1String("cleanupTestCase"))
                ++cases;
        } else if (xml.name() == QLatin1String("skipped")) {
            ++skipped; // initTestCase's skip stands for every function
            if (current == QLatin1String("initTestCase"))
                return true;
        }
    }
    return cases > 0 && skipped == cases;
}

// Runs the class and tells whether it did nothing but skip: QTest's usual
// text goes to standard output, and a JUnit report to a temporary file.
int runCountingSkips(const QString &name, QObject *obj, const QStringList &args, bool *pAllSkipped)
{
    *pAllSkipped = false;
    if (choosesOutput(args))
        return runClass(name, obj, args);
    QTemporaryFile report(QDir::tempPath() + QStringLiteral("/vtest-XXXXXX.xml"));
    if (!report.open())
        return runClass(name, obj, args);
    report.close();
    const int rc = runClass(name, obj, args + QStringList{QStringLiteral("-o"), QStringLiteral("-,txt"), QStringLiteral("-o"),
                                                          report.fileName() + QStringLiteral(",junitxml")});
    *pAllSkipped = rc == 0 && everyFunctionSkipped(report.fileName());
    return rc;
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
    // Whatever the run leaves in the temporary folder goes with it, also
    // when it crashes or is killed.
    if (!VTestTempFolder::Make())
        std::fprintf(stderr, "no temporary folder of the test's own: temporary files go where TMPDIR says\n");
    // A crash or a hang ends the class at once, naming the test function,
    // instead of waiting on a debugger for a stack dump.
    setDefault("QTEST_DISABLE_STACK_DUMP", "1");
    setDefault("QTEST_FUNCTION_TIMEOUT", "300000");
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
                bool allSkipped = false;
                if (runCountingSkips(name, obj.get(), args, &allSkipped) != 0)
                    ++failedClasses;
                else if (allSkipped)
                    ++skipped;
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
