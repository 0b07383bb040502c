#pragma once
#include "vfc_export.h"
#include <QList>

// The effects a drop may take out of the effects a drag offers, in the
// order a user is asked for them: copy, move, link.
VFC_EXPORT QList<int> VDropEffectChoices(int effects);
