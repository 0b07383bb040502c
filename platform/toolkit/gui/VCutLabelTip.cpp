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
    // The label's own width, not the column's, which may be wider.
    const bool cut = index.isValid() && rect.left() + m_view->sizeHintForIndex(index).width() > m_view->viewport()->width();
    if (!cut) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), m_view->viewport(), rect);
    return true;
}
