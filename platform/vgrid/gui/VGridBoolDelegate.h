#pragma once
#include "vgrid_gui_export.h"
#include "VGridDelegate.h"

// Yes/no cells: a check box, switched by a click or the space bar.
class VGRID_GUI_EXPORT VGridBoolDelegate : public VGridDelegate {
    Q_OBJECT
public:
    using VGridDelegate::VGridDelegate;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;

protected:
    void PaintContent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                      const QRect &rect) const override;
};
