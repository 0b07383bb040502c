#pragma once
#include "lumolink_start_export.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class CServerFront;
class QDBusConnection;
class QElapsedTimer;

// What a program that serves on the bus does before its bus name is
// served, with none of the application's libraries loaded: its application
// object (with windows, from the small library LumoLink_windowsapp, when a
// display is there), the front object and the name. The application's
// library (LumoLink, with the archives, the banks and the database layer
// under it) is loaded from the folder of the program's libraries once the
// name is served, and takes the front object's calls before the event loop
// runs.
class LUMOLINK_START_EXPORT CServerStart {
public:
    // The function the application object's library exports: a QApplication.
    static constexpr const char *ApplicationFunction = "LumoServerWindowsApplication";
    using ApplicationFn = QCoreApplication *(*)(int &argc, char **argv);
    // The functions the application's library exports: a whole run of the
    // program, and the rest of a serving run once the name is served.
    static constexpr const char *RunFunction = "LumoServerRun";
    using RunFn = int (*)(int argc, char **argv);
    static constexpr const char *ServeFunction = "LumoServerServe";
    using ServeFn = int (*)(QCoreApplication &application, CServerFront &front, QDBusConnection &bus,
                            const QElapsedTimer &started);

    // The program's application object: with windows when it serves and a
    // display is there, else without.
    static std::unique_ptr<QCoreApplication> MakeApplication(int &argc, char **argv, bool serve);
    // Under a limit on the address space (`ulimit -v`) the threads share two
    // heaps: the C library reserves 64 MB of address space for each heap it
    // adds for threads that allocate at once, and a few of them took the
    // room a new thread's stack then missed. Without a limit nothing changes.
    // First thing in a program, before its threads.
    static void FitHeapsToAddressLimit();
    // Whether a display is named in the environment (the session's, or a
    // platform named by QT_QPA_PLATFORM).
    static bool HasDisplay();
    // A library of the program ("LumoLink_gui"), in the folder of its
    // libraries.
    static QString LibraryPath(const QString &strName);
    // The named function of the named library beside the program, which is
    // never unloaded; null and why when it cannot be had.
    static QFunctionPointer Resolve(const QString &strLibrary, const char *pszFunction, QString *pWhy);

    // What runs once the name is served, until the program ends; the exit
    // code.
    using AfterName = std::function<int(CServerFront &front, QDBusConnection &bus)>;
    // Serves a front object under the program's name on the session bus,
    // runs afterName, and gives the name back; 1 when there is no bus or the
    // name cannot be had.
    static int Serve(const QElapsedTimer &started, const AfterName &afterName);
    // Serve, with the application's library loaded once the name is served.
    static int ServeWithLibrary(QCoreApplication &application, const QElapsedTimer &started);
};
