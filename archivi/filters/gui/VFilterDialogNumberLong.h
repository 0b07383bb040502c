#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialogCombo.h"

class VFilterNumberLong;

// The value dialog of a VFilterNumberLong in a command bar.
class DEDEZOV_GUI_EXPORT VFilterDialogNumberLong : public VFilterDialogCombo {
    Q_OBJECT
public:
    explicit VFilterDialogNumberLong(VFilterNumberLong *item, QWidget *parent = nullptr);

protected:
    bool ExchangeValue(bool save, VFilterComboState &state, bool &applied) override;

private:
    VFilterNumberLong *m_kind;
};
