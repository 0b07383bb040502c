#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QRadioButton;
class VArchiviExportWizardModel;

// First page of the export wizard: single archives or whole jobs.
class DEDEZOV_GUI_EXPORT VArchiviExportWizardDlgDati : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviExportWizardDlgDati(VArchiviExportWizardModel &model, QWidget *parent = nullptr);
    bool validatePage() override;

private:
    VArchiviExportWizardModel &m_model;
    QRadioButton *m_archivi;
    QRadioButton *m_lavori;
};
