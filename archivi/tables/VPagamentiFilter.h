#pragma once
#include "dedezov_export.h"
#include "VArchiviTableEditorFilter.h"
#include "VPagamentiTable.h"

#include <functional>

class VPagamenti;

// The filter item of the payment terms: a tree of the terms of a database
// (and an entry for rows without a term) whose criteria keep the chosen
// term ids; a row passes when its term is chosen. Its command 100 opens the
// editing dialog of the terms, which the desktop installs (SetEditor).
class DEDEZOV_EXPORT VPagamentiFilter : public VArchiviTableEditorFilter<VPagamentiTable> {
public:
    static constexpr unsigned CommandShow = 100;

    VPagamentiFilter();
    ~VPagamentiFilter() override;

    // Opens the terms' editor on the database; then every view of the terms
    // reloads. 0 without a database.
    int Show() override;

    // The editor of the terms (a modal dialog of the desktop).
    using Editor = std::function<void(VPagamenti &)>;
    static void SetEditor(Editor editor);

    // Column names the tree shows: code, plain text, rich text.
    static const char *const s_lpszColumnCode;
    static const char *const s_lpszColumnText;
    static const char *const s_lpszColumnRtf;

protected:
    void OpenTable(VPagamentiTable &table) override { table.Open(); }
};
