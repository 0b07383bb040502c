#pragma once
#include "dedezov_export.h"

// Two user settings of the docking frames (section "Program"), read once per
// process and cached: "SplitterDestroy" (frames closed as panes are destroyed
// rather than kept) in the suite's configuration, "SplitterLock" (docking
// actions on frame panes are refused) in the program's own settings.
DEDEZOV_EXPORT void SplitterSetDestroy(int destroy);
DEDEZOV_EXPORT bool SplitterGetDestroy();
DEDEZOV_EXPORT void SplitterSetLock(int lock);
DEDEZOV_EXPORT bool SplitterGetLock();
