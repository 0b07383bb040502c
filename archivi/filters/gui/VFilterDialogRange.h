#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialog.h"

class QCheckBox;
class QLabel;

// The value dialogs of a number range: the range box (10011), the from
// combo (10023) and, in range mode, the to combo (12016) with their labels
// (8019, 8020), the apply and reset buttons.
class DEDEZOV_GUI_EXPORT VFilterDialogRange : public VFilterDialog {
    Q_OBJECT
public:
    explicit VFilterDialogRange(VFilterItem *item, QWidget *parent = nullptr);
    bool Exchange(bool save) override;
    void OnRange();

protected:
    // The kind's range flag, and the exchange of one bound (the absent flag
    // plays the no-value one).
    virtual int &Range() = 0;
    virtual bool ExchangeBound(bool save, bool lower, VFilterComboState &state, int &applied) = 0;
    // Out of range mode the to bound follows the from bound.
    virtual void CopyFromToTo() = 0;
    virtual int &Applied() = 0;

    QCheckBox *m_range;
    QLabel *m_fromLabel;
    QLabel *m_toLabel;
    QComboBox *m_from;
    QComboBox *m_to;
};
