#pragma once

// Two user settings of the docking frames (section "Program"), read once per
// process and cached: "SplitterDestroy" (frames closed as panes are destroyed
// rather than kept) in the suite's configuration, "SplitterLock" (docking
// actions on frame panes are refused) in the program's own settings.
void SplitterSetDestroy(int destroy);
bool SplitterGetDestroy();
void SplitterSetLock(int lock);
bool SplitterGetLock();
