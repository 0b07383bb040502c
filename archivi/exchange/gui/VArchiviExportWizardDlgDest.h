/*
 * Declares a wizard page that works on an export model held by reference, so the model must
 * outlive the page, and that overrides the page's entry and validation hooks.
 */
#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QCheckBox;
class QLineEdit;
class VArchiviExportWizardModel;

// The export wizard's destination folder and its two options.
class DEDEZOV_GUI_EXPORT VArchiviExportWizardDlgDest : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviExportWizardDlgDest(VArchiviExportWizardModel &model, QWidget *parent = nullptr);
    void initializePage() override;
    bool validatePage() override;

private:
    void browse();

    VArchiviExportWizardModel &m_model;
    QCheckBox *m_linked;
    QCheckBox *m_keepTree;
    QLineEdit *m_folder;
};
