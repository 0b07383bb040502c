#pragma once
#include "VdbItemRecordsetUpgrade.h"

// Import reader of a VdbTreeRecordset<T>.
template <typename T>
class VdbTreeRecordsetUpgrade : public VdbItemRecordsetUpgrade<T> {
};
