#pragma once
#include "vprint_export.h"
#include "VPItem.h"
#include "VPPage.h"
#include <QList>

// A strip of laid-out content that is never cut by a page end: one line of
// a paragraph, or one table row. Items are placed relative to the band's
// top and to the left edge of the column that holds it.
struct VPRINT_EXPORT VPBand {
    double height = 0;
    QList<VPItem> items;
    QList<VPFieldLine> fieldLines; // items' line refers to these

    // Appends another band's items shifted by dx, dy, keeping field lines.
    void Merge(const VPBand &other, double dx, double dy);
};
