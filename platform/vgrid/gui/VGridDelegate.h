#pragma once
#include "vgrid_gui_export.h"
#include <QStyledItemDelegate>

class VGridCore;

// The delegate of text, number and date cells, and the painter of every
// cell: one exchange per painted cell, the pattern's colour, numbers to the
// right, null values grey, texts too long for their cell cut in the middle, and in the first column the tree (indentation,
// lines, the expand button) of a tree grid.
class VGRID_GUI_EXPORT VGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int indent = 16;

    explicit VGridDelegate(VGridCore *core, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The focus going from the editor to its own grid commits nothing: the
    // grid commits when the focus leaves the cell, once.
    bool eventFilter(QObject *object, QEvent *event) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Width taken by the tree part of the first column of a row.
    static int TreeWidth(int treeWord);
    // The rectangle of the expand button of a row's first cell.
    static QRect ButtonRect(const QRect &cell, int treeWord);
    // The rectangle of the button of a cell whose column has flagButton.
    static QRect CellButtonRect(const QRect &cell);

signals:
    // An editor was opened (the view tracks it to commit it on demand).
    void editorCreated(QWidget *editor) const;

protected:
    QWidget *Track(QWidget *editor) const
    {
        emit editorCreated(editor);
        return editor;
    }
    // The cell's own content (text, check box) inside rect.
    virtual void PaintContent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                              const QRect &rect) const;
    void PaintTree(QPainter *painter, const QRect &cell, int treeWord) const;
    // Where a cell's text goes: inside its margins, right of its tree part.
    QRect ContentRect(const QRect &cell, const QModelIndex &index) const;
    QString DisplayText(const QModelIndex &index) const;

    VGridCore *m_core;
};
