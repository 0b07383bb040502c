#include "VNumberEdit.h"

VNumberEdit::VNumberEdit(QWidget *parent)
    : VPatternEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void VNumberEdit::SetPattern(const QString &pattern)
{
    m_model.SetPattern(pattern);
    Refresh();
}

void VNumberEdit::SetFormat(const VfcEditControlFormat *source, int type)
{
    m_model.SetFormat(source, type);
    Refresh();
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
