/*
 * Base criteria answer not applied, so Takes refuses rows until a kind overrides IsApplied.
 */
#include "VFilterItemData.h"

VFilterItemData::~VFilterItemData() = default;

void VFilterItemData::Reset() {}

int VFilterItemData::IsApplied() const
{
    return 0;
}
