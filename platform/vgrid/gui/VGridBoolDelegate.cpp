/*
 * Draws a yes/no cell as a check box and flips it in place, with no editor widget. Painting asks
 * the core for the display value; a click on the box or the space bar reads the edit value instead
 * and writes its opposite through the model as a check state.
 */
#include "VGridBoolDelegate.h"

#include "VGridCore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
QRect boxRect(const QRect &rect)
{
    return QRect(rect.center().x() - 7, rect.center().y() - 7, 14, 14);
}
} // namespace

void VGridBoolDelegate::PaintContent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                     const QRect &rect) const
{
    VGridData d(VGridData::kindDisplay, index.row() + 1, index.column());
    m_core->CellGetDisplay(d);
    // An invalid value draws no box, unlike false, which draws an empty one.
    if (!d.value.isValid())
        return;
    QStyleOptionButton box;
    box.rect = boxRect(rect);
    box.state = (option.state & QStyle::State_Enabled) | (d.value.toBool() ? QStyle::State_On : QStyle::State_Off);
    const QWidget *w = option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_CheckBox, &box, painter, w);
}

bool VGridBoolDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const bool click = event->type() == QEvent::MouseButtonRelease
                       && boxRect(option.rect).contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool key = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    // Cells the model does not flag as checkable fall through here too, so a locked cell cannot be
    // switched.
    if (!(click || key) || !(model->flags(index) & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const bool on = m_core->CellGetEdit(index.row() + 1, index.column()).toBool();
    // The model turns the check state into a bool. The event counts as handled even if the core
    // refuses the value.
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}
