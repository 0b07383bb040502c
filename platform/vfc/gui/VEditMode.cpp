/*
 * Keeps one edit mode for the whole process in a single Watch. Begin and End change its state, and
 * a focus listener sends the owner a ValidateEvent when the focus leaves the control. The owner
 * answers while that event is handled: Error tells the user and marks the refusal, and the focus
 * goes back only after the handler has returned.
 */
#include "VEditMode.h"

#include "VEditModeState.h"
#include "VPrompt.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

struct Watch {
    VEditModeState state;
    QPointer<QWidget> nextFocus;
    bool validating = false;
    bool refused = false;
    QMetaObject::Connection connection;
};

Watch &watch()
{
    static Watch w;
    return w;
}

void onFocusChanged(QWidget *old, QWidget *now)
{
    Watch &w = watch();
    // Focus moves made during a validation, such as those of a message box, must not start another
    // one.
    if (w.validating || !w.state.LeavesControl(old, now))
        return;
    // The owner's handler may delete the control or end the mode, hence the guarded pointer and
    // the second IsActive check before the focus is given back.
    QPointer<QWidget> control = qobject_cast<QWidget *>(w.state.GetControl());
    QObject *owner = w.state.GetOwner();
    if (!owner)
        return;
    w.nextFocus = now;
    w.refused = false;
    w.validating = true;
    VEditMode::ValidateEvent event;
    QCoreApplication::sendEvent(owner, &event);
    w.validating = false;
    w.nextFocus.clear();
    if (w.refused && control && w.state.IsActive())
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace

VEditMode::ValidateEvent::ValidateEvent()
    : QEvent(EventType())
{
}

QEvent::Type VEditMode::ValidateEvent::EventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void VEditMode::Begin(QWidget *control, QWidget *owner)
{
    Watch &w = watch();
    w.state.Begin(control, owner);
    // Connected at the first Begin and kept after End, so that repeated edits do not validate
    // twice.
    if (!w.connection)
        w.connection = QObject::connect(qApp, &QApplication::focusChanged, qApp, onFocusChanged);
}

void VEditMode::End()
{
    watch().state.End();
}

bool VEditMode::IsActive()
{
    return watch().state.IsActive();
}

QWidget *VEditMode::GetControl()
{
    return qobject_cast<QWidget *>(watch().state.GetControl());
}

QWidget *VEditMode::NextFocus()
{
    Watch &w = watch();
    return w.validating ? w.nextFocus.data() : QApplication::focusWidget();
}

void VEditMode::Error(const QString &text)
{
    watch().refused = true;
    if (text.isEmpty())
        QApplication::beep();
    else
        VPrompt::Current().MessageBox(text, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    // Outside a validation the control takes the focus back at once.
    if (!watch().validating) {
        if (QWidget *control = GetControl())
            control->setFocus(Qt::OtherFocusReason);
    }
}
