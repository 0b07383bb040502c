#pragma once
#include "vfc_export.h"

// While something is dragged over a tree: -1 to scroll up when the point is
// within margin pixels of the top edge, 1 to scroll down near the bottom
// edge, 0 elsewhere (outside the tree as well).
VFC_EXPORT int VTreeScrollStep(int y, int height, int margin);
