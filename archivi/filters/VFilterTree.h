#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterTreeData.h"
#include "VTextSearch.h"

// A filter whose top node carries a tree of choices (check boxes, or radio
// buttons for exactly one choice); a row passes when its id is chosen.
class DEDEZOV_EXPORT VFilterTree : public VFilterItem {
public:
    VFilterTree();
    ~VFilterTree() override;

    VFilterTreeData *GetFilterData() { return static_cast<VFilterTreeData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterTreeData *data) { SetFilterDataInternal(data); }

    int Select(int &match, qint32 id) { return GetFilterData()->Select(match, id); }
    bool Get(qint32 id) { return GetFilterData()->Get(id); }

    // Set-up before the pane shows the item.
    void SetRadioButton(bool radio) { m_bRadioButton = radio; }
    bool IsRadioButton() const { return m_bRadioButton; }
    void SetEditText(bool searchField) { m_bEditText = searchField; }
    bool IsEditText() const { return m_bEditText; }
    void SetClipFormat(quint16 format) { m_nClipFormat = format; }
    quint16 GetClipFormat() const { return m_nClipFormat; }

    // Whether a choice may enter the set; kinds refuse ids that must not.
    virtual int OnCheckSelect(VFilterNode node, qint32 id);
    // The first choice, depth-first in pre-order, whose label holds every
    // word of the text; 0 when none.
    virtual VFilterNode FindEditText(const QString &text);

protected:
    VFilterItemData *NewFilterData() override;

private:
    bool m_bEditText = false;
    quint16 m_nClipFormat = 0;
    bool m_bRadioButton = false;
};
