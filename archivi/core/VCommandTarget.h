#pragma once
#include "dedezov_export.h"

// A window's command routing, as a command link reaches it: whether a
// command is handled and enabled now, and running it.
class DEDEZOV_EXPORT VCommandTarget {
public:
    virtual ~VCommandTarget() = default;
    // False when nobody handles the command; otherwise enabled tells whether
    // it may run now.
    virtual bool OnUpdateCommand(int id, bool &enabled) = 0;
    virtual void OnCommand(int id) = 0;
};
