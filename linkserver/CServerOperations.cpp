/*
 * Names the automation methods and builds the program's set of operations. Program supplies the
 * recalculation alone; openAssignData and the modal entries leave it as empty functions.
 */
#include "CServerOperations.h"
#include "CRicalcolaElementi.h"

const char *CServerOperations::MethodName(EMethod eMethod)
{
    switch (eMethod) {
    case RicalcolaElementi: return "RicalcolaElementi";
    case AssignDataToElems: return "AssignDataToElems";
    case GeneraCmpCnt: return "GeneraCmpCnt";
    case GeneraSic: return "GeneraSic";
    case GeneraCap: return "GeneraCap";
    case GeneraMan: return "GeneraMan";
    case ExportQS: return "ExportQS";
    case ImportQS: return "ImportQS";
    }
    // A value outside the enum still gives a printable text, not null.
    return "?";
}

bool CServerOperations::IsGeneration(EMethod eMethod)
{
    return eMethod == GeneraCmpCnt || eMethod == GeneraSic || eMethod == GeneraCap || eMethod == GeneraMan;
}

CServerOperations CServerOperations::Program()
{
    // The dialogs plug in here as they are built.
    CServerOperations operations;
    // A new object per call: texts and amounts remembered for one file do not reach the next.
    operations.recalculate = [](CLumoServerApp &app, const QString &strPath) {
        return CRicalcolaElementi(&app, strPath).Run();
    };
    return operations;
}
