/*
 * Rebuilds the readable text of a page from its placed items, sorting pointers so that the items
 * keep their drawing order.
 */
#include "VPPage.h"

#include <algorithm>

QString VPPage::Text() const
{
    QList<const VPItem *> texts;
    for (const VPItem &i : items)
        if (i.kind == VPItem::Text)
            texts.append(&i);
    // Baselines up to 1 twip apart count as the same line, which absorbs rounding; texts at the
    // same x keep the order in which they were added.
    std::stable_sort(texts.begin(), texts.end(), [](const VPItem *a, const VPItem *b) {
        if (qAbs(a->y - b->y) > 1)
            return a->y < b->y;
        return a->x < b->x;
    });
    QString out;
    const VPItem *last = nullptr;
    for (const VPItem *i : texts) {
        if (last) {
            if (qAbs(i->y - last->y) > 1)
                out += u'\n';
            else if (i->x - (last->x + last->width) > 1 && !out.endsWith(u' '))
                out += u' '; // pieces apart (columns, tabs) read as words apart
        }
        out += i->text;
        last = i;
    }
    return out;
}
