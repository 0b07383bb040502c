#include "CTreeCtrlElementi.h"
#include "CAssignDataIcons.h"
#include "CTreeElemsItemModel.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The image of a node's kind beside its text.
class KindDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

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
}

void CTreeCtrlElementi::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    const int marks = index.data(CTreeElemsItemModel::MarksRole).toInt();
    if (!marks)
        return;
    // The dots keep to the visible right edge, never left of the text.
    const int right = qMax(viewport()->width(), visualRect(index).left());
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
