#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class VArchiviCheckTreeWidget;
class VArchiviExportWizardModel;

// The export wizard's tree of the catalogue with a check box on each line.
class DEDEZOV_GUI_EXPORT VArchiviExportWizardDlgSelect : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviExportWizardDlgSelect(VArchiviExportWizardModel &model, QWidget *parent = nullptr);
    void initializePage() override;
    VArchiviCheckTreeWidget *Tree() const { return m_tree; }

private:
    VArchiviExportWizardModel &m_model;
    VArchiviCheckTreeWidget *m_tree;
};
