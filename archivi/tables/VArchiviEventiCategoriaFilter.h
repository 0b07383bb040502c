#pragma once
#include "dedezov_export.h"
#include "VArchiviEventiCategoriaTable.h"
#include "VArchiviTableEditorFilter.h"

#include <functional>

class VArchiviEventiCategoria;

// The event categories as a filter of the filter pane: a node per category
// (and one for entries without a category), renamed in place; the menu
// "Categorie" of its top node opens the categories' window, which the
// desktop installs (SetEditor).
class DEDEZOV_EXPORT VArchiviEventiCategoriaFilter : public VArchiviTableEditorFilter<VArchiviEventiCategoriaTable> {
public:
    static constexpr unsigned MenuCategorie = 8031;
    static constexpr unsigned CmdCategorie = 32787;

    VArchiviEventiCategoriaFilter();
    ~VArchiviEventiCategoriaFilter() override;

    // A label typed in place renames the category; an empty one is refused.
    int WriteTextItem(const QString &text) override;
    // Opens the categories' window, then reads the tree again.
    int Show() override;

    // The window of the categories (a modal dialog of the desktop).
    using Editor = std::function<void(VArchiviEventiCategoria &)>;
    static void SetEditor(Editor editor);

protected:
    void OpenTable(VArchiviEventiCategoriaTable &table) override { table.Open(); }
};
