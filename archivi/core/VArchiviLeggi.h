#pragma once
#include <functional>

// The laws and markers summary windows: one modeless window each per
// process. The rich-text layer that owns them installs a function that
// shows (or refreshes) its window and answers 1 when the window exists
// afterwards; until then both calls answer 0.
int VArchiviLeggi();
int VArchiviMarcatori();

void VArchiviSetLeggiWindow(std::function<int()> show);
void VArchiviSetMarcatoriWindow(std::function<int()> show);
