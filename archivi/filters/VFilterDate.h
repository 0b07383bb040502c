#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterDateData.h"

// Date filter on one day or the no-value choice.
class DEDEZOV_EXPORT VFilterDate : public VFilterItem {
public:
    VFilterDate();
    ~VFilterDate() override;

    VFilterDateData *GetFilterData() { return static_cast<VFilterDateData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterDateData *data) { SetFilterDataInternal(data); }

    int Select(int &match, qint64 value, int null) { return GetFilterData()->Select(match, value, null); }

    // A value committed in the pane: entry 0 is the no-value choice, any
    // other entry the typed date. A text that is no date changes nothing and
    // gives false; otherwise the filter is applied.
    bool CommitValue(int entry, const QString &text);

    // The tooltip line: title, then the chosen day; nothing when not applied.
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
