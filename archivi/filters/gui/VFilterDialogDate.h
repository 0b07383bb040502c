#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialogCombo.h"

class VFilterDate;

// The value dialog of a VFilterDate in a command bar.
class DEDEZOV_GUI_EXPORT VFilterDialogDate : public VFilterDialogCombo {
    Q_OBJECT
public:
    explicit VFilterDialogDate(VFilterDate *item, QWidget *parent = nullptr);

protected:
    bool ExchangeValue(bool save, VFilterComboState &state, bool &applied) override;

private:
    VFilterDate *m_kind;
};
