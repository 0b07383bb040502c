#pragma once
#include "lumolink_export.h"
#include "VFilterTree.h"

// One section of the element filters: check boxes of the values that occur
// in the model. It counts as applied while any leaf below it is checked.
// A section without values is disabled: its title greyed and every check
// refused.
class LUMOLINK_EXPORT VFilterRevitElementsTree : public VFilterTree {
public:
    // The grey of a disabled section (a COLORREF: red, green, blue bytes).
    static constexpr qint32 kDisabledColor = 200 | (200 << 8) | (200 << 16);

    int IsApplied() override;
    void SetTreeItemColor() override;
    int OnCheckSelect(VFilterNode node, qint32 id) override;

    void Disable();
    bool IsEnabled() const { return m_bEnabled; }
    // A node with children: whether any leaf below it is checked; a leaf:
    // whether it is checked.
    bool AnyLeafChecked(VFilterNode node) const;

private:
    bool m_bEnabled = true;
};
