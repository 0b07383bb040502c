#pragma once
#include "lumolink_gui_export.h"
#include <QTreeView>

// The element tree: each node with the image of its kind, and at the right
// edge of a type or element row the dots of its assignments: specifications
// (yellow) and price-list articles (red) on top, maintenance (black) and
// safety (blue) below, each dot giving its place to the next when absent.
class LUMOLINK_GUI_EXPORT CTreeCtrlElementi : public QTreeView {
    Q_OBJECT
public:
    explicit CTreeCtrlElementi(QWidget *parent = nullptr);

    static constexpr int kDot = 8;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
