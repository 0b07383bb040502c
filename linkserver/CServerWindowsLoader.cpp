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

QString CServerWindowsLoader::LibraryPath()
{
    // Asked before the application object exists, which would know its folder.
    const QString strProgram = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return CModuleLibraries::LibraryFile(QFileInfo(strProgram).absolutePath(), QStringLiteral("LumoLink_gui"));
}

CApplicationFactory CServerWindowsLoader::Factory(CServerOperations &operations)
{
    return [&operations](int &argc, char **argv, bool serve) -> std::unique_ptr<QCoreApplication> {
        if (serve && HasDisplay()) {
            if (CApplicationFactory make = Load(operations))
                return make(argc, argv, serve);
        } else if (serve) {
            // A program the bus starts has the bus's environment, which may
            // lack the display that the caller has.
            qCWarning(lcServer) << "started without a display (neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM"
                                << "is set): the methods that show a window answer 0";
        }
        InstallWithoutWindows(operations);
        return std::make_unique<QCoreApplication>(argc, argv);
    };
}

CApplicationFactory CServerWindowsLoader::Load(CServerOperations &operations)
{
    const QString strFile = LibraryPath();
    QString strWhy;
    if (!CModuleLibraries::IsSafeToLoad(strFile, &strWhy)) {
        qCWarning(lcServer).noquote() << QStringLiteral("the windows cannot be shown: %1").arg(strWhy);
        return {};
    }
    // Never unloaded: the windows and the application object are its own.
    auto *library = new QLibrary(strFile);
    const auto install = reinterpret_cast<InstallFn>(library->resolve(InstallFunction));
    if (!install) {
        qCWarning(lcServer).noquote() << QStringLiteral("the windows cannot be shown: %1").arg(library->errorString());
        delete library;
        return {};
    }
    CApplicationFactory make;
    install(operations, make);
    return make;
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
