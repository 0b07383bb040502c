/*
 * Stores the date in the model, then redraws the text from it.
 */
#include "VDateEdit.h"

VDateEdit::VDateEdit(QWidget *parent)
    : VPatternEdit(parent)
{
}

void VDateEdit::SetValue(const QDateTime &value)
{
    m_model.SetValue(value);
    Refresh();
}
