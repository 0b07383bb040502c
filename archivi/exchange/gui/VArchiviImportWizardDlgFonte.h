#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QRadioButton;
class VArchiviImportWizardDlg;

// First page of the import wizard: where the archives come from.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlgFonte : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviImportWizardDlgFonte(VArchiviImportWizardDlg &sheet, QWidget *parent = nullptr);
    void initializePage() override;
    bool validatePage() override;
    QRadioButton *Choice(int kind) const { return m_choices[kind]; }

private:
    VArchiviImportWizardDlg &m_sheet;
    QRadioButton *m_choices[5];
};
