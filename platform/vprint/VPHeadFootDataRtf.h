#pragma once
#include "vprint_export.h"
#include "VPDataRtf.h"

// A rich text printed at the top or the bottom of every page while a row
// that lists it is in use. Empty content prints nothing.
class VPRINT_EXPORT VPHeadFootDataRtf : public VPDataRtf {
public:
    explicit VPHeadFootDataRtf(VPPrint *print = nullptr) { SetPrint(print); }
};
