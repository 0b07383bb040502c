#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviExportWizardModel.h"

#include <QWizard>

class VdbDatabase;

// The archive export wizard: what to export (whole jobs, when the job kinds
// are there), the tree of the catalogue, the destination folder with its
// options, and the summary whose Finish writes the files.
class DEDEZOV_GUI_EXPORT VArchiviExportWizardDlg : public QWizard {
    Q_OBJECT
public:
    enum Page { pageDati, pageSelect, pageDest, pageRiassunto };

    explicit VArchiviExportWizardDlg(VdbDatabase *database, QWidget *parent = nullptr);
    ~VArchiviExportWizardDlg() override;

    VArchiviExportWizardModel &Model() { return m_model; }
    void accept() override;

private:
    VArchiviExportWizardModel m_model;
};

// The library's entry: exports archives of the database (null: the current one).
DEDEZOV_GUI_EXPORT void VArchiviExportWizard(VdbDatabase *database);
