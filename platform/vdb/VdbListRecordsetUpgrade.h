#pragma once
#include "VdbItemRecordsetUpgrade.h"

// Import reader of a VdbListRecordset<T>.
template <typename T>
class VdbListRecordsetUpgrade : public VdbItemRecordsetUpgrade<T> {
};
