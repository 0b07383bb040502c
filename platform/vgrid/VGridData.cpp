/*
 * Splits one formatting call into the cell's text and its colour.
 */
#include "VGridData.h"
#include "VGridNumberText_p.h"

void VGridData::SetNumber(double number, const QString &pattern)
{
    text = VGridNumberText_p::Format(number, pattern, &colour);
}
