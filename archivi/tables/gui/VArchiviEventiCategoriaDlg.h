#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviReferenceDlg.h"

#include <memory>

class VArchiviEventiCategoria;
class VArchiviEventiCategoriaGrid;
class VArchiviEventiCategoriaTable;

// The event categories of a job database: their names in a grid, with the
// export to and import from a ".cat" file.
class DEDEZOV_GUI_EXPORT VArchiviEventiCategoriaDlg : public VArchiviReferenceDlg {
    Q_OBJECT
public:
    enum { IDD = 8199, cmdImport = 8197, cmdExport = 8198, cmdClose = 8199 };

    explicit VArchiviEventiCategoriaDlg(VArchiviEventiCategoria &owner, QWidget *parent = nullptr);
    ~VArchiviEventiCategoriaDlg() override;

    VArchiviEventiCategoriaGrid &Grid() const { return *m_grid; }

    // Runs the window modally.
    static int View(VArchiviEventiCategoria &owner, QWidget *parent);
    // The file dialogs of the categories; 1 when a file was written or read.
    static int Export(VArchiviEventiCategoria &owner, QWidget *parent);
    static int Import(VArchiviEventiCategoria &owner, QWidget *parent);

private:
    VArchiviEventiCategoria &m_owner;
    std::unique_ptr<VArchiviEventiCategoriaTable> m_table;
    std::unique_ptr<VArchiviEventiCategoriaGrid> m_grid;
};
