/*
 * Fixes the pattern picker to dates and runs it modally.
 */
#include "VDateSelect.h"

VDateSelect::VDateSelect(QWidget *parent)
    : VPatternSelect(VPatternSelectModel::Date, parent)
{
}

bool VDateSelect::Select(QWidget *parent, QString &text)
{
    VDateSelect dialog(parent);
    return Run(dialog, text);
}
