#pragma once
#include "dedezov_export.h"
#include <QString>

class VArchivi;
class VPrinter;
class VPrintOption;

// Print templates and print options name archive kinds by their print name
// (the prefix of a print command). These reach the registered kinds by that
// name.

// 1 when a registered kind's print name, in compare form, equals the name
// without regard to case.
DEDEZOV_EXPORT int VArchiviPrintExist(const QString &printName);
// Hands a print-option command to the kind its prefix names, with the
// archive when the archive is of that kind, else with none.
DEDEZOV_EXPORT void VArchiviPrintOption(VArchivi *archive, const QString &command, VPrintOption *options);
// Lets every registered kind add its prints to the printer.
DEDEZOV_EXPORT void VArchiviPrintAdd(VPrinter &printer);
