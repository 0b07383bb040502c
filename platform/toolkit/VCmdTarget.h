#pragma once
#include "toolkit_export.h"

class VCmdUI;

// A window's part in command routing: the interface asks the targets along
// the route (the focused view, its frame, the main window) in turn, and the
// first that answers true handles the command. update non-null asks for the
// command's state (set it in update); null runs the command.
class TOOLKIT_EXPORT VCmdTarget {
public:
    virtual ~VCmdTarget() = default;
    virtual bool OnCmdMsg(int id, VCmdUI *update) = 0;
};
