#include "VDateEdit.h"

VDateEdit::VDateEdit(QWidget *parent)
    : VPatternEdit(parent)
{
}

void VDateEdit::SetPattern(const QString &pattern)
{
    m_model.SetPattern(pattern);
    Refresh();
}

void VDateEdit::SetFormat(const VfcEditControlFormat *source, int type)
{
    m_model.SetFormat(source, type);
    Refresh();
}

void VDateEdit::SetValue(const QDateTime &value)
{
    m_model.SetValue(value);
    Refresh();
}
