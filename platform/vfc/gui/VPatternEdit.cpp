/*
 * Moves a value between the line edit and a model supplied by the derived class: Refresh writes
 * the model's text, Commit reads the typed one. Qt's modified flag tells whether there is anything
 * to read.
 */
#include "VPatternEdit.h"

#include "VEditControlPattern.h"
#include "VPrompt.h"
#include "VfcEditControlFormat.h"

#include <QKeyEvent>
#include <QPointer>

VPatternEdit::VPatternEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_refreshId = VfcEditControlFormat::AddRefreshListener([this] { Refresh(); });
}

VPatternEdit::~VPatternEdit()
{
    // The listener captures this, so it must not outlive the control.
    VfcEditControlFormat::RemoveRefreshListener(m_refreshId);
}

void VPatternEdit::SetPattern(const QString &pattern)
{
    PatternModel().SetPattern(pattern);
    Refresh();
}

void VPatternEdit::SetFormat(const VfcEditControlFormat *source, int type)
{
    PatternModel().SetFormat(source, type);
    Refresh();
}

void VPatternEdit::Refresh()
{
    // Replaces anything typed but not committed, and setText also clears the modified flag.
    setText(ValueText());
}

bool VPatternEdit::Commit()
{
    // True here means only that there was nothing to read or that a commit is already running.
    if (m_committing || !isModified())
        return true;
    m_committing = true;
    // A valueChanged handler or the message box may lead to this control being deleted, so members
    // are touched afterwards only while self is set.
    QPointer<VPatternEdit> self(this);
    const bool taken = TakeText(text());
    if (taken) {
        setText(ValueText());
        setModified(false);
        emit valueChanged();
    } else {
        VPrompt::Current().MessageBox(RefusalMessage(), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        if (self) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
    }
    if (self)
        m_committing = false;
    return taken;
}

void VPatternEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message box of our own takes the focus too: no second commit then.
    if (!m_committing)
        Commit();
}

void VPatternEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Commit();
        // A dialog's default button still gets Return.
        event->ignore();
        return;
    }
    // With nothing typed, Escape goes on to QLineEdit, so a dialog can still close on it.
    if (event->key() == Qt::Key_Escape && isModified()) {
        Refresh();
        setModified(false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
