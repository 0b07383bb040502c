#pragma once
#include "vfc_export.h"
#include <QPointer>

// The foundation library's edit mode, as state: while an in-place control
// is open its owner (a pane that edits a value in place) is told when the
// focus leaves the control for a window outside both, so that it commits
// or refuses the value. The widget layer watches the focus and asks here.
class VFC_EXPORT VEditModeState {
public:
    void Begin(QObject *control, QObject *owner);
    void End();
    bool IsActive() const { return !m_control.isNull(); }
    QObject *GetControl() const { return m_control; }
    QObject *GetOwner() const { return m_owner; }

    // True when a focus move from old to now takes the focus out of the
    // control to somewhere that is neither the control nor the owner nor
    // inside them (a window whose parent chain reaches them counts as
    // inside).
    bool LeavesControl(const QObject *old, const QObject *now) const;
    static bool IsInside(const QObject *object, const QObject *container);

private:
    QPointer<QObject> m_control;
    QPointer<QObject> m_owner;
};
