#pragma once
#include "dedezov_export.h"
#include <QtGlobal>

class VResourceLanguage;
struct VDockingPaneFrameInfo;

// One entry of an archive type's frame table. A table is a head entry
// (negative id, with the module and menu that name the frames), the frame
// entries in display order, and an end marker (id -1, parent 0). Children
// follow their parent and their parent id is greater than their parent's.
struct DEDEZOV_EXPORT VDockingPaneFrameManagerInfo {
    qint32 nID;                                   // frame id; negative: head or end
    qint32 nParentID;                             // 0 for a top-level entry
    const VResourceLanguage *pResourceLanguage;   // head only
    qint32 nMenuID;                               // head only: menu naming the frames
    VDockingPaneFrameInfo *pFrameInfo;            // null for an entry that only groups
    qint32 nReserved;                             // not read
    qint32 bShow;                                 // 0: never listed nor selected
};
