/*
 * Edits a rich-text cell as plain text in a multi-line box, read and written through the model's
 * edit role.
 */
#include "VGridRtfDelegate.h"

#include <QPlainTextEdit>

QWidget *VGridRtfDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new QPlainTextEdit(parent);
    // Tab moves on to the next widget instead of typing a tab character.
    edit->setTabChangesFocus(true);
    return Track(edit);
}

void VGridRtfDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(editor))
        edit->setPlainText(index.data(Qt::EditRole).toString());
}

void VGridRtfDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(editor))
        model->setData(index, edit->toPlainText(), Qt::EditRole);
}

// Adds four cell heights at the bottom: a cell 20 pixels high gets an editor of 100, lying over
// the rows below.
void VGridRtfDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Room for a few lines below the cell.
    editor->setGeometry(option.rect.adjusted(0, 0, 0, option.rect.height() * 4));
}
