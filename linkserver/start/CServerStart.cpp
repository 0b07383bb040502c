#include "CServerStart.h"

#include "CModuleLibraries.h"
#include "CServerFront.h"
#include "CThreadRoom.h"
#include "VLibraryFile.h"

#include <malloc.h>
#include <sys/resource.h>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QLibrary>
#include <QLoggingCategory>

// The server's own category, as the application's library names it.
Q_LOGGING_CATEGORY(lcServerStart, "lumo.server")

namespace {
// An address that lies in this library and nowhere else (an exported
// function's address may be the program's own entry for it).
const int s_nInThisLibrary = 0;
} // namespace

bool CServerStart::HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString CServerStart::LibraryPath(const QString &strName)
{
    // The program's libraries lie together: beside this one, wherever the
    // dynamic loader found it for the program (a copy of the program in
    // another folder still finds them).
    const QString strFolder = VLibraryFile::FolderOf(&s_nInThisLibrary);
    return strFolder.isEmpty() ? QString() : CModuleLibraries::LibraryFile(strFolder, strName);
}

void CServerStart::FitHeapsToAddressLimit()
{
#if defined(__GLIBC__)
    rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 2);
#endif
}

std::unique_ptr<QCoreApplication> CServerStart::MakeApplication(int &argc, char **argv, bool serve)
{
    if (serve && HasDisplay()) {
        // Serving comes first: the bus's thread and a call's work must find
        // room beside the windows' threads, or nothing at all is served
        // (Serve says why when even the bus's thread cannot start).
        if (const int nError = CThreadRoom::TryStart(0, CThreadRoom::kServingThreads - 1)) {
            qCWarning(lcServerStart).noquote()
                << QStringLiteral("the windows cannot be shown: the bus's thread and a call's work would find no room beside "
                                  "them (%1); the methods that show a window answer 0, a call may find no thread")
                       .arg(CThreadRoom::WhyNoThread(0, nError));
            return std::make_unique<QCoreApplication>(argc, argv);
        }
        // Without them every window, and the program with it, would wait
        // for good for the threads of its painting or of its window system.
        QString strWhy;
        const int nRoom = CThreadRoom::kServingThreads + CThreadRoom::kWindowThreads;
        if (CThreadRoom::KeepPaintingThreads(CThreadRoom::kMaxPaintingThreads, nRoom, &strWhy) == 0) {
            qCWarning(lcServerStart).noquote()
                << QStringLiteral("the windows cannot be shown: no thread can start for them beside those of the bus (%1); "
                                  "the methods that show a window answer 0")
                       .arg(strWhy);
            return std::make_unique<QCoreApplication>(argc, argv);
        }
        if (auto make = reinterpret_cast<ApplicationFn>(Resolve(QStringLiteral("LumoLink_windowsapp"), ApplicationFunction, &strWhy)))
            return std::unique_ptr<QCoreApplication>(make(argc, argv));
        qCWarning(lcServerStart).noquote() << QStringLiteral("the windows cannot be shown: %1").arg(strWhy);
    } else if (serve) {
        // A program the bus starts has the bus's environment, which may
        // lack the display that the caller has.
        qCWarning(lcServerStart) << "started without a display (neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM"
                                 << "is set): the methods that show a window answer 0";
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

QFunctionPointer CServerStart::Resolve(const QString &strLibrary, const char *pszFunction, QString *pWhy)
{
    const QString strFile = LibraryPath(strLibrary);
    if (!CModuleLibraries::IsSafeToLoad(strFile, pWhy))
        return nullptr;
    // Never unloaded: what it makes lives as long as the program.
    auto *library = new QLibrary(strFile);
    if (QFunctionPointer function = library->resolve(pszFunction))
        return function;
    if (pWhy)
        *pWhy = library->errorString();
    delete library;
    return nullptr;
}

int CServerStart::Serve(const QElapsedTimer &started, const AfterName &afterName)
{
    // The bus is served from a thread of Qt's own, which the program waits
    // for: one that cannot start would hold the program for good.
    if (const int nError = CThreadRoom::TryStart(0)) {
        qCCritical(lcServerStart).noquote()
            << QStringLiteral("ending: no thread can start for the bus: %1").arg(CThreadRoom::WhyNoThread(0, nError));
        return 1;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCCritical(lcServerStart) << "ending: no session bus to serve on";
        return 1;
    }
    CServerFront front;
    QString strError;
    if (!front.Publish(bus, &strError)) {
        qCCritical(lcServerStart).noquote() << strError;
        return 1;
    }
    qCInfo(lcServerStart).noquote() << QStringLiteral("bus name %1 served %2 ms after start")
                                           .arg(CServerFront::BusName())
                                           .arg(started.elapsed());
    const int nExit = afterName(front, bus);
    CServerFront::Withdraw(bus);
    return nExit;
}

int CServerStart::ServeWithLibrary(QCoreApplication &application, const QElapsedTimer &started)
{
    return Serve(started, [&application, &started](CServerFront &front, QDBusConnection &bus) {
        QString strWhy;
        auto serve = reinterpret_cast<ServeFn>(Resolve(QStringLiteral("LumoLink"), ServeFunction, &strWhy));
        if (!serve) {
            qCCritical(lcServerStart).noquote() << QStringLiteral("ending: cannot load the program's library: %1").arg(strWhy);
            return 1;
        }
        return serve(application, front, bus, started);
    });
}
