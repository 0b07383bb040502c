#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterBoolSimpleData.h"

// A bare switch: its top node's box is the whole criterion; the owner asks
// IsApplied and decides what being on means.
class DEDEZOV_EXPORT VFilterBoolSimple : public VFilterItem {
public:
    VFilterBoolSimple();
    ~VFilterBoolSimple() override;

    VFilterBoolSimpleData *GetFilterData() { return static_cast<VFilterBoolSimpleData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterBoolSimpleData *data) { SetFilterDataInternal(data); }

    // The title alone while switched on.
    void GetTooltip(QString &buffer) override;

    void OnCreate() override;
    void LoadData() override;
    int OnButtonChanged(VFilterNode node) override;

protected:
    VFilterItemData *NewFilterData() override;
};
