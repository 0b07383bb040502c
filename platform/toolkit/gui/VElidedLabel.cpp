/*
 * Paints one line of text, cut in the middle to the width at hand. The whole text is kept, and
 * ShownText cuts it afresh at each paint, so a resize leaves nothing stored to refresh.
 */
#include "VElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace {
// Room for a short path; a longer one is elided rather than widening the window.
constexpr int kHintChars = 40;
} // namespace

VElidedLabel::VElidedLabel(const QString &text, QWidget *parent)
    : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setText(text);
}

VElidedLabel::~VElidedLabel() = default;

void VElidedLabel::setText(const QString &text)
{
    m_text = text;
    setToolTip(text);
    // A screen reader reads the whole text, as the tip shows it.
    setAccessibleName(text);
    update();
}

QString VElidedLabel::ShownText() const
{
    // The 4 pixels are the 2 that paintEvent leaves free on each side; change both together, or
    // the text is cut too early or clipped.
    return fontMetrics().elidedText(m_text, Qt::ElideMiddle, contentsRect().width() - 4);
}

QSize VElidedLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // With characters averaging 7 pixels, a text 500 wide asks for 280 and one 90 wide for 90,
    // before the extras below.
    const int width = qMin(fm.horizontalAdvance(m_text), fm.averageCharWidth() * kHintChars);
    const QMargins m = contentsMargins();
    return QSize(width + 4 + m.left() + m.right(), fm.height() + m.top() + m.bottom());
}

QSize VElidedLabel::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    return QSize(fm.averageCharWidth() * 6 + m.left() + m.right(), fm.height() + m.top() + m.bottom());
}

void VElidedLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(2, 0, -2, 0);
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), ShownText(), foregroundRole());
}
