/*
 * Remembers an in-place control and its owner, and decides by parent chains whether a focus move
 * leaves both. The QPointers clear themselves when an object is destroyed, so losing the control
 * ends the mode even without End.
 */
#include "VEditModeState.h"

void VEditModeState::Begin(QObject *control, QObject *owner)
{
    m_control = control;
    m_owner = owner;
}

void VEditModeState::End()
{
    m_control.clear();
    m_owner.clear();
}

bool VEditModeState::IsInside(const QObject *object, const QObject *container)
{
    // A null or destroyed owner contains nothing, so only the control itself then counts as
    // inside.
    if (!container)
        return false;
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == container)
            return true;
    }
    return false;
}

bool VEditModeState::LeavesControl(const QObject *old, const QObject *now) const
{
    if (!IsActive() || !IsInside(old, m_control))
        return false;
    // No window gets the focus (another program): nothing to commit yet.
    if (!now)
        return false;
    return !IsInside(now, m_control) && !IsInside(now, m_owner);
}
