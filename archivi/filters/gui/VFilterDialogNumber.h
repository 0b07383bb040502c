#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialogCombo.h"

class VFilterNumber;

// The value dialog of a VFilterNumber in a command bar.
class DEDEZOV_GUI_EXPORT VFilterDialogNumber : public VFilterDialogCombo {
    Q_OBJECT
public:
    explicit VFilterDialogNumber(VFilterNumber *item, QWidget *parent = nullptr);

protected:
    bool ExchangeValue(bool save, VFilterComboState &state, bool &applied) override;

private:
    VFilterNumber *m_kind;
};
