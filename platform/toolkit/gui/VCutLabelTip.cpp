#include "VCutLabelTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

VCutLabelTip::VCutLabelTip(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{
    view->viewport()->installEventFilter(this);
}

VCutLabelTip *VCutLabelTip::Install(QAbstractItemView *view)
{
    return view ? new VCutLabelTip(view) : nullptr;
}

bool VCutLabelTip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || watched != m_view->viewport())
        return QObject::eventFilter(watched, event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    const QRect rect = m_view->visualRect(index);
    // The label's own width against what shows of its cell: the cell may be
    // wider than the label, or narrower (a column cut to share the room).
    const int shown = qMin(rect.right() + 1, m_view->viewport()->width()) - rect.left();
    const bool cut = index.isValid() && m_view->sizeHintForIndex(index).width() > shown;
    if (!cut) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), m_view->viewport(), rect);
    return true;
}
