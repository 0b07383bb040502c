/*
 * Paints cells in layers and edits plain ones in a line edit. paint lets the style draw background
 * and selection, adds the tree part and the cell button, then hands the remaining rectangle to
 * PaintContent, which subclasses may replace. The static rectangle functions serve both this
 * drawing and the view's hit tests, so a change to one moves picture and click area together.
 * Values come from the core, which counts rows from 1, hence index.row() + 1 throughout.
 */
#include "VGridDelegate.h"

#include "VGridCore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

VGridDelegate::VGridDelegate(VGridCore *core, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_core(core)
{
}

// Level 0 still takes one indent, the room for its expand button: level 2 takes (2 + 1) * 16 = 48
// pixels.
int VGridDelegate::TreeWidth(int treeWord)
{
    return ((treeWord & VGridCore::treeLevelMask) + 1) * indent;
}

QRect VGridDelegate::ButtonRect(const QRect &cell, int treeWord)
{
    const int level = treeWord & VGridCore::treeLevelMask;
    // Centres the 9 pixel button in its level's indent: (16 - 9) / 2 = 3, so at level 2 it starts
    // 35 pixels into the cell.
    const int x = cell.left() + level * indent + (indent - 9) / 2;
    return QRect(x, cell.center().y() - 4, 9, 9);
}

QRect VGridDelegate::CellButtonRect(const QRect &cell)
{
    // A cell 16 high gets a button of 14, one of 20 or more stays at 18. One pixel is left free at
    // the right edge.
    const int side = qMin(cell.height() - 2, 18);
    return QRect(cell.right() - side, cell.center().y() - side / 2, side, side);
}

// The word carries the level in its low bits, flags for the button and the line below, and one bit
// per ancestor depth from bit 17 up. Everything is drawn from this word alone, without looking at
// neighbouring rows.
void VGridDelegate::PaintTree(QPainter *painter, const QRect &cell, int word) const
{
    const int level = word & VGridCore::treeLevelMask;
    painter->save();
    QPen pen(QColor(0xa0, 0xa0, 0xa0));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    const int top = cell.top(), bottom = cell.bottom(), mid = cell.center().y();
    // Lines of the ancestors that go on below this row.
    for (int d = 1; d < level && d < 15; ++d) {
        // The loop ends at depth 14, so bit 30 is the highest tested and the sign bit stays out of
        // it. Deeper ancestors get no line.
        if (word & (1 << (16 + d))) {
            const int x = cell.left() + d * indent + indent / 2;
            painter->drawLine(x, top, x, bottom);
        }
    }
    if (level > 0) {
        // The middle of the parent's indent: at level 2 this is 2 * 16 - 8 = 24 pixels in, where
        // the ancestor line of depth 1 also runs.
        const int x = cell.left() + level * indent - indent / 2;
        // Stopping at the middle makes the corner that closes a branch.
        painter->drawLine(x, top, x, (word & VGridCore::treeLineBelow) ? bottom : mid);
        painter->drawLine(x, mid, x + indent / 2, mid);
    }
    if (word & VGridCore::treeHasChildren) {
        const QRect b = ButtonRect(cell, word);
        painter->setPen(QColor(0x70, 0x70, 0x70));
        painter->setBrush(Qt::white);
        // drawRect with a one pixel pen covers one pixel more than the rectangle's width and
        // height, so both are reduced to stay within the 9 by 9 button.
        painter->drawRect(b.adjusted(0, 0, -1, -1));
        painter->drawLine(b.left() + 2, b.center().y(), b.right() - 2, b.center().y());
        // The minus is there already; the upright stroke turns it into a plus while the row is
        // collapsed.
        if (!(word & VGridCore::treeExpanded))
            painter->drawLine(b.center().x(), b.top() + 2, b.center().x(), b.bottom() - 2);
    }
    painter->restore();
}

void VGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, QModelIndex()); // state and palette only: the values come below
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // With the text and check mark taken out, the style paints just the backdrop. It must come
    // first, or it would cover the tree, the button and the content.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // A word of 0 means the row has no tree part. ContentRect makes the same test, so text starts
    // at the normal margin then.
    if (m_core->IsTreeCol(index.column())) {
        if (const int word = m_core->OnTreeGetAttrib(index.row() + 1))
            PaintTree(painter, option.rect, word);
    }
    if (m_core->ColGet(index.column()).flags & VGridColumn::flagButton) {
        QStyleOptionButton button;
        button.rect = CellButtonRect(option.rect);
        button.text = QStringLiteral("…");
        button.state = (option.state & QStyle::State_Enabled) | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }
    PaintContent(painter, option, index, ContentRect(option.rect, index));
}

// Starts from margins of 3 pixels and lets the tree and the button push the edges in. For a cell
// spanning x 0 to 99 and 20 high, level 1 moves the left edge to 32 + 2 = 34, and a button
// starting at 81 moves the right edge to 79.
QRect VGridDelegate::ContentRect(const QRect &cell, const QModelIndex &index) const
{
    QRect rect = cell.adjusted(3, 0, -3, 0);
    if (m_core->IsTreeCol(index.column())) {
        if (const int word = m_core->OnTreeGetAttrib(index.row() + 1))
            rect.setLeft(cell.left() + TreeWidth(word) + 2);
    }
    if (m_core->ColGet(index.column()).flags & VGridColumn::flagButton)
        rect.setRight(CellButtonRect(cell).left() - 2);
    return rect;
}

QString VGridDelegate::DisplayText(const QModelIndex &index) const
{
    VGridData d(VGridData::kindDisplay, index.row() + 1, index.column());
    m_core->CellGetDisplay(d);
    return d.text;
}

bool VGridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    // A tip the column offers wins; otherwise a text cut by its cell shows
    // whole in the tip, so nothing is only half readable.
    if (event && event->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
        const QString text = DisplayText(index);
        const QRect rect = ContentRect(option.rect, index);
        // Compared with the rectangle that paint hands to PaintContent, so the tip follows what
        // the cell has room for.
        if (!text.isEmpty() && option.fontMetrics.horizontalAdvance(text) > rect.width()) {
            QToolTip::showText(event->globalPos(), text, view, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Colours have an order: a selected row keeps the highlight's text colour, then a link's blue
// wins, then the colour from the exchange, then the grey of a null value.
void VGridDelegate::PaintContent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                 const QRect &rect) const
{
    VGridData d(VGridData::kindDisplay, index.row() + 1, index.column());
    m_core->CellGetDisplay(d);
    if (d.text.isEmpty())
        return;
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const bool swatch = m_core->ColGet(index.column()).kind == VGridColumn::kindColour;
    // A colour of 0 counts as none. In a colour column the value is the swatch itself and must not
    // tint the text.
    if (d.colour && !selected && !swatch)
        colour = QColor::fromRgb(d.colour);
    else if (d.null && !selected)
        colour = option.palette.color(QPalette::Disabled, QPalette::Text);
    const bool link = m_core->ColGet(index.column()).kind == VGridColumn::kindLink;
    if (link && !selected)
        colour = QColor(0x00, 0x00, 0xFF);
    painter->setPen(colour);
    if (link) {
        QFont f = option.font;
        f.setUnderline(true);
        painter->setFont(f);
    }
    // Starts again from option.font, so a null link is italic without the underline.
    if (d.null) {
        QFont f = option.font;
        f.setItalic(true);
        painter->setFont(f);
    }
    QRect textRect = rect;
    if (swatch) {
        // The colour itself, framed so that white shows on white; the text after it.
        const int side = qMax(8, option.fontMetrics.height() - 4);
        // Twice as wide as high: a font 16 pixels high gives a side of 12 and a swatch of 24 by
        // 12.
        const QRect box(rect.left() + 1, rect.center().y() - side / 2, side * 2, side);
        painter->fillRect(box, QColor::fromRgb(d.colour));
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        // The frame changed the pen, so the text's colour is put back.
        painter->setPen(colour);
        textRect.setLeft(box.right() + 5);
    }
    const bool right = m_core->ColGet(index.column()).kind == VGridColumn::kindNumber;
    const Qt::Alignment align = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // A text longer than its cell loses its end, the part a reader needs
    // least: the mark says it was cut and the tip shows it whole. Only
    // painted cells are measured, so a long scroll costs a page of measures
    // at a time.
    const QFontMetrics metrics = painter->fontMetrics();
    // Measured with the painter's font, which may be italic or underlined by now, and against
    // textRect, which a swatch has narrowed.
    const QString shown = metrics.horizontalAdvance(d.text) > textRect.width()
                              ? metrics.elidedText(d.text, Qt::ElideRight, textRect.width())
                              : d.text;
    // Intersecting keeps the view's own clip in force. The restore below lifts this one again.
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->drawText(textRect, int(align) | Qt::TextSingleLine, shown);
    painter->restore();
}

// Every editor must leave through Track: its signal is how the view learns which widget to commit
// later.
QWidget *VGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (m_core->ColGet(index.column()).kind == VGridColumn::kindNumber)
        edit->setAlignment(Qt::AlignRight);
    return Track(edit);
}

void VGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

// The model's answer is not looked at here. The view asks for it afterwards through
// LastSetDataAccepted and keeps the editor open on a refusal.
void VGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void VGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QRect r = option.rect;
    if (m_core->IsTreeCol(index.column())) {
        const int word = m_core->OnTreeGetAttrib(index.row() + 1);
        // The editor starts right of the tree part, so lines and expand button stay visible while
        // typing.
        if (word)
            r.setLeft(r.left() + TreeWidth(word));
    }
    editor->setGeometry(r);
}

bool VGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        auto *editor = qobject_cast<QWidget *>(object);
        // The view creates editors as children of its viewport, so the grid is two parents up.
        QWidget *view = editor && editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
        QWidget *next = QApplication::focusWidget();
        // Returning false skips the base class, which would commit and close on losing focus, but
        // still lets the editor see the event. Focus going elsewhere, or nowhere (next is null),
        // takes the base's way.
        if (view && next && (next == view || view->isAncestorOf(next)))
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
