#pragma once
#include "dedezov_gui_export.h"

#include <QWizardPage>

class QCheckBox;
class QLabel;
class QMenu;
class QTreeWidgetItem;
class VArchiviCheckNode;
class VArchiviCheckTreeWidget;
class VArchiviImportWizardDlg;

// The import wizard's destination: the folders and jobs of the database and
// of the user's data bank; a new folder is named in place.
class DEDEZOV_GUI_EXPORT VArchiviImportWizardDlgDest : public QWizardPage {
    Q_OBJECT
public:
    explicit VArchiviImportWizardDlgDest(VArchiviImportWizardDlg &sheet, QWidget *parent = nullptr);
    void initializePage() override;
    bool validatePage() override;

    VArchiviCheckTreeWidget *Tree() const { return m_tree; }
    QCheckBox *Recreate() const { return m_recreate; }
    QMenu *ContextMenu() const { return m_menu; }
    // The context menu's commands.
    void Aggiorna();
    void NuovoLavoro();

private:
    void showPath();
    void onRenamed(QTreeWidgetItem *item);

    VArchiviImportWizardDlg &m_sheet;
    VArchiviCheckTreeWidget *m_tree;
    QLabel *m_path;
    QCheckBox *m_recreate;
    QMenu *m_menu;
    VArchiviCheckNode *m_editing = nullptr;
    bool m_filled = false;
};
