#include "CServerWindowsLoader.h"

#include "CServerOperations.h"
#include "CServerStart.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

namespace {

const char *const kNoDisplay = "no display to show the dialog on "
                               "(neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM is set)";
// A display is there, but the program could not make its windows ready.
const char *const kNoWindows = "the windows cannot be shown (the log says why at the program's start)";

} // namespace

void CServerWindowsLoader::AddWindows(CServerOperations &operations)
{
    // Not qobject_cast: this library links no widgets.
    if (QCoreApplication::instance()->inherits("QApplication")) {
        QString strWhy;
        // Resolve hands back an untyped address, so InstallFn must match the signature the library
        // exports under that name.
        if (auto install = reinterpret_cast<InstallFn>(CServerStart::Resolve(QStringLiteral("LumoLink_gui"), InstallFunction, &strWhy))) {
            install(operations);
            return;
        }
        qCWarning(lcServer).noquote() << QStringLiteral("the windows cannot be shown: %1").arg(strWhy);
    }
    InstallWithoutWindows(operations);
}

void CServerWindowsLoader::InstallWithoutWindows(CServerOperations &operations)
{
    // Chosen once, at installation. The lambdas outlive this call but may keep the bare pointer,
    // since both texts are string literals.
    const char *const pszWhy = CServerStart::HasDisplay() ? kNoWindows : kNoDisplay;
    operations.openAssignData = [pszWhy](CLumoServerApp &, const QString &) -> QObject * {
        qCWarning(lcServer).noquote() << QStringLiteral("AssignDataToElems: %1").arg(QLatin1String(pszWhy));
        return nullptr;
    };
    // Methods 3 (GeneraCmpCnt) to 8 (ImportQS) fill modal[2] to modal[7]; entries 0 and 1 stay
    // untouched, as recalculation and assign-data have members of their own.
    for (int nMethod = CServerOperations::GeneraCmpCnt; nMethod <= CServerOperations::MethodCount; ++nMethod) {
        const auto eMethod = CServerOperations::EMethod(nMethod);
        operations.modal[size_t(nMethod) - 1] = [eMethod, pszWhy](CLumoServerApp &, const QString &) -> CModalOperation * {
            qCInfo(lcServer).noquote() << QStringLiteral("%1: %2").arg(QLatin1String(CServerOperations::MethodName(eMethod)),
                                                                      QLatin1String(pszWhy));
            return nullptr;
        };
    }
}
