// Runs every registered test class; with a class name as first argument only
// that one (the remaining arguments go to QTest as usual).
#include "vtest.h"

#include <QtTest>
#ifdef VTEST_GUI
#include <QApplication>
#endif
#include <cstdio>

int main(int argc, char **argv)
{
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
        auto obj = e.make();
        ++ran;
        if (QTest::qExec(obj.get(), args) != 0)
            ++failedClasses;
    }
    std::printf("%d passed, %d failed\n", ran - failedClasses, failedClasses);
    if (ran == 0) {
        std::fprintf(stderr, "no test class ran\n");
        return 1;
    }
    return failedClasses == 0 ? 0 : 1;
}
