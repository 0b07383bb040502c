#pragma once
#include "lumolink_export.h"
#include <QString>

#include <array>
#include <functional>

class CLumoServerApp;
class CModalOperation;
class QObject;

// The operations behind the automation methods, supplied by the parts of the
// program that carry them: the recalculation, the modeless assign-data
// dialog and the modal dialogs. A method whose operation is not supplied
// answers 0 and says so in the log.
struct LUMOLINK_EXPORT CServerOperations {
    enum EMethod {
        RicalcolaElementi = 1,
        AssignDataToElems,
        GeneraCmpCnt,
        GeneraSic,
        GeneraCap,
        GeneraMan,
        ExportQS,
        ImportQS,
    };
    static constexpr int MethodCount = 8;
    static const char *MethodName(EMethod eMethod);
    // The generation methods write into the job archives.
    static bool IsGeneration(EMethod eMethod);

    // Result code of the recalculation of an exchange file.
    std::function<int(CLumoServerApp &, const QString &)> recalculate;
    // Creates and shows the assign-data dialog; the object is destroyed when
    // the dialog closes; null when it cannot be created.
    std::function<QObject *(CLumoServerApp &, const QString &)> openAssignData;
    // Modal dialog of a method (index = method - 1); null when it cannot be
    // created.
    std::array<std::function<CModalOperation *(CLumoServerApp &, const QString &)>, MethodCount> modal;

    // The operations of this program, filled as their parts join it.
    static CServerOperations Program();
};
