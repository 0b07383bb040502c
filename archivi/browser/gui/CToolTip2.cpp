/*
 * Shows a multi-line tip in a window that takes no focus. SetText stores the text, ShowAt sizes
 * and places the window from it, and paintEvent splits it again, so its offsets must agree with
 * LayoutSize.
 */
#include "CToolTip2.h"

#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

CToolTip2::CToolTip2(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("CToolTip2"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
}

void CToolTip2::SetText(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    m_text = text.left(end);
    // Only repaints: a tip already shown keeps its old size until Hide and another ShowAt.
    update();
}

QSize CToolTip2::LayoutSize(const QString &text, const QFontMetrics &metrics)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    // Text starts at x = 3, leaving 4 pixels on the right; two 15-pixel lines give a height of 32.
    return {width + 7, int(lines.size()) * metrics.height() + 2};
}

void CToolTip2::ShowAt(const QPoint &point)
{
    if (m_text.isEmpty() || m_bVisible)
        return;
    m_anchor = point;
    m_bVisible = true;
    resize(LayoutSize(m_text, fontMetrics()));
    move(m_owner ? m_owner->mapToGlobal(point + QPoint(1, 1)) : point + QPoint(1, 1));
    show();
    raise();
}

void CToolTip2::Hide()
{
    hide();
    m_bVisible = false;
}

void CToolTip2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the rectangle's size, so without the -1 the right and
    // bottom edges would be clipped.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ToolTipText));
    const QFontMetrics metrics = fontMetrics();
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(3, 1 + i * metrics.height(), width() - 3, metrics.height()), Qt::AlignLeft | Qt::AlignTop, lines.at(i));
}
