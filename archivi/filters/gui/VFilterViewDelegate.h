#pragma once
#include <QStyledItemDelegate>

class VFilterView;

// Paints the nodes of the filter pane: the row, the button, the image, the
// label in the node's font and colours, the extra text in brackets and the
// command glyph.
class VFilterViewDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit VFilterViewDelegate(VFilterView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The node's label cut in the middle to the room the pane gives it.
    QString ShownLabel(VFilterNode node) const;

    // A Windows colour value (0x00BBGGRR) as a colour.
    static QColor FromColorRef(qint32 color);

private:
    // The font a node's label is drawn in: its own, or bold when marked.
    QFont LabelFont(VFilterNode node) const;

    VFilterView *m_view;
};
