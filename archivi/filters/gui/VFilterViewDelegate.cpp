/*
 * Measures and paints the pane's nodes, asking the view for layout, label text and icon and the
 * model for state, fonts and colours. Measuring, shortening and painting share LabelFont and the
 * same label padding, so the width sizeHint asks for is the width paint fills. Painting also
 * writes back: it hands the model the label width of each node it draws.
 */
#include "VFilterViewDelegate.h"
#include "VFilterView.h"
#include <QApplication>
#include <QPainter>

namespace {
// The text colour of the node under the mouse, and the background of the
// extra texts.
const QColor s_hotText(49, 106, 197);
const QColor s_extraBack(215, 228, 242);
// The label's box: the text with room on both sides.
constexpr int kLabelPadding = 2 * VFilterView::LabelIndent;
} // namespace

// The view is also the QObject parent, so it deletes the delegate and m_view needs no release
// here.
VFilterViewDelegate::VFilterViewDelegate(VFilterView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

// The lowest byte is red, the reverse of the usual RRGGBB notation: 0x00C56A31 gives red 0x31 =
// 49, green 0x6A = 106, blue 0xC5 = 197.
QColor VFilterViewDelegate::FromColorRef(qint32 color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QSize VFilterViewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const VFilterNode node = VFilterItemHost::NodeOf(index);
    // As wide as what is drawn (the button, the image and the label's box),
    // so that a pane that shows the label whole has no sideways scroll bar.
    const int label = QFontMetrics(LabelFont(node)).horizontalAdvance(m_view->NodeLabel(node));
    int cells = 0;
    if (m_view->GetModel()->GetItemButtonType(node) != VFilterItemHost::ButtonNone)
        cells += VFilterView::CellWidth;
    if (!m_view->NodeIcon(node).isNull())
        cells += VFilterView::CellWidth;
    // With a button, an image and a label 100 pixels wide this is 16 + 16 + 100 + 6 = 138. The
    // extra text and the command glyph are not counted.
    const int width = cells + label + kLabelPadding;
    // Rows are at least 20 pixels high: a font height of 13 gives 20, one of 18 gives 24.
    return QSize(width, qMax(20, option.fontMetrics.height() + 6));
}

QFont VFilterViewDelegate::LabelFont(VFilterNode node) const
{
    VFilterViewModel *model = m_view->GetModel();
    QFont font = m_view->font();
    VFilterNodeFont own;
    // Size and weight replace the pane's only when above zero; family and slant are taken whenever
    // the node has a font. Weights below 700 all become normal, so 600 is not drawn bold.
    if (model->GetItemFont(node, &own)) {
        font.setFamily(own.face);
        if (own.pointSize > 0)
            font.setPointSize(own.pointSize);
        if (own.weight > 0)
            font.setWeight(own.weight >= 700 ? QFont::Bold : QFont::Normal);
        font.setItalic(own.italic);
    }
    // Applied last, so a marked node is bold even when its own font has weight 400.
    if (model->GetItemBold(node))
        font.setBold(true);
    return font;
}

QString VFilterViewDelegate::ShownLabel(VFilterNode node) const
{
    const QString label = m_view->NodeLabel(node);
    const VFilterView::Layout layout = m_view->LayoutOf(node);
    // Without a valid row there is no room to measure against, so the label stays whole.
    if (!layout.row.isValid())
        return label;
    // From the label's start to the pane's visible right edge, less the
    // command glyph's cell, so the label does not change as the mouse passes.
    int right = qMin(layout.row.right() + 1, m_view->viewport()->width());
    const VFilterNodeData *d = m_view->GetModel()->GetNodeData(node);
    if (d && d->command)
        right -= VFilterView::GlyphWidth;
    // In a viewport 200 wide, a command node whose label starts at 40 has 200 - 14 - 40 - 6 = 140
    // pixels. The result can be negative in a narrow pane, hence the clamp to 0 below.
    const int room = right - layout.labelLeft - kLabelPadding;
    // Measured as sizeHint measures, so a pane as wide as that shows it whole.
    const QFontMetrics metrics(LabelFont(node));
    if (metrics.horizontalAdvance(label) <= room)
        return label;
    return metrics.elidedText(label, Qt::ElideMiddle, qMax(0, room));
}

void VFilterViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const VFilterNode node = VFilterItemHost::NodeOf(index);
    VFilterViewModel *model = m_view->GetModel();
    const VFilterNodeData *d = model->GetNodeData(node);
    const QPalette &palette = m_view->palette();
    const bool enabled = m_view->isEnabled();
    const bool selected = node == model->GetSelectedItem();
    const bool focused = m_view->HasFocus();
    // A selected node never counts as hot, so its selection colours win over the hover colours.
    const bool hot = node == model->GetHotNode() && !selected;
    const bool drop = node == m_view->GetDropHighlight();

    const QColor treeBack = enabled ? palette.color(QPalette::Base) : palette.color(QPalette::Button);
    const QColor hotBack = palette.color(QPalette::Button);
    QRect row = option.rect;
    // The row is stretched to the viewport's edge, so the background and the glyph reach it even
    // when the item's rectangle ends earlier.
    row.setRight(qMax(row.right(), m_view->viewport()->width() - 1));
    painter->save();
    painter->fillRect(row, hot ? hotBack : treeBack);

    const VFilterView::Layout layout = m_view->LayoutOf(node);
    int x = row.left();
    if (!layout.button.isEmpty()) {
        QStyleOptionButton box;
        box.rect = QRect(0, 0, 13, 13);
        box.rect.moveCenter(layout.button.center());
        box.state = (d->check ? QStyle::State_On : QStyle::State_Off);
        if (d->enable && enabled)
            box.state |= QStyle::State_Enabled;
        const auto kind = d->buttonType == VFilterItemHost::ButtonRadio ? QStyle::PE_IndicatorRadioButton
                                                                          : QStyle::PE_IndicatorCheckBox;
        m_view->style()->drawPrimitive(kind, &box, painter, m_view);
        // QRect::right() is the last pixel inside, so the next cell starts one further: a button
        // cell at 20 with width 16 ends at 35 and x becomes 36.
        x = layout.button.right() + 1;
    }
    if (!layout.image.isEmpty()) {
        QRect cell(0, 0, 16, 16);
        cell.moveCenter(layout.image.center());
        m_view->NodeIcon(node).paint(painter, cell);
        x = layout.image.right() + 1;
    }

    const QFont font = LabelFont(node);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const QString label = ShownLabel(node);
    const int textWidth = metrics.horizontalAdvance(label);
    // The larger of the rest of the row and the text plus 2: with x = 36, a right edge of 299 and
    // a text of 100 it is 263. The model's value is therefore as recent as the last paint.
    if (d)
        model->SetItemLabelWidth(node, qMax(row.right() - x, textWidth + 2));

    // Later steps override earlier ones: pane state, then selection, drop or hover, then the
    // node's own colours, and last the grey of a disabled node.
    QColor text = enabled ? palette.color(QPalette::Text) : palette.color(QPalette::Disabled, QPalette::Text);
    QColor back = hot ? hotBack : treeBack;
    if (selected || drop) {
        if (focused || drop) {
            back = palette.color(QPalette::Highlight);
            text = palette.color(QPalette::HighlightedText);
        } else {
            back = palette.color(QPalette::Button);
            text = palette.color(QPalette::WindowText);
        }
    } else if (hot) {
        text = s_hotText;
    }
    // -1 means no colour of its own; 0 cannot serve for that because it is black.
    if (d && d->textColor != -1) {
        text = FromColorRef(d->textColor);
        // A coloured title stays readable on the selection: a light one.
        if (selected && focused && !drop) {
            const QColor high = palette.color(QPalette::Highlight);
            const auto mix = [](qreal a, qreal b) { return a * 0.25 + b * 0.75; };
            // One quarter highlight and three quarters pane background, per channel: 0.2 over 1.0
            // gives 0.8.
            back = QColor::fromRgbF(mix(high.redF(), treeBack.redF()), mix(high.greenF(), treeBack.greenF()),
                                    mix(high.blueF(), treeBack.blueF()));
        }
    }
    if (d && d->backColor != -1 && (hot || !selected))
        back = FromColorRef(d->backColor);
    if (d && !d->enable)
        text = palette.color(QPalette::Disabled, QPalette::Text);
    const QRect labelBox(x, row.top(), textWidth + kLabelPadding, row.height());
    painter->fillRect(labelBox, back);
    if (selected && focused && enabled) {
        QStyleOptionFocusRect frame;
        frame.rect = labelBox;
        frame.palette = palette;
        frame.backgroundColor = back;
        m_view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, m_view);
    }
    painter->setPen(text);
    painter->drawText(labelBox.adjusted(VFilterView::LabelIndent, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                      label);

    // The selected node keeps its glyph when the mouse is elsewhere; other nodes show it only
    // under the mouse.
    const bool glyph = d && d->command && (selected || hot || node == model->GetHotNode());
    // The pane's visible right edge, also when the row is wider.
    int right = qMin(row.right() + 1, m_view->viewport()->width());
    if (glyph)
        right -= VFilterView::GlyphWidth;
    const QString extra = model->GetItemExtraText(node);
    if (!extra.isEmpty()) {
        const QString shown = QStringLiteral("[%1]").arg(extra);
        const int width = metrics.horizontalAdvance(shown) + 6;
        const QRect box(right - width, row.top(), width, row.height());
        // A text that does not fit beside the label is left out.
        if (box.left() > labelBox.right()) {
            // The 6 extra pixels in the box leave 3 on each side of the text, the right-hand 3
            // through the adjustment below.
            painter->fillRect(box, s_extraBack);
            painter->setPen(palette.color(QPalette::Text));
            painter->drawText(box.adjusted(0, 0, -3, 0), Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, shown);
        }
    }
    if (glyph) {
        const QRect cell(qMax(row.left(), row.right() + 1 - VFilterView::GlyphWidth), row.top(), VFilterView::GlyphWidth,
                         row.height());
        painter->fillRect(cell, hot ? hotBack : treeBack);
        QStyleOptionViewItem arrow(option);
        arrow.rect = QRect(cell.left(), cell.top() + qMax(0, (cell.height() - 14) / 2), 14, 14);
        arrow.palette = palette;
        m_view->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, m_view);
    }
    painter->restore();
}
