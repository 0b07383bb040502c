#include "VFilterBoolSimple.h"

VFilterBoolSimple::VFilterBoolSimple() = default;
VFilterBoolSimple::~VFilterBoolSimple() = default;

VFilterItemData *VFilterBoolSimple::NewFilterData()
{
    return new VFilterBoolSimpleData;
}

