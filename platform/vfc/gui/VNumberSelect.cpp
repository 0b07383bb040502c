/*
 * Fixes the pattern picker to numbers and runs it modally.
 */
#include "VNumberSelect.h"

VNumberSelect::VNumberSelect(QWidget *parent)
    : VPatternSelect(VPatternSelectModel::Number, parent)
{
}

bool VNumberSelect::Select(QWidget *parent, QString &text)
{
    VNumberSelect dialog(parent);
    return Run(dialog, text);
}
