#pragma once
#include "vgrid_gui_export.h"
#include "VGridDelegate.h"

// Cells that hold one of a list of choices: a drop-down list of them. For a
// reference cell the list is editable: the code may also be typed. A
// choice without value is a heading that cannot be taken.
class VGRID_GUI_EXPORT VGridListDelegate : public VGridDelegate {
    Q_OBJECT
public:
    using VGridDelegate::VGridDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
