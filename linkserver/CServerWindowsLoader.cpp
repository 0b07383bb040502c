#include "CServerWindowsLoader.h"

#include "CModuleLibraries.h"
#include "CServerOperations.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

namespace {

const char *const kNoDisplay = "no display to show the dialog on "
                               "(neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM is set)";

} // namespace

bool CServerWindowsLoader::HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString CServerWindowsLoader::LibraryPath(const QString &strName)
{
    // Asked before the application object exists, which would know its folder.
    const QString strProgram = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return CModuleLibraries::LibraryFile(QFileInfo(strProgram).absolutePath(), strName);
}

std::unique_ptr<QCoreApplication> CServerWindowsLoader::MakeApplication(int &argc, char **argv, bool serve)
{
    if (serve && HasDisplay()) {
        if (auto make = reinterpret_cast<ApplicationFn>(Resolve(QStringLiteral("LumoLink_windowsapp"), ApplicationFunction)))
            return std::unique_ptr<QCoreApplication>(make(argc, argv));
    } else if (serve) {
        // A program the bus starts has the bus's environment, which may
        // lack the display that the caller has.
        qCWarning(lcServer) << "started without a display (neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM"
                            << "is set): the methods that show a window answer 0";
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

void CServerWindowsLoader::AddWindows(CServerOperations &operations)
{
    // Not qobject_cast: this library links no widgets.
    if (QCoreApplication::instance()->inherits("QApplication")) {
        if (auto install = reinterpret_cast<InstallFn>(Resolve(QStringLiteral("LumoLink_gui"), InstallFunction))) {
            install(operations);
            return;
        }
    }
    InstallWithoutWindows(operations);
}

QFunctionPointer CServerWindowsLoader::Resolve(const QString &strLibrary, const char *pszFunction)
{
    const QString strFile = LibraryPath(strLibrary);
    QString strWhy;
    if (!CModuleLibraries::IsSafeToLoad(strFile, &strWhy)) {
        qCWarning(lcServer).noquote() << QStringLiteral("the windows cannot be shown: %1").arg(strWhy);
        return nullptr;
    }
    // Never unloaded: the windows and the application object are its own.
    auto *library = new QLibrary(strFile);
    if (QFunctionPointer function = library->resolve(pszFunction))
        return function;
    qCWarning(lcServer).noquote() << QStringLiteral("the windows cannot be shown: %1").arg(library->errorString());
    delete library;
    return nullptr;
}

void CServerWindowsLoader::InstallWithoutWindows(CServerOperations &operations)
{
    operations.openAssignData = [](CLumoServerApp &, const QString &) -> QObject * {
        qCWarning(lcServer).noquote() << QStringLiteral("AssignDataToElems: %1").arg(QLatin1String(kNoDisplay));
        return nullptr;
    };
    for (int nMethod = CServerOperations::GeneraCmpCnt; nMethod <= CServerOperations::MethodCount; ++nMethod) {
        const auto eMethod = CServerOperations::EMethod(nMethod);
        operations.modal[size_t(nMethod) - 1] = [eMethod](CLumoServerApp &, const QString &) -> CModalOperation * {
            qCInfo(lcServer).noquote() << QStringLiteral("%1: %2").arg(QLatin1String(CServerOperations::MethodName(eMethod)),
                                                                      QLatin1String(kNoDisplay));
            return nullptr;
        };
    }
}
