/*
 * Passes a frame message to a window that can hear it and answers 0 for one that cannot, null
 * included.
 */
#include "VDockingPaneFrameMessageTarget.h"

#include <QObject>

VDockingPaneFrameMessageTarget::~VDockingPaneFrameMessageTarget() = default;

long VDockingPaneFrameMessageTarget::Send(void *window, unsigned message, long wParam, void *lParam)
{
    auto *target = dynamic_cast<VDockingPaneFrameMessageTarget *>(static_cast<QObject *>(window));
    return target ? target->OnFrameMessage(message, wParam, lParam) : 0;
}
