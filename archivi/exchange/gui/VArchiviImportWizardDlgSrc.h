#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QLabel;
class VArchiviCheckTreeWidget;
class VArchiviImportWizardDlg;

// The import wizard's export files: the tree of a folder with the files of
// the kinds this program reads, each with a check box.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlgSrc : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviImportWizardDlgSrc(VArchiviImportWizardDlg &sheet, QWidget *parent = nullptr);
    void initializePage() override;
    VArchiviCheckTreeWidget *Tree() const { return m_tree; }
    // Scans the source folder again.
    void Fill();

private:
    void browse();

    VArchiviImportWizardDlg &m_sheet;
    VArchiviCheckTreeWidget *m_tree;
    QLabel *m_folder;
};
