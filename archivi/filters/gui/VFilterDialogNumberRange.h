/*
 * Declares the range dialog's hooks over a VFilterNumberRange, which hide from the base class that
 * the bounds are doubles.
 */
#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialogRange.h"

class VFilterNumberRange;

// The value dialog of a VFilterNumberRange in a command bar.
class DEDEZOV_GUI_EXPORT VFilterDialogNumberRange : public VFilterDialogRange {
    Q_OBJECT
public:
    explicit VFilterDialogNumberRange(VFilterNumberRange *item, QWidget *parent = nullptr);

protected:
    int &Range() override;
    // Returned by reference, since the base class both reads and sets the flag.
    int &Applied() override;
    bool ExchangeBound(bool save, bool lower, VFilterComboState &state, int &applied) override;
    void CopyFromToTo() override;

private:
    VFilterNumberRange *m_kind;
};
