#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterNumberRangeData.h"

// Number filter on doubles: one value, or a range with optional ends.
class DEDEZOV_EXPORT VFilterNumberRange : public VFilterItem {
public:
    VFilterNumberRange();
    ~VFilterNumberRange() override;

    VFilterNumberRangeData *GetFilterData() { return static_cast<VFilterNumberRangeData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterNumberRangeData *data) { SetFilterDataInternal(data); }

    int Select(int &match, double value, int null) { return GetFilterData()->Select(match, value, null); }

    // A bound committed in the pane: entry 0 leaves the bound open, any other
    // entry the typed text. A text that is no number changes nothing and
    // gives false; otherwise the filter is applied.
    bool CommitFrom(int entry, const QString &text);
    bool CommitTo(int entry, const QString &text);
    // The range box: one value or a range.
    void SetRange(int range) { GetFilterData()->m_bRange = range; }

    // The tooltip line: title, then the chosen value; nothing when not applied.
    void GetTooltip(QString &buffer) override;

    QObject *CreateControl() override;
    // Under the top node: the range box, the from combo and, in range mode,
    // the to combo.
    void OnCreate() override;
    void LoadData() override;
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    VFilterNode GetRangeNode() const { return m_hRange; }
    VFilterNode GetFromNode() const { return m_hFrom; }
    VFilterNode GetToNode() const { return m_hTo; }

protected:
    VFilterItemData *NewFilterData() override;

private:
    VFilterNode m_hRange = 0;
    VFilterNode m_hFrom = 0;
    VFilterNode m_hTo = 0;
};
