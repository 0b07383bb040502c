/*
 * Changes the model first, then redraws, since the text shown is read from it.
 */
#include "VNumberEdit.h"

VNumberEdit::VNumberEdit(QWidget *parent)
    : VPatternEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void VNumberEdit::SetValue(double value)
{
    m_model.SetValue(value);
    Refresh();
}

void VNumberEdit::SetEmpty()
{
    m_model.SetEmpty();
    Refresh();
}
