#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QLabel;
class QListWidget;
class QProgressBar;
class VArchiviImportWizardDlg;

// The import wizard's summary: what will be imported, grouped by kind, and
// the run on Finish with its progress.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlgRiep : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviImportWizardDlgRiep(VArchiviImportWizardDlg &sheet, QWidget *parent = nullptr);
    void initializePage() override;
    void Run();
    QListWidget *List() const { return m_list; }

private:
    VArchiviImportWizardDlg &m_sheet;
    QLabel *m_label;
    QLabel *m_dest;
    QLabel *m_current;
    QListWidget *m_list;
    QProgressBar *m_progress;
};
