/*
 * Turns a vertical position into a scroll direction; the top edge wins where the margins overlap.
 */
#include "VTreeScrollStep.h"

int VTreeScrollStep(int y, int height, int margin)
{
    if (y < 0 || y >= height)
        return 0;
    if (y < margin)
        return -1;
    // With height 100 and margin 10, this takes 90 to 99.
    if (y >= height - margin)
        return 1;
    return 0;
}
