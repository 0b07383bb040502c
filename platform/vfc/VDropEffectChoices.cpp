/*
 * Splits a mask of drop effects into single bits in a fixed order, ignoring bits outside the three
 * it knows.
 */
#include "VDropEffectChoices.h"
#include "VClipboard.h"

QList<int> VDropEffectChoices(int effects)
{
    QList<int> choices;
    for (int effect : {VClipboard::DROPEFFECT_COPY, VClipboard::DROPEFFECT_MOVE, VClipboard::DROPEFFECT_LINK}) {
        if (effects & effect)
            choices << effect;
    }
    return choices;
}
