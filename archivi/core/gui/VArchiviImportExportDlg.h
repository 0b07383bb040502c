#pragma once
#include "dedezov_gui_export.h"

#include <QFileDialog>

class VArchiviImportExport;

// The window of the import and export file dialog: Qt's own file dialog
// (the same on every desktop, so that tests drive it) with the entries of
// the logic as its type list. Choosing an entry without a pattern closes
// it at once; the logic then answers IDOK.
class DEDEZOV_GUI_EXPORT VArchiviImportExportDlg : public QFileDialog {
    Q_OBJECT
public:
    VArchiviImportExportDlg(VArchiviImportExport &logic, QWidget *parent = nullptr);
    ~VArchiviImportExportDlg() override;

    // Runs the dialog of the logic (the window VArchiviGuiInstall installs).
    static int Run(VArchiviImportExport &logic);

private:
    void OnFilterSelected();

    VArchiviImportExport &m_logic;
};
