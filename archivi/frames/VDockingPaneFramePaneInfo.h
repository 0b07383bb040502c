#pragma once
#include "dedezov_export.h"
#include "VDockingPaneRect.h"

#include <QtGlobal>

struct VDockingPaneFrameInfo;
struct VRuntimeClass;

// One entry of a frame's pane-information list. A list is a small grammar:
// a head entry, panes, tab groups, nested frames, a help frame and links to
// other frames, ended by an entry of type End. Lists are static tables of the
// modules; they are read in place (only the help entry is written, when its
// help frame is built).
struct DEDEZOV_EXPORT VDockingPaneFramePaneInfo {
    enum Type : qint32 {
        End = 0,
        Head = 1,
        Pane = 2,          // 2, 3 and 4 are panes alike
        Pane3 = 3,
        Pane4 = 4,
        FrameBegin = 5,    // a nested frame with its own panes, up to FrameEnd
        FrameEnd = 6,
        TabBegin = 7,      // panes tabbed together, up to TabEnd
        TabEnd = 8,
        HelpBegin = 9,     // the help frame, up to HelpEnd
        OptionalPane = 10, // built only where the docking lock is allowed
        HelpEnd = 11,
        Link = 12          // a command that shows another frame of the manager as a pane
    };

    // Pane id of a frame's central view.
    static constexpr qint32 CentralViewPaneID = 59648;
    // Resources that the help frame writes into its entry when it is built.
    static constexpr qint32 HelpToolbarID = 8207;
    static constexpr qint32 HelpIconBitmapID = 8210;

    qint32 nType;
    qint32 nPaneID;                         // 0 for entries that are not panes
    const VRuntimeClass *pClass;            // window of a pane, class of a nested frame
    VDockingPaneRect rcPane;                // head: left = layout version, top = icon bitmap
    qint32 nDirection;                      // 0 left, 1 right, 2 top, 3 bottom
    qint32 nNeighbourID;                    // pane docked beside, 0 for none
    qint32 bVisible;                        // stays open after the default layout
    qint32 nCommandID;                      // toggle command; head and nested frame: resource id
    qint32 bMainView;                       // receives the frame messages
    const qint32 *pPermissions;             // ids ended by 0; null: no restriction
    const VDockingPaneFrameInfo *pLinkFrame; // links only: the frame shown

    // 1 when the entry is a pane: a non-zero pane id, or a pane or nested-frame type.
    int IsPane() const;
    bool IsBlockBegin() const;
    bool IsBlockEnd() const;

    // Head entry only: version of the stored pane layouts, bitmap of alpha icons.
    qint32 GetLayoutVersion() const { return rcPane.left; }
    qint32 GetIconBitmap() const { return rcPane.top; }
};
