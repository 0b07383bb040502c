#pragma once
#include "lumolink_gui_export.h"

class QWidget;

// The filter views of the article pages (pane 1020 of the assign-data
// dialog), one per archive type; the dialog shows the one of the archive
// picked.
class LUMOLINK_GUI_EXPORT CAssignDataFilters {
public:
    virtual ~CAssignDataFilters() = default;
    virtual QWidget *GetWindow() = 0;
    // Shows the filter view of an archive type; 255 hides them all.
    virtual void ShowFilterView(int type) = 0;
    // Whether a filter view shows (none before an archive with filters).
    virtual bool HasFilterView() const = 0;
};
