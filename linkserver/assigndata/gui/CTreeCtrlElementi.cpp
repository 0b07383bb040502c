#include "CTreeCtrlElementi.h"
#include "CAssignDataIcons.h"
#include "CTreeElemsItemModel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QStyledItemDelegate>

#include <utility>
#include <vector>

namespace {

// The image of a node's kind beside its text, the text kept out of the
// dots' column.
class KindDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = Shown(option, index);
        const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    }

    // The row as it is drawn: its text out of the dots' column, made to
    // fit the room left.
    QStyleOptionViewItem Shown(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.rect.setRight(option.rect.right() - CTreeCtrlElementi::kMarksWidth);
        const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        // The room the text has, less the margins the style draws it with.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).width() - 2 * margin;
        item.text = CTreeCtrlElementi::ElideLabel(item.text, item.fontMetrics, room);
        return item;
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(CTreeCtrlElementi::kMarksWidth, 0);
    }

    // The whole label, for one that is cut.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString label = index.data(Qt::DisplayRole).toString();
        QToolTip::showText(event->globalPos(), label, view->viewport(), option.rect);
        return true;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->icon = CAssignDataIcons::Kind(index.data(CTreeElemsItemModel::KindRole).toInt());
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }
};

void drawDot(QPainter *painter, QRect &square, const QColor &colour)
{
    painter->setPen(QPen(colour, 1));
    painter->setBrush(colour);
    painter->drawEllipse(square.adjusted(1, 1, -2, -2));
    square.translate(-square.width(), 0);
}

} // namespace

CTreeCtrlElementi::CTreeCtrlElementi(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setItemDelegate(new KindDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A cut label loses its middle (an element's keeps its id, see
    // ElideLabel); the whole label is in its tip.
    setTextElideMode(Qt::ElideMiddle);
    setStyleSheet(FocusFrameStyle(QStringLiteral("CTreeCtrlElementi")));
}

QString CTreeCtrlElementi::ElideLabel(const QString &label, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(label) <= width)
        return label;
    // An element's label starts with its id ("ID: 200001 - "): the id is
    // what tells the elements of one type apart, so it stays whole and the
    // name after it loses its middle.
    static const QString separator = QStringLiteral(" - ");
    const qsizetype cut = label.startsWith(QStringLiteral("ID: ")) ? label.indexOf(separator) : -1;
    if (cut > 0) {
        const QString head = label.left(cut + separator.size());
        const int rest = width - metrics.horizontalAdvance(head);
        if (rest > metrics.horizontalAdvance(QStringLiteral("W\u2026W")))
            return head + metrics.elidedText(label.mid(head.size()), Qt::ElideMiddle, rest);
        // Too little room for both ends of the name: the id with what fits.
        return metrics.elidedText(label, Qt::ElideRight, width);
    }
    return metrics.elidedText(label, Qt::ElideMiddle, width);
}

int CTreeCtrlElementi::IdsWidth() const
{
    static const QString separator = QStringLiteral(" - ");
    const QFontMetrics metrics = fontMetrics();
    // The id, its separator and a few letters of the name with the ellipsis.
    const int name = metrics.horizontalAdvance(QStringLiteral("Muro\u2026cm"));
    // What a row draws beside its text: the image, the text's margins and
    // the dots' column.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int around = 16 + 4 * margin + kMarksWidth;
    int widest = 0;
    int rows = 0;
    // Depth first through the nodes opened out; a large tree is looked at
    // as far as its first rows.
    std::vector<std::pair<QModelIndex, int>> pending{{QModelIndex(), -1}};
    while (!pending.empty() && rows < 2000) {
        const auto [parent, depth] = pending.back();
        pending.pop_back();
        if (parent.isValid() && !isExpanded(parent))
            continue;
        for (int r = 0; r < model()->rowCount(parent) && rows < 2000; ++r, ++rows) {
            const QModelIndex index = model()->index(r, 0, parent);
            const QString label = index.data().toString();
            const qsizetype cut = label.startsWith(QStringLiteral("ID: ")) ? label.indexOf(separator) : -1;
            if (cut > 0) {
                const int head = metrics.horizontalAdvance(label.left(cut + separator.size()));
                widest = qMax(widest, (depth + 2) * indentation() + head + name + around);
            }
            if (model()->hasChildren(index))
                pending.push_back({index, depth + 1});
        }
    }
    return widest;
}

QString CTreeCtrlElementi::ShownLabel(const QModelIndex &index) const
{
    const auto *delegate = dynamic_cast<const KindDelegate *>(itemDelegate());
    if (!index.isValid() || !delegate)
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return delegate->Shown(option, index).text;
}

QString CTreeCtrlElementi::FocusFrameStyle(const QString &selector)
{
    return QStringLiteral("%1 { border: 1px solid palette(mid); } %1:focus { border: 2px solid palette(highlight); }")
        .arg(selector);
}

void CTreeCtrlElementi::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    const int marks = index.data(CTreeElemsItemModel::MarksRole).toInt();
    if (!marks)
        return;
    // The dots stand in their own column at the row's right edge.
    const int right = qMax(viewport()->width(), visualRect(index).left() + kMarksWidth) - 1;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QRect top(right - kDot, option.rect.top(), kDot, kDot);
    if (marks & CTreeElemsItemModel::MarkCap)
        drawDot(painter, top, QColor(255, 255, 0));
    if (marks & CTreeElemsItemModel::MarkArt)
        drawDot(painter, top, QColor(255, 0, 0));
    QRect bottom(right - kDot, option.rect.top() + kDot, kDot, kDot);
    if (marks & CTreeElemsItemModel::MarkMan)
        drawDot(painter, bottom, QColor(0, 0, 0));
    if (marks & CTreeElemsItemModel::MarkSic)
        drawDot(painter, bottom, QColor(0, 0, 255));
    painter->restore();
}
