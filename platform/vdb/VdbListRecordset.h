#pragma once
#include "VdbItemRecordset.h"

// An ordered list of rows, each with an item T.
template <typename T>
class VdbListRecordset : public VdbItemRecordset<T> {
public:
    using Item_t = typename VdbItemRecordset<T>::Item_t;
    explicit VdbListRecordset(VdbDatabase *database = nullptr) : VdbItemRecordset<T>(database) {}
};
