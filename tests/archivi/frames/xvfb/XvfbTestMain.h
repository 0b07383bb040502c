#pragma once
// The main of a test that runs under an X server of its own: starts Xvfb
// with a screen of that size, runs the QtTest class on it with the xcb
// platform in the Fusion style, and stops the server, whatever the outcome.
#include "VTestWorkWait.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>
#include <unistd.h>

template <class Test>
int RunUnderXvfb(int argc, char **argv, const char *name, const char *screen = "1280x1024x24")
{
    XvfbServer server;
    // A loaded machine starts the server slowly: as long as the test allows.
    if (!server.Start(VTestWorkWaitMs(20000), screen)) {
        std::fprintf(stderr, "%s: no X server: %s\n", name, server.Error().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The demo's help pane starts the web engine, which refuses to start as
    // root with its sandbox on (tests in containers run as root); only the
    // test's own process turns it off.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    int result = 1;
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication app(argc, argv);
        Test test;
        result = QTest::qExec(&test, argc, argv);
    }
    server.Stop();
    return result;
}
