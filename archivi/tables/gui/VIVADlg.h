#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviReferenceTableDlg.h"

class VIVA;
class VIVAGrid;
class VIVATable;

// The VAT rates of a job database in a grid, with their file export and
// import; the placement is kept under "VIVADlg".
class DEDEZOV_GUI_EXPORT VIVADlg : public VArchiviReferenceTableDlg<VIVA, VIVATable, VIVAGrid> {
    Q_OBJECT
public:
    enum { IDD = 25005, cmdImport = 32776, cmdExport = 32777, cmdClose = 32778 };

    explicit VIVADlg(VIVA &owner, QWidget *parent = nullptr);
    ~VIVADlg() override;

    // Runs the window modally, then reads the rates again and tells every
    // window that shows rates.
    static int View(VIVA &owner, QWidget *parent);
    // The file dialogs of the rates; 1 when a file was written or read.
    static int Export(VIVA &owner, QWidget *parent);
    static int Import(VIVA &owner, QWidget *parent);
};
