#pragma once
#include "dedezov_gui_export.h"
#include "VResizableDialog.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class VPrintWizardModel;

// The print-command picker ("Comandi stampa"): a combo of sources, the
// tree of their commands, OK while a command (not a heading) is chosen.
class DEDEZOV_GUI_EXPORT VPrintWizard : public VResizableDialog {
    Q_OBJECT
public:
    explicit VPrintWizard(VPrintWizardModel &model, QWidget *parent = nullptr);

    void accept() override;

private:
    void loadSource(int index);
    void updateOk();
    void updateImage(QTreeWidgetItem *item, bool expanded);
    QIcon treeIcon(int image) const;

    VPrintWizardModel &m_model;
    QComboBox *m_sources;
    QTreeWidget *m_tree;
    QPushButton *m_ok;
};
