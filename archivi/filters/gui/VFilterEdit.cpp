/*
 * Turns Tab, Backtab, Return and Enter into one apply signal and passes other keys to the line
 * edit. The event method catches these keys first, so keyPressEvent only has to swallow one that
 * reaches it directly. EditCommand serves the Edit menu, both running a command and reporting
 * whether it is available.
 */
#include "VFilterEdit.h"
#include "VClipboard.h"
#include "VCmdUI.h"
#include <QApplication>
#include <QKeyEvent>

VFilterEdit::VFilterEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("filterEdit"));
}

VFilterEdit::~VFilterEdit() = default;

static bool isApplyKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool VFilterEdit::event(QEvent *event)
{
    // Tab reaches the field before the focus chain sees it; the key press
    // alone applies, so one stroke applies once.
    if (event->type() == QEvent::KeyPress && isApplyKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        emit apply();
        return true;
    }
    // Accepting the override makes Qt deliver the key here as a press instead of firing a shortcut
    // bound to it.
    if (event->type() == QEvent::ShortcutOverride && isApplyKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void VFilterEdit::keyPressEvent(QKeyEvent *event)
{
    if (isApplyKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void VFilterEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Sent after the base class is done; the widget may be null when nothing in the application
    // takes the focus.
    emit focusLost(QApplication::focusWidget());
}

// A non-null update only asks for the enabled state and leaves the text alone.
bool VFilterEdit::EditCommand(int id, VCmdUI *update)
{
    enum { Clear = 57632, Copy = 57634, Cut = 57635, Paste = 57637, SelectAll = 57642, Undo = 57643 };
    switch (id) {
    // Both stay enabled without a selection, where del removes the character after the cursor.
    case Clear:
    case SelectAll:
        if (update)
            update->Enable(true);
        else if (id == Clear)
            del();
        else
            selectAll();
        return true;
    case Copy:
    case Cut:
        if (update)
            update->Enable(hasSelectedText());
        else if (id == Copy)
            copy();
        else
            cut();
        return true;
    case Paste:
        if (update)
            update->Enable(VClipboard::IsFormatAvailable(VClipboard::CF_TEXT));
        else
            paste();
        return true;
    case Undo:
        if (update)
            update->Enable(isUndoAvailable());
        else
            undo();
        return true;
    default:
        return false;
    }
}
