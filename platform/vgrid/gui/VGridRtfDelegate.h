#pragma once
#include "vgrid_gui_export.h"
#include "VGridDelegate.h"

// Rich-text cells: the preview is the first line of the plain text; the
// editor opens on the whole plain text.
class VGRID_GUI_EXPORT VGridRtfDelegate : public VGridDelegate {
    Q_OBJECT
public:
    using VGridDelegate::VGridDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
