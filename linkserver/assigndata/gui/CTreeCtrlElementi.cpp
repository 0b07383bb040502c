#include "CTreeCtrlElementi.h"
#include "CAssignDataIcons.h"
#include "CTreeElemsItemModel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QStyledItemDelegate>

namespace {

// The image of a node's kind beside its text, the text kept out of the
// dots' column.
class KindDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem text = option;
        text.rect.setRight(option.rect.right() - CTreeCtrlElementi::kMarksWidth);
        QStyledItemDelegate::paint(painter, text, index);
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
    // A label is read from its start ("ID: 200000 Muro ..."): a cut one
    // keeps its start, the whole label is in its tip.
    setTextElideMode(Qt::ElideRight);
    setStyleSheet(FocusFrameStyle(QStringLiteral("CTreeCtrlElementi")));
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
