#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialog.h"

class QCheckBox;

// The value dialogs of one value in a combo (combo 12015) beside the apply
// and reset buttons; the text kind may add its case box (12032).
class DEDEZOV_GUI_EXPORT VFilterDialogCombo : public VFilterDialog {
    Q_OBJECT
public:
    VFilterDialogCombo(VFilterItem *item, bool caseBox, QWidget *parent = nullptr);
    QComboBox *GetCombo() const { return m_combo; }
    QCheckBox *GetCaseBox() const { return m_case; }
    bool Exchange(bool save) override;

protected:
    // The kind's exchange of the combo's state with its criteria; false when
    // a value cannot be read; applied tells whether the criteria are.
    virtual bool ExchangeValue(bool save, VFilterComboState &state, bool &applied) = 0;

    QComboBox *m_combo;
    QCheckBox *m_case = nullptr;
};
