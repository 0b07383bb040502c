#pragma once
#include "lumolink_gui_export.h"
#include <QFontMetrics>
#include <QTreeView>

// The element tree: each node with the image of its kind, and at the right
// edge of a type or element row the dots of its assignments: specifications
// (yellow) and price-list articles (red) on top, maintenance (black) and
// safety (blue) below, each dot giving its place to the next when absent.
// The dots have a column of their own that no label runs into; a label
// wider than the tree loses its middle and is shown whole in its tooltip.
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
    // A label made to fit width: whole when it fits, else without its
    // middle; an element's ("ID: 200001 - name") keeps its id whole and
    // loses the middle of its name.
    static QString ElideLabel(const QString &label, const QFontMetrics &metrics, int width);
    // The width the rows opened out so far need for the elements' ids and
    // the start of their names (ElideLabel), with the rows' indentation,
    // images and dots: the least the tree is given for the elements of a
    // type to be told apart.
    int IdsWidth() const;
    // The label of a row as the tree draws it at its width now (cut to
    // fit, see ElideLabel); empty for no row.
    QString ShownLabel(const QModelIndex &index) const;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
