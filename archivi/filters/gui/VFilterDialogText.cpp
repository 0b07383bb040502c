/*
 * Moves a text filter's value, its applied flag and, where the dialog has a case box, the case
 * flag between data and widgets.
 */
#include "VFilterDialogText.h"
#include "VFilterDataExchange.h"
#include "VFilterText.h"
#include <QCheckBox>

VFilterDialogText::VFilterDialogText(VFilterText *item, QWidget *parent)
    : VFilterDialogCombo(item, item && item->GetUseCase(), parent)
    , m_kind(item)
{
}

bool VFilterDialogText::ExchangeValue(bool save, VFilterComboState &state, bool &applied)
{
    VFilterTextData *data = m_kind->GetFilterData();
    VFilterDataExchange dx{save};
    QString text = data->GetText();
    int on = data->IsApplied();
    DDX_VFilterText(dx, state, text, on);
    // On loading, the exchanged text and flag are dropped and only the widgets change.
    if (save) {
        data->SetText(text);
        data->SetApplied(on);
        if (m_case)
            data->SetCase(m_case->isChecked() ? 1 : 0);
    } else if (m_case) {
        m_case->setChecked(data->GetCase() != 0);
    }
    applied = data->IsApplied() != 0;
    return true;
}
