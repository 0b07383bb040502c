/*
 * Draws a checkable tab with an icon and a text, using one horizontal layout that is turned for
 * the vertical edges. sizeHint and paintEvent reckon with the same padding, so a text measured by
 * the one fits in the other.
 */
#include "VAutoHideTab.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int kPad = 6;
constexpr int kIcon = 16;
}

VAutoHideTab::VAutoHideTab(long id, bool vertical, QWidget *parent)
    : QAbstractButton(parent)
    , m_id(id)
    , m_vertical(vertical)
{
    setObjectName(QStringLiteral("autohide-tab%1").arg(id));
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
}

QSize VAutoHideTab::sizeHint() const
{
    // The three pads lie before the icon, between icon and text, and after the text: a text 50
    // wide gives 18 + 16 + 50 = 84.
    const int length = kPad * 3 + kIcon + fontMetrics().horizontalAdvance(text());
    const int breadth = qMax(kIcon, fontMetrics().height()) + kPad;
    return m_vertical ? QSize(breadth, length) : QSize(length, breadth);
}

void VAutoHideTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const QPalette pal = palette();
    p.fillRect(r, isChecked() || underMouse() ? pal.color(QPalette::Highlight).lighter(170) : pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_vertical) {
        // After the shift and the quarter turn x runs down the tab and y runs leftwards from its
        // right edge, so the point (6, 0) lands at (width, 6).
        p.translate(r.width(), 0);
        p.rotate(90);
    }
    const int length = m_vertical ? r.height() : r.width();
    const int breadth = m_vertical ? r.width() : r.height();
    icon().paint(&p, QRect(kPad, (breadth - kIcon) / 2, kIcon, kIcon));
    p.setPen(pal.color(QPalette::ButtonText));
    p.drawText(QRect(kPad * 2 + kIcon, 0, length - kPad * 3 - kIcon, breadth), Qt::AlignVCenter | Qt::AlignLeft, text());
}
