/*
 * Constant rows describing four frames and one group, tied together by address. The manager table
 * points at frame infos, these point at pane rows, and link rows point back at frame infos.
 * Initialising the infos calls module(), which registers the menus whose numbers stand in the
 * rows.
 */
#pragma once
// Frame tables of a small test archive type and the menus that name them.
//
// Frame table (menu 500, popup A, B(b1, b2), C):
//   1 A          frame: panes 101 {57}, 102, tab group 32010 {103 {56}, 104 {56}},
//                help frame 105, link 32020 to frame 5; commands 100 {7 or 8}
//   2 B          group only
//   3   b1       frame: pane 301 {58}; layout version 2
//   4   b2       frame: nested frame 401 (32040) holding pane 402 {59}
//   5 C          frame: pane 501 {57}, link 32050 back to frame 1
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameInfoComponentMenu.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFramePaneInfo.h"

class VResourceLanguage;

namespace frametables {

using P = VDockingPaneFramePaneInfo;

// The module holding the test menus; registers them on first use.
const VResourceLanguage *module();

// Zero ends each list. permNone is the terminator alone, a list without entries, which differs
// from the nullptr that pane 102 carries.
inline const qint32 perm56[] = {56, 0};
inline const qint32 perm57[] = {57, 0};
inline const qint32 perm58[] = {58, 0};
inline const qint32 perm59[] = {59, 0};
inline const qint32 permNone[] = {0};

// Declared ahead of the rows because frames 1 and 5 link to each other: panes1 takes the address
// of info5 and panes5 that of info1, so no order of definitions would do.
extern VDockingPaneFrameInfo info1;
extern VDockingPaneFrameInfo info3;
extern VDockingPaneFrameInfo info4;
extern VDockingPaneFrameInfo info5;

// Nesting is written with paired rows: what stands between a Begin and its End belongs to that
// group, so 103 and 104 are the tabs and 106 lies inside the help frame. Rows must keep this
// order.
inline P panes1[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 601, 0, nullptr, nullptr},
    {P::Pane, 101, nullptr, {0, 0, 150, 150}, 2, 0, 1, 32001, 1, perm57, nullptr},
    {P::Pane, 102, nullptr, {0, 0, 150, 150}, 3, 0, 1, 32002, 0, nullptr, nullptr},
    {P::TabBegin, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 32010, 0, nullptr, nullptr},
    {P::Pane, 103, nullptr, {0, 0, 150, 150}, 0, 0, 1, 32003, 0, perm56, nullptr},
    {P::Pane3, 104, nullptr, {0, 0, 150, 150}, 0, 0, 1, 32004, 0, perm56, nullptr},
    {P::TabEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::HelpBegin, 105, nullptr, {0, 0, 150, 150}, 1, 0, 1, 0, 0, nullptr, nullptr},
    {P::Pane, 106, nullptr, {0, 0, 0, 0}, 0, 0, 1, 0, 0, permNone, nullptr},
    {P::HelpEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Link, 0, nullptr, {0, 0, 200, 100}, 3, 0, 1, 32020, 0, nullptr, &info5},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

// The 2 in the head row is the layout version; the other frames have 1 there.
inline P panes3[] = {
    {P::Head, 0, nullptr, {2, 0, 0, 0}, 0, 0, 0, 603, 0, nullptr, nullptr},
    {P::Pane, 301, nullptr, {0, 0, 150, 150}, 2, 0, 1, 32301, 1, perm58, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

inline P panes4[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 604, 0, nullptr, nullptr},
    {P::FrameBegin, 401, nullptr, {0, 0, 150, 150}, 0, 0, 1, 32040, 0, nullptr, nullptr},
    {P::Pane, 402, nullptr, {0, 0, 150, 150}, 2, 0, 1, 32402, 0, perm59, nullptr},
    {P::FrameEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

// registerMenus registers no menu 605, so this frame's menu number has nothing behind it.
inline P panes5[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 605, 0, nullptr, nullptr},
    {P::Pane, 501, nullptr, {0, 0, 150, 150}, 2, 0, 1, 32501, 1, perm57, nullptr},
    {P::Link, 0, nullptr, {0, 0, 200, 100}, 3, 0, 1, 32050, 0, nullptr, &info1},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

// Both entries share command 100, which gives the "7 or 8" above; the zero pair ends the list.
inline const VDockingPaneFrameInfoComponentMenu menu1[] = {{100, 7}, {100, 8}, {0, 0}};

inline VDockingPaneFrameInfo info1{module(), panes1, menu1};
inline VDockingPaneFrameInfo info3{module(), panes3, nullptr};
inline VDockingPaneFrameInfo info4{module(), panes4, nullptr};
inline VDockingPaneFrameInfo info5{module(), panes5, nullptr};

// Rows follow the items of menu 500 in order, not their command ids: C is command 4 there but row
// 5 here. The second value is the parent, so 3 and 4 lie under group 2.
inline const VDockingPaneFrameManagerInfo table[] = {
    {-1, 0, module(), 500, nullptr, 0, 0},
    {1, 0, nullptr, 0, &info1, 0, 1},
    {2, 0, nullptr, 0, nullptr, 0, 1},
    {3, 2, nullptr, 0, &info3, 0, 1},
    {4, 2, nullptr, 0, &info4, 0, 1},
    {5, 0, nullptr, 0, &info5, 0, 1},
    {-1, 0, nullptr, 0, nullptr, 0, 0},
};

} // namespace frametables
