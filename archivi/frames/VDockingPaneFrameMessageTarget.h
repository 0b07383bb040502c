#pragma once
#include "dedezov_export.h"

// A window that hears the messages of its frame (the registered messages
// VArchiviStartup::s_msgCreate ... s_msgCommandBarResource). lParam is, by
// message: the frame (a VDockingPaneFrameModel), a pane (VAbstractDockingPane),
// the command bars of the frame that holds the view (a QObject), or null. The
// answer counts where the message table says so (handled, an owner window,
// a resource module).
class DEDEZOV_EXPORT VDockingPaneFrameMessageTarget {
public:
    virtual ~VDockingPaneFrameMessageTarget();
    virtual long OnFrameMessage(unsigned message, long wParam, void *lParam) = 0;

    // Sends to window when it hears frame messages; 0 otherwise.
    static long Send(void *window, unsigned message, long wParam, void *lParam);
};
