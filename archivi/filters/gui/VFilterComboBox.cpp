/*
 * Turns keys, choices and focus changes of a combo box into signals for its owner. The combo
 * filters its own events and, when editable, those of its line edit. While the popup list is open
 * neither the apply keys nor a loss of focus is signalled, since the user is still choosing.
 */
#include "VFilterComboBox.h"
#include "VClipboard.h"
#include "VCmdUI.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

VFilterComboBox::VFilterComboBox(bool editable, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("filterCombo"));
    setEditable(editable);
    // Enter must not add the typed text to the list, or the entry indexes would change.
    setInsertPolicy(QComboBox::NoInsert);
    installEventFilter(this);
    if (QLineEdit *edit = lineEdit())
        edit->installEventFilter(this);
    // Only the user's choices: the pane's own settings of the selection must
    // not commit again.
    connect(this, &QComboBox::activated, this, &VFilterComboBox::choiceChanged);
}

VFilterComboBox::~VFilterComboBox() = default;

QString VFilterComboBox::GetText() const
{
    if (isEditable())
        return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void VFilterComboBox::SetText(const QString &value)
{
    if (isEditable())
        setEditText(value);
}

// Compares the text as well, because typing leaves currentIndex alone: after choosing "Rome" and
// deleting a letter, the index is still set but the result is -1.
int VFilterComboBox::GetCurSel() const
{
    const int index = currentIndex();
    if (index < 0)
        return -1;
    if (isEditable() && currentText() != itemText(index))
        return -1;
    return index;
}

// An index past the end clears the choice: 5 with three entries becomes -1. The earlier blocking
// state is put back, so a caller that had already blocked signals keeps them blocked.
void VFilterComboBox::SetCurSel(int index)
{
    const bool blocked = blockSignals(true);
    setCurrentIndex(index < count() ? index : -1);
    blockSignals(blocked);
}

static bool applyKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool VFilterComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Tab and Enter reach the combo before the focus chain sees them; the
    // key press alone applies, so one stroke applies once.
    if ((watched == this || watched == lineEdit()) && applyKey(event) && !view()->isVisible()) {
        // Returning true consumes the key, so Tab does not move the focus on its own.
        emit apply();
        return true;
    }
    if (watched == lineEdit() && event->type() == QEvent::FocusOut && !view()->isVisible())
        emit focusLost(QApplication::focusWidget());
    return QComboBox::eventFilter(watched, event);
}

void VFilterComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // The popup list takes the focus for a while; that is still the combo.
    if (!view()->isVisible())
        emit focusLost(QApplication::focusWidget());
}

// With update the command is only enabled or disabled; without it, it is carried out. False means
// not handled: another id, a plain list without an edit, or an edit without the focus.
bool VFilterComboBox::EditCommand(int id, VCmdUI *update)
{
    enum { Copy = 57634, Cut = 57635, Paste = 57637, Undo = 57643 };
    QLineEdit *edit = lineEdit();
    if (!edit || !edit->hasFocus())
        return false;
    switch (id) {
    case Copy:
    case Cut:
        if (update)
            update->Enable(edit->hasSelectedText());
        else if (id == Copy)
            edit->copy();
        else
            edit->cut();
        return true;
    case Paste:
        if (update)
            update->Enable(VClipboard::IsFormatAvailable(VClipboard::CF_TEXT));
        else
            edit->paste();
        return true;
    case Undo:
        if (update)
            update->Enable(edit->isUndoAvailable());
        else
            edit->undo();
        return true;
    default:
        return false;
    }
}
