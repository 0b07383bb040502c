#pragma once
#include "dedezov_export.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Geometry of the Outlook-style bar (CGfxOutBarCtrl): folder headers stacked
// above and below the open folder, its items in the area between them from
// the scroll position on, and two arrows that scroll the items. Recomputed
// from the client rectangle and the measured icon and label sizes on every
// use, so the widget keeps no geometry of its own.
class DEDEZOV_EXPORT CGfxOutBarLayout {
public:
    enum Hit { HitNone = -1, HitHeader = 0, HitItem = 1, HitUp = 2, HitDown = 3 };
    static constexpr int smallGap = 10, largeGap = 8, smallLabelGap = 4, largeLabelGap = 3, leftInset = 5, topInset = 5;

    struct Item {
        QSize icon;
        QSize label; // 0x0 for an empty label
    };

    QRect client;
    int headerHeight = 20;
    int folderCount = 0;
    int openFolder = 0;
    bool smallIcons = false;
    int scroll = 0;
    QList<Item> items; // of the open folder

    QRect HeaderRect(int folder) const;
    QRect ItemArea() const;
    QSize ItemSize(int item) const;
    QRect ItemRect(int item) const;
    QRect IconRect(int item) const;
    QRect LabelRect(int item) const;
    QRect UpArrowRect() const;
    QRect DownArrowRect() const;
    bool CanScrollUp() const { return scroll > 0; }
    bool CanScrollDown() const;
    // The last item whose bottom lies inside the item area; -1 when none.
    int LastFullyVisible() const;
    // What lies at the point; index gets the header or item.
    Hit HitTest(const QPoint &point, int *index = nullptr) const;
    // The scroll position that shows item fully, moving as little as it can.
    int ScrollToShow(int item) const;
};
