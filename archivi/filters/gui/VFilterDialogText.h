#pragma once
#include "dedezov_gui_export.h"
#include "VFilterDialogCombo.h"

class VFilterText;

// The value dialog of a VFilterText in a command bar.
class DEDEZOV_GUI_EXPORT VFilterDialogText : public VFilterDialogCombo {
    Q_OBJECT
public:
    explicit VFilterDialogText(VFilterText *item, QWidget *parent = nullptr);

protected:
    bool ExchangeValue(bool save, VFilterComboState &state, bool &applied) override;

private:
    VFilterText *m_kind;
};
