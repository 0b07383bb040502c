#pragma once
#include "dedezov_export.h"

class VdbDatabase;

// What every opening and choosing function of the library does first.

// The database, or the current one (made on first use) for null; null when
// it is not open.
DEDEZOV_EXPORT VdbDatabase *VArchiviOpenDatabase(VdbDatabase *database);
// False after telling the user (message `messageId`) that no archive kind
// is registered.
DEDEZOV_EXPORT bool VArchiviHaveKinds(int messageId = 15199);
