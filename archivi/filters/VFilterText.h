#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterTextData.h"

// The free-text filter: the user types a search text and may ask for
// matching case; rows pass when every term occurs in their text.
class DEDEZOV_EXPORT VFilterText : public VFilterItem {
public:
    VFilterText();
    ~VFilterText() override;

    VFilterTextData *GetFilterData() { return static_cast<VFilterTextData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterTextData *data) { SetFilterDataInternal(data); }

    int Select(int &match, const QString &text, int noTerms) { return GetFilterData()->Select(match, text, noTerms); }
    int Select(int &match, const QString &text) { return GetFilterData()->Select(match, text); }
    int Select(int &match, const QByteArray &rtf) { return GetFilterData()->Select(match, rtf); }

    // Set-up before the pane shows the item: an edit node and a case box of
    // its own instead of editing the top node.
    void SetUseCase(int useCase) { m_bUseCase = useCase; }
    int GetUseCase() const { return m_bUseCase; }

    // A committed search text: the filter applies it.
    void CommitText(const QString &text);

    QObject *CreateControl() override;
    // The tooltip line: title, then the chosen value; nothing when not applied.
    void GetTooltip(QString &buffer) override;
    // The edit node (the top node itself, or a node of its own with the case
    // box beside it).
    void OnCreate() override;
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    void LoadData() override;

    VFilterNode GetEditNode() const { return m_hEdit; }
    VFilterNode GetCaseNode() const { return m_hCase; }

protected:
    VFilterItemData *NewFilterData() override;

private:
    int m_bUseCase = 0;
    VFilterNode m_hEdit = 0;
    VFilterNode m_hCase = 0;
};
