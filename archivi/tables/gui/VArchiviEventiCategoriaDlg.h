#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviReferenceTableDlg.h"

class VArchiviEventiCategoria;
class VArchiviEventiCategoriaGrid;
class VArchiviEventiCategoriaTable;

// The event categories of a job database: their names in a grid, with the
// export to and import from a ".cat" file.
class DEDEZOV_GUI_EXPORT VArchiviEventiCategoriaDlg : public VArchiviReferenceTableDlg<VArchiviEventiCategoria, VArchiviEventiCategoriaTable, VArchiviEventiCategoriaGrid> {
    Q_OBJECT
public:
    enum { IDD = 8199, cmdImport = 8197, cmdExport = 8198, cmdClose = 8199 };

    explicit VArchiviEventiCategoriaDlg(VArchiviEventiCategoria &owner, QWidget *parent = nullptr);
    ~VArchiviEventiCategoriaDlg() override;

    // Runs the window modally.
    static int View(VArchiviEventiCategoria &owner, QWidget *parent);
    // The file dialogs of the categories; 1 when a file was written or read.
    static int Export(VArchiviEventiCategoria &owner, QWidget *parent);
    static int Import(VArchiviEventiCategoria &owner, QWidget *parent);
};
