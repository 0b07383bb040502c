#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterNumberData.h"

// Number filter on one double value or the no-value choice.
class DEDEZOV_EXPORT VFilterNumber : public VFilterItem {
public:
    VFilterNumber();
    ~VFilterNumber() override;

    VFilterNumberData *GetFilterData() { return static_cast<VFilterNumberData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterNumberData *data) { SetFilterDataInternal(data); }

    int Select(int &match, double value, int null) { return GetFilterData()->Select(match, value, null); }

    // A value committed in the pane: entry 0 is the no-value choice, any
    // other entry the typed text. A text that is no number changes nothing
    // and gives false; otherwise the filter is applied.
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
