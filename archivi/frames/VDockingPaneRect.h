#pragma once
#include "dedezov_export.h"
#include <QtGlobal>

// Rectangle of a docking pane as frame tables store it: four signed words,
// left, top, right, bottom (not width and height).
struct DEDEZOV_EXPORT VDockingPaneRect {
    qint32 left;
    qint32 top;
    qint32 right;
    qint32 bottom;

    qint32 Width() const { return right - left; }
    qint32 Height() const { return bottom - top; }
    friend bool operator==(const VDockingPaneRect &, const VDockingPaneRect &) = default;
};
