#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QLabel;
class QLineEdit;
class VArchiviImportWizardDlg;

// The import wizard's other database: a database file chosen on disk.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlgSelOrigDB : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviImportWizardDlgSelOrigDB(VArchiviImportWizardDlg &sheet, QWidget *parent = nullptr);
    void initializePage() override;
    bool isComplete() const override;
    // Opens the file named in the path box; false when it cannot be read.
    bool OpenSource();
    QLineEdit *Path() const { return m_path; }

private:
    void browse();

    VArchiviImportWizardDlg &m_sheet;
    QLabel *m_label;
    QLineEdit *m_path;
};
