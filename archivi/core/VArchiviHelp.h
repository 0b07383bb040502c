#pragma once
#include "dedezov_export.h"
#include <QString>

// Shows topic in the help book of the archive type with that code (the
// book the type names), or in the book "Quarzel" for a code no type has;
// VHelpShow's answer.
DEDEZOV_EXPORT long VArchiviHelp(unsigned type, const QString &topic);
