#pragma once
#include "lumolink_gui_export.h"
#include <QTreeView>

// The element tree: each node with the image of its kind, and at the right
// edge of a type or element row the dots of its assignments: specifications
// (yellow) and price-list articles (red) on top, maintenance (black) and
// safety (blue) below, each dot giving its place to the next when absent.
// The dots have a column of their own that no label runs into; a label
// wider than the tree is cut at its end and shown whole in its tooltip.
class LUMOLINK_GUI_EXPORT CTreeCtrlElementi : public QTreeView {
    Q_OBJECT
public:
    explicit CTreeCtrlElementi(QWidget *parent = nullptr);

    static constexpr int kDot = 8;
    // The width of the dots' column at the right of every row.
    static constexpr int kMarksWidth = 2 * kDot + 2;
    // A frame that shows plainly which tree has the keyboard (Fusion's own
    // is faint), for a style sheet on views of the selector's class.
    static QString FocusFrameStyle(const QString &selector);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
