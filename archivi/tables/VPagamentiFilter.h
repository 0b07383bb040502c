#pragma once
#include "dedezov_export.h"
#include "VFilterTree.h"

#include <functional>
#include <memory>

class VdbDatabase;
class VPagamenti;
class VPagamentiTable;

// The filter item of the payment terms: a tree of the terms of a database
// (and an entry for rows without a term) whose criteria keep the chosen
// term ids; a row passes when its term is chosen. Its command 100 opens the
// editing dialog of the terms, which the desktop installs (SetEditor).
class DEDEZOV_EXPORT VPagamentiFilter : public VFilterTree {
public:
    static constexpr int CommandShow = 100;

    VPagamentiFilter();
    ~VPagamentiFilter() override;

    // Criteria kept by the caller (null: the item's own), the database of
    // the terms and whether the item may change them.
    void SetFilterData(VFilterTreeData *data, VdbDatabase *database, int editable);
    VdbDatabase *GetDatabase() const { return m_pDatabase; }

    // Opens the table of the terms as the item's recordset; whether it has one.
    int OpenRecordset();
    void CloseRecordset();
    VPagamentiTable *GetRecordset() const { return m_pRecordset.get(); }

    // True when the database is missing, or read-only, or the item may not
    // change anything.
    int IsReadOnly() const;
    // Command 100 is enabled unless the item is read-only; others are not its own.
    bool IsCommandEnabled(int command) const;
    // Runs command 100 (Show); 0 for any other command.
    int OnItemCommand(int command);
    // Opens the terms' editor on the database; then every view of the terms
    // reloads. 0 without a database.
    int Show();

    // The editor of the terms (a modal dialog of the desktop).
    using Editor = std::function<void(VPagamenti &)>;
    static void SetEditor(Editor editor);

    // Column names the tree shows: code, plain text, rich text.
    static const char *const s_lpszColumnCode;
    static const char *const s_lpszColumnText;
    static const char *const s_lpszColumnRtf;

private:
    VdbDatabase *m_pDatabase = nullptr;
    int m_bEditable = 1;
    std::unique_ptr<VPagamentiTable> m_pRecordset;
};
