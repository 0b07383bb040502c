#include "VPPage.h"

#include <algorithm>

QString VPPage::Text() const
{
    QList<const VPItem *> texts;
    for (const VPItem &i : items)
        if (i.kind == VPItem::Text)
            texts.append(&i);
    std::stable_sort(texts.begin(), texts.end(), [](const VPItem *a, const VPItem *b) {
        if (qAbs(a->y - b->y) > 1)
            return a->y < b->y;
        return a->x < b->x;
    });
    QString out;
    double lastY = 0;
    bool first = true;
    for (const VPItem *i : texts) {
        if (!first)
            out += qAbs(i->y - lastY) > 1 ? QStringLiteral("\n") : QStringLiteral(" ");
        out += i->text;
        lastY = i->y;
        first = false;
    }
    return out;
}
