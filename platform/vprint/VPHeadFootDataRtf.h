#pragma once
#include "VPDataRtf.h"

// A rich text printed at the top or the bottom of every page while a row
// that lists it is in use. Empty content prints nothing.
class VPHeadFootDataRtf : public VPDataRtf {
public:
    explicit VPHeadFootDataRtf(VPPrint *print = nullptr) { SetPrint(print); }
};
