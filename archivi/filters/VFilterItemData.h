#pragma once
#include "dedezov_export.h"

// Criteria of a filter item: what the user chose, testing one row value at a
// time through the kinds' Select operations.
//
// Row test, shared by every kind: Select(match, value...) returns 0 and leaves
// match alone when match is already 0 or the criteria are not applied;
// otherwise it sets match to the test's result and returns 1. Owners start
// each row with match 1 and chain every filter on it.
//
// Streams, shared by every kind: one version byte (10; 11 for the text
// criteria), then the int32 applied flag where the kind has one, then the
// payload only when applied. A truncated stream raises the archive's exception.
class DEDEZOV_EXPORT VFilterItemData {
public:
    VFilterItemData() = default;
    VFilterItemData(const VFilterItemData &) = default;
    VFilterItemData &operator=(const VFilterItemData &) = default;
    virtual ~VFilterItemData();

    virtual void Reset();
    virtual int IsApplied() const;

protected:
    // The guard every Select starts with.
    bool Takes(const int &match) const { return match != 0 && IsApplied() != 0; }
};
