#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class VArchiviCheckTreeWidget;
class VArchiviImportWizardDlg;

// The import wizard's choice among the archives of the other database.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlgSelBanche : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviImportWizardDlgSelBanche(VArchiviImportWizardDlg &sheet, QWidget *parent = nullptr);
    void initializePage() override;
    VArchiviCheckTreeWidget *Tree() const { return m_tree; }

private:
    VArchiviImportWizardDlg &m_sheet;
    VArchiviCheckTreeWidget *m_tree;
};
