#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviReferenceTableDlg.h"

class VPagamenti;
class VPagamentiGrid;
class VPagamentiTable;

// The payment terms of a job database in a grid, with their file export and
// import; the placement is kept under "VPagamentiDlg".
class DEDEZOV_GUI_EXPORT VPagamentiDlg : public VArchiviReferenceTableDlg<VPagamenti, VPagamentiTable, VPagamentiGrid> {
    Q_OBJECT
public:
    enum { IDD = 25004, cmdImport = 32779, cmdExport = 32780, cmdClose = 32781 };

    explicit VPagamentiDlg(VPagamenti &owner, QWidget *parent = nullptr);
    ~VPagamentiDlg() override;

    // Runs the window modally, then tells every window that shows terms.
    static int View(VPagamenti &owner, QWidget *parent);
    // The file dialogs of the terms; 1 when a file was written or read.
    static int Export(VPagamenti &owner, QWidget *parent);
    static int Import(VPagamenti &owner, QWidget *parent);
};
