/*
 * Edits a cell in a combo box filled with the core's choices, each a pair of code and shown text.
 * The code travels as the entry's user data: setEditorData looks it up and setModelData hands it
 * back. Reference cells also take a typed code.
 */
#include "VGridListDelegate.h"

#include "VGridCore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

QWidget *VGridListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *combo = new QComboBox(parent);
    const bool reference = m_core->ColGet(index.column()).kind == VGridColumn::kindReference;
    combo->setEditable(reference);
    // Without this, Return would add the typed text as an entry without a code, and setModelData
    // would find that entry and hand over an empty value.
    if (reference)
        combo->setInsertPolicy(QComboBox::NoInsert);
    const auto choices = m_core->CellGetChoices(index.row() + 1, index.column());
    auto *items = qobject_cast<QStandardItemModel *>(combo->model());
    for (const auto &choice : choices) {
        combo->addItem(choice.second, choice.first);
        // A choice without value heads the ones below it: shown, not taken.
        if (!choice.first.isValid() && items)
            items->item(combo->count() - 1)->setFlags(Qt::NoItemFlags);
    }
    return Track(combo);
}

void VGridListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    const QVariant value = index.data(Qt::EditRole);
    const int at = combo->findData(value.toString());
    if (at >= 0)
        combo->setCurrentIndex(at);
    // Shows the code, not the entry's text, so a code outside the list is kept too. If no entry's
    // text equals it, setModelData hands it back trimmed.
    if (combo->isEditable())
        combo->setEditText(value.toString());
}

void VGridListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    if (combo->isEditable()) {
        // A chosen entry hands its code; a typed text is the code itself.
        const int at = combo->findText(combo->currentText());
        model->setData(index, at >= 0 ? combo->itemData(at) : QVariant(combo->currentText().trimmed()), Qt::EditRole);
    } else {
        model->setData(index, combo->currentData(), Qt::EditRole);
    }
}
