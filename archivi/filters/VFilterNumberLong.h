#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterNumberLongData.h"

// Number filter on one whole value or the no-value choice.
class DEDEZOV_EXPORT VFilterNumberLong : public VFilterItem {
public:
    VFilterNumberLong();
    ~VFilterNumberLong() override;

    VFilterNumberLongData *GetFilterData() { return static_cast<VFilterNumberLongData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterNumberLongData *data) { SetFilterDataInternal(data); }

    int Select(int &match, qint32 value, int null) { return GetFilterData()->Select(match, value, null); }

    // As VFilterNumber::CommitValue, for whole numbers.
    bool CommitValue(int entry, const QString &text);

    // The tooltip line: title, then the chosen value; nothing when not applied.
    void GetTooltip(QString &buffer) override;

    QObject *CreateControl() override;
    // The top node is an editable combo with the no-value entry.
    void OnCreate() override;
    void LoadData() override;
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;

protected:
    VFilterItemData *NewFilterData() override;
};
