/*
 * Moves a copy of one band's content into another, leaving the receiver's height alone.
 */
#include "VPBand.h"

void VPBand::Merge(const VPBand &other, double dx, double dy)
{
    const int base = int(fieldLines.size());
    fieldLines.append(other.fieldLines);
    for (VPItem item : other.items) {
        item.x += dx;
        item.y += dy;
        if (item.line >= 0)
            item.line += base;
        items.append(item);
    }
}
