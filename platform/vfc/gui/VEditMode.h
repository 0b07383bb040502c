#pragma once
#include "vfc_gui_export.h"
#include <QEvent>
#include <QString>

class QWidget;

// The edit mode of in-place controls. A pane that opens a control to edit a
// value in place calls EDITBegin (control, the pane); when the focus then
// leaves the control for a window outside both, the pane receives a
// VEditMode::ValidateEvent (sent, not posted) and decides: EDITNextFocus
// names the window that takes the focus; when the value cannot be taken,
// EDITError sends the focus back to the control (with a message when a text
// is given). EDITEnd ends the mode, as closing the control does.
class VFC_GUI_EXPORT VEditMode {
public:
    class ValidateEvent : public QEvent {
    public:
        ValidateEvent();
        static QEvent::Type EventType();
    };

    static void Begin(QWidget *control, QWidget *owner);
    static void End();
    static bool IsActive();
    static QWidget *GetControl();
    static QWidget *NextFocus();
    static void Error(const QString &text);
};

inline void EDITBegin(QWidget *control, QWidget *owner) { VEditMode::Begin(control, owner); }
inline void EDITEnd() { VEditMode::End(); }
inline QWidget *EDITNextFocus() { return VEditMode::NextFocus(); }
inline void EDITError(const QString &text = QString()) { VEditMode::Error(text); }
