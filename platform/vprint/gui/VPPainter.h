#pragma once
#include "vprint_gui_export.h"

class QPainter;
class VPPage;

// Draws a laid-out page. The painter's coordinates are twips from the page's
// top left corner; scale converts them to the device.
class VPRINT_GUI_EXPORT VPPainter {
public:
    static void Draw(QPainter &painter, const VPPage &page, double scale);
};
