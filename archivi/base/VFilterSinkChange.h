#pragma once
#include "dedezov_export.h"

// Listener told whenever the criteria of a filter item change (an archive's
// data block is one). Not owned by the item that tells it.
class DEDEZOV_EXPORT VFilterSinkChange {
public:
    virtual void OnFilterSinkChange() {}

protected:
    ~VFilterSinkChange() = default;
};
