#pragma once
#include "vfc_gui_export.h"
#include <QPoint>

class QMenu;

// The effect a drop takes out of the effects the drag offers: the one
// effect when only one is offered; otherwise a menu at the point (the mouse
// position by default) asks copy, move or link here, or cancel (0).
VFC_GUI_EXPORT int VAskDropEffect(int effects, QPoint point = QPoint(-1, -1));
// The menu that asks (its actions carry the effects), owned by the caller.
VFC_GUI_EXPORT QMenu *VCreateDropEffectMenu(int effects);
