#pragma once
#include "dedezov_export.h"

// Text describing the library's build: its time stamp and name. The same
// pointer on every call.
DEDEZOV_EXPORT const char *VArchiviVersion();
