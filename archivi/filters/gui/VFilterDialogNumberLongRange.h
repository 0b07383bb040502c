/*
 * Declares the range dialog's hooks over a VFilterNumberLongRange, so that the base class needs no
 * knowledge of the bounds' type.
 */
#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialogRange.h"

class VFilterNumberLongRange;

// The value dialog of a VFilterNumberLongRange in a command bar.
class DEDEZOV_GUI_EXPORT VFilterDialogNumberLongRange : public VFilterDialogRange {
    Q_OBJECT
public:
    explicit VFilterDialogNumberLongRange(VFilterNumberLongRange *item, QWidget *parent = nullptr);

protected:
    // A reference into the item's data: the base class writes through it.
    int &Range() override;
    int &Applied() override;
    bool ExchangeBound(bool save, bool lower, VFilterComboState &state, int &applied) override;
    void CopyFromToTo() override;

private:
    VFilterNumberLongRange *m_kind;
};
