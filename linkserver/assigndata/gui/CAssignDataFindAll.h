#pragma once
#include "lumolink_gui_export.h"

class QWidget;

// The find-all dialog that the assign-data dialog opens on command 4029.
class LUMOLINK_GUI_EXPORT CAssignDataFindAll {
public:
    virtual ~CAssignDataFindAll() = default;
    // The dialog's window (shown by the assign-data dialog).
    virtual QWidget *GetWindow() = 0;
    // Stops every search and closes (before the assign-data dialog closes).
    virtual void CloseFind() = 0;
};
