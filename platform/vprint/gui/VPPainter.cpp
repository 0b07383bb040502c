/*
 * Paints a page's items in list order, so a later item covers an earlier one. Positions, font
 * sizes and pen widths are all in twips, and one scale turns them into device units: 1200 / 1440 =
 * 0.83 at 1200 dpi. An item that is neither a fill nor a line is drawn as text.
 */
#include "VPPainter.h"

#include "VPMeasureQt.h"
#include "VPPage.h"

#include <QPainter>
#include <QPen>

namespace {
QColor colorOf(VEditorColor c, QColor automatic)
{
    if (c == VEditorColorAuto)
        return automatic;
    return QColor(VEditorRed(c), VEditorGreen(c), VEditorBlue(c));
}
} // namespace

void VPPainter::Draw(QPainter &painter, const VPPage &page, double scale)
{
    // The outputs keep one painter for the whole run; without save and restore the scale would
    // multiply from page to page.
    painter.save();
    painter.scale(scale, scale);
    for (const VPItem &i : page.items) {
        switch (i.kind) {
        case VPItem::Fill:
            painter.fillRect(QRectF(i.x, i.y, i.width, i.height), colorOf(i.color, Qt::white));
            break;
        case VPItem::Line:
            painter.setPen(QPen(colorOf(i.color, Qt::black), 15));
            painter.drawLine(QPointF(i.x, i.y), QPointF(i.x + i.width, i.y + i.height));
            break;
        default:
            painter.setFont(VPMeasureQt::ToQFont(i.font));
            painter.setPen(colorOf(i.color, Qt::black));
            // The y of a text is its baseline, not its top.
            painter.drawText(QPointF(i.x, i.y), i.text);
            break;
        }
    }
    painter.restore();
}
