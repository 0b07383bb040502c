#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QLabel;
class QListWidget;
class QProgressBar;
class VArchiviExportWizardModel;

// The export wizard's summary: the destination, the archives that will be
// written, and the progress of the run on Finish.
class DEDEZOV_GUI_EXPORT VArchiviExportWizardDlgRiassunto : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviExportWizardDlgRiassunto(VArchiviExportWizardModel &model, QWidget *parent = nullptr);
    void initializePage() override;
    // Writes the files; tells which could not be written.
    void Run();
    QListWidget *List() const { return m_list; }

private:
    VArchiviExportWizardModel &m_model;
    QLabel *m_dest;
    QListWidget *m_list;
    QProgressBar *m_progress;
};
