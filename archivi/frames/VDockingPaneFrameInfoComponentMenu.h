#pragma once
#include "dedezov_export.h"
#include <QtGlobal>

// One pair of a frame's permission list of menu commands: the command is
// offered only when the right to see is granted on one of the permission ids
// paired with it. The list ends at the first pair whose command id is 0.
struct DEDEZOV_EXPORT VDockingPaneFrameInfoComponentMenu {
    qint32 nCommandID;
    qint32 nPermissionID;
};
