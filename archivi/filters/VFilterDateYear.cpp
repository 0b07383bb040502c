#include "VFilterDateYear.h"

VFilterDateYear::VFilterDateYear() = default;
VFilterDateYear::~VFilterDateYear() = default;

VFilterItemData *VFilterDateYear::NewFilterData()
{
    return new VFilterDateYearData;
}

