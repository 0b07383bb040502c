#pragma once
#include "dedezov_export.h"
#include <functional>

// The laws and markers summary windows: one modeless window each per
// process. The rich-text layer that owns them installs a function that
// shows (or refreshes) its window and answers 1 when the window exists
// afterwards; until then both calls answer 0.
DEDEZOV_EXPORT int VArchiviLeggi();
DEDEZOV_EXPORT int VArchiviMarcatori();

DEDEZOV_EXPORT void VArchiviSetLeggiWindow(std::function<int()> show);
DEDEZOV_EXPORT void VArchiviSetMarcatoriWindow(std::function<int()> show);
// The functions installed, for a caller that puts them back later.
DEDEZOV_EXPORT std::function<int()> VArchiviGetLeggiWindow();
DEDEZOV_EXPORT std::function<int()> VArchiviGetMarcatoriWindow();
