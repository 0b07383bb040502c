#pragma once
#include "lumolink_gui_export.h"
#include "CAssignDataFilters.h"
#include "CAssignDataFindAll.h"
#include "CAssignDataPage.h"

#include <functional>
#include <memory>

class CAssignDataDlg;

// Where the parts of the program that the assign-data dialog shows but does
// not make join it: the article page frames, the filter views of the
// article pages and the find-all dialog. Each part installs its factory
// once at start; a part not installed leaves its pane with a placeholder
// (and command 4029 without effect).
struct LUMOLINK_GUI_EXPORT CAssignDataPlugins {
    // The page of pane 147, 148, 149 or 150; null when there is none.
    std::function<std::unique_ptr<CAssignDataPage>(CAssignDataDlg &dialog, long paneId)> page;
    std::function<std::unique_ptr<CAssignDataFilters>(CAssignDataDlg &dialog)> filters;
    std::function<std::unique_ptr<CAssignDataFindAll>(CAssignDataDlg &dialog)> findAll;

    static CAssignDataPlugins &Instance();
};
