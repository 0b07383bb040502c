// Runs every registered test class; with a class name as first argument only
// that one (the remaining arguments go to QTest as usual). "--vtest-list"
// prints the registered class names, one a line, and runs nothing: the build
// makes one ctest entry per class from it.
//
// Every class runs in a home of its own (temporary HOME and XDG folders) and
// finds the process-wide registries as at start-up.
#include "VTestEnvironment.h"
#include "VTestRegistries.h"
#include "vtest.h"

#include <QtTest>
#ifdef VTEST_GUI
#include <QApplication>
#endif
#include <cstdio>
#include <cstring>

namespace {

void setDefault(const char *name, const char *value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--vtest-list") == 0) {
        for (const auto &e : vtest::registry())
            std::printf("%s\n", e.name);
        return 0;
    }
    // A crash or a hang ends the class at once, naming the test function,
    // instead of waiting on a debugger for a stack dump.
    setDefault("QTEST_DISABLE_STACK_DUMP", "1");
    setDefault("QTEST_FUNCTION_TIMEOUT", "60000");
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
    for (const auto &e : vtest::registry()) {
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        ++ran;
        VTestEnvironment home;
        {
            auto obj = e.make();
            if (QTest::qExec(obj.get(), args) != 0)
                ++failedClasses;
        }
        VTestRegistries::ResetAll();
    }
    std::printf("%d passed, %d failed\n", ran - failedClasses, failedClasses);
    if (ran == 0) {
        std::fprintf(stderr, "no test class ran\n");
        return 1;
    }
    return failedClasses == 0 ? 0 : 1;
}
