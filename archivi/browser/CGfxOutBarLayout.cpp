/*
 * Computes where the parts of the bar lie and which part a point hits. The widget fills in the
 * public fields, and the methods derive the rest: ItemArea comes from the header stacks, ItemRect
 * from the area and the scroll position, and the icon and label rectangles from ItemRect. HitTest
 * and ScrollToShow use those same rectangles, so a change to one of them moves hits and scrolling
 * along with it. Nothing is cached, and an index out of range gives an empty rectangle.
 */
#include "CGfxOutBarLayout.h"

#include <algorithm>

QRect CGfxOutBarLayout::HeaderRect(int folder) const
{
    if (folder < 0 || folder >= folderCount)
        return {};
    const int h = headerHeight;
    // Headers up to the open one stack from the top, the others from the bottom. With client rows
    // 0 to 399, height 20, 5 folders and folder 1 open, headers 0 and 1 start at -1 and 19, and
    // headers 2, 3 and 4 at 340, 360 and 380.
    QRect r;
    if (folder <= openFolder)
        r = QRect(QPoint(client.left(), client.top() + folder * h - 1), QSize(client.width(), h));
    else
        r = QRect(QPoint(client.left(), client.bottom() + 1 - (folderCount - folder - 1) * h - h), QSize(client.width(), h));
    // The open folder's header and the next one leave room for an arrow.
    if (folder == openFolder || folder == openFolder + 1)
        r.setRight(r.right() - h);
    return r;
}

QRect CGfxOutBarLayout::ItemArea() const
{
    if (folderCount == 0)
        return client;
    // In the HeaderRect example this gives rows 39 to 339, exactly between header 1 and header 2.
    // QRect built from two points includes both, hence the bottom - 1.
    const int top = client.top() + (openFolder + 1) * headerHeight - 1;
    const int bottom = client.bottom() + 1 - (folderCount - openFolder - 1) * headerHeight;
    return QRect(QPoint(client.left(), top), QPoint(client.right(), bottom - 1));
}

QSize CGfxOutBarLayout::ItemSize(int item) const
{
    if (item < 0 || item >= items.size())
        return {};
    const Item &it = items.at(item);
    if (smallIcons)
        return QSize(it.label.width() + smallLabelGap + it.icon.width(), std::max(it.label.height(), it.icon.height()));
    return QSize(std::max(it.icon.width(), it.label.width()), it.label.height() + largeLabelGap + it.icon.height());
}

QRect CGfxOutBarLayout::ItemRect(int item) const
{
    if (item < 0 || item >= items.size())
        return {};
    const int gap = smallIcons ? smallGap : largeGap;
    int y = 0;
    for (int i = 0; i < item; ++i)
        y += ItemSize(i).height() + gap;
    // The height of the items scrolled past is subtracted, so the item at the scroll position
    // starts topInset below the area's top. With items 48 high, a gap of 8 and scroll 1, item 2
    // has y 112 and hidden 56 and starts 56 below item 1. Items before the scroll position get
    // rectangles above the area.
    int hidden = 0;
    for (int i = 0; i < scroll && i < items.size(); ++i)
        hidden += ItemSize(i).height() + gap;
    const QRect area = ItemArea();
    const int top = area.top() + topInset + y - hidden;
    const QSize size = ItemSize(item);
    // The extra 2 covers the inset at which IconRect places the small icon.
    if (smallIcons)
        return QRect(area.left() + leftInset, top, size.width() + 2, size.height());
    return QRect(area.left(), top, area.width(), size.height());
}

QRect CGfxOutBarLayout::IconRect(int item) const
{
    const QRect r = ItemRect(item);
    if (r.isNull())
        return {};
    const QSize icon = items.at(item).icon;
    if (smallIcons)
        return QRect(QPoint(r.left() + 2, r.top() + (r.height() - icon.height()) / 2), icon);
    return QRect(QPoint(r.left() + (r.width() - icon.width()) / 2, r.top()), icon);
}

QRect CGfxOutBarLayout::LabelRect(int item) const
{
    const QRect icon = IconRect(item);
    if (icon.isNull())
        return {};
    const QSize label = items.at(item).label;
    // Small icons have the label to their right, centred on the row; large ones have it centred
    // underneath.
    if (smallIcons)
        return QRect(QPoint(icon.right() + 1 + smallLabelGap, ItemRect(item).top() + (ItemRect(item).height() - label.height()) / 2),
                     label);
    const QRect r = ItemRect(item);
    return QRect(QPoint(r.left() + (r.width() - label.width()) / 2, icon.bottom() + 1 + largeLabelGap), label);
}

QRect CGfxOutBarLayout::UpArrowRect() const
{
    if (folderCount == 0)
        return {};
    const QRect header = HeaderRect(openFolder);
    // Fills the square that HeaderRect cut from the right end of the open folder's header.
    return QRect(QPoint(client.right() + 1 - headerHeight, header.top()), QSize(headerHeight, headerHeight));
}

QRect CGfxOutBarLayout::DownArrowRect() const
{
    if (folderCount == 0)
        return {};
    if (openFolder + 1 < folderCount) {
        const QRect header = HeaderRect(openFolder + 1);
        return QRect(QPoint(client.right() + 1 - headerHeight, header.top()), QSize(headerHeight, headerHeight));
    }
    // With the last folder open there is no header below, so the arrow takes the bottom right
    // corner of the client area, over the items.
    return QRect(QPoint(client.right() + 1 - headerHeight, client.bottom() + 1 - headerHeight), QSize(headerHeight, headerHeight));
}

bool CGfxOutBarLayout::CanScrollDown() const
{
    // When not even the first shown item fits, LastFullyVisible is -1 and scrolling down stays
    // possible.
    return !items.isEmpty() && LastFullyVisible() < items.size() - 1;
}

int CGfxOutBarLayout::LastFullyVisible() const
{
    const QRect area = ItemArea();
    int last = -1;
    for (int i = scroll; i < items.size(); ++i) {
        if (ItemRect(i).bottom() > area.bottom())
            break;
        last = i;
    }
    return last;
}

CGfxOutBarLayout::Hit CGfxOutBarLayout::HitTest(const QPoint &point, int *index) const
{
    if (index)
        *index = -1;
    if (folderCount == 0)
        return HitNone;
    // Arrows come before the items because the down arrow can lie over them. An arrow counts only
    // while it can scroll; otherwise the point goes on to the tests below.
    if (CanScrollUp() && UpArrowRect().contains(point))
        return HitUp;
    if (CanScrollDown() && DownArrowRect().contains(point))
        return HitDown;
    for (int f = 0; f < folderCount; ++f)
        if (HeaderRect(f).contains(point)) {
            if (index)
                *index = f;
            return HitHeader;
        }
    const QRect area = ItemArea();
    if (!area.contains(point))
        return HitNone;
    for (int i = scroll; i < items.size(); ++i) {
        const QRect item = ItemRect(i);
        // Items run downwards, so the ones after this lie below the area too.
        if (item.top() > area.bottom())
            break;
        bool hit = false;
        if (smallIcons) {
            hit = item.contains(point);
        } else {
            // The label is stretched up over the gap, so a click between icon and label still
            // hits. The empty space beside them does not, although ItemRect spans the full width.
            QRect label = LabelRect(i);
            label.setTop(label.top() - largeLabelGap);
            hit = IconRect(i).contains(point) || label.contains(point);
        }
        if (hit) {
            if (index)
                *index = i;
            return HitItem;
        }
    }
    return HitNone;
}

int CGfxOutBarLayout::ScrollToShow(int item) const
{
    if (item < 0 || item >= items.size())
        return scroll;
    if (item < scroll)
        return item;
    const int last = LastFullyVisible();
    if (item > last) {
        // Grow the scroll position until the item's bottom fits.
        CGfxOutBarLayout probe = *this;
        // Stops at the item itself at the latest, so an item taller than the area ends up at its
        // top instead of looping on.
        while (probe.scroll < item && probe.ItemRect(item).bottom() > probe.ItemArea().bottom())
            ++probe.scroll;
        return probe.scroll;
    }
    return scroll;
}
