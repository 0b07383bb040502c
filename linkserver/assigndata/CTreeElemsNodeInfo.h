#pragma once
#include "lumolink_export.h"

class CTreeElemsGroupInfo;

// One node of the element grouping: the element that made it (the first
// one placed under it, which stands for the group), the category index it
// groups by, the strategy that made it (its kind) and how many element
// nodes lie below it (1 for an element node). All zero (null) when new.
struct LUMOLINK_EXPORT CTreeElemsNodeInfo {
    int elemIndex = 0;
    int catIndex = 0;
    CTreeElemsGroupInfo *strategy = nullptr;
    int elemCount = 0;
};
