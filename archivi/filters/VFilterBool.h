#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterBoolData.h"

// Yes/no filter: a list with an empty entry, yes and no.
class DEDEZOV_EXPORT VFilterBool : public VFilterItem {
public:
    VFilterBool();
    ~VFilterBool() override;

    VFilterBoolData *GetFilterData() { return static_cast<VFilterBoolData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterBoolData *data) { SetFilterDataInternal(data); }

    int Select(int &match, int value) { return GetFilterData()->Select(match, value); }

    // The chosen entry: 0 empty (not applied), 1 yes, 2 no.
    void CommitEntry(int entry);

    // The tooltip line: title, then the chosen value; nothing when not applied.
    void GetTooltip(QString &buffer) override;

    // The top node is a drop-down list: empty, yes, no.
    void OnCreate() override;
    void LoadData() override;
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;

protected:
    VFilterItemData *NewFilterData() override;
};
