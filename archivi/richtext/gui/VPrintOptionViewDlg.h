#pragma once
#include "dedezov_gui_export.h"
#include "VPrintOptionView.h"
#include "VResizableDialog.h"

class QCheckBox;
class QListWidget;
class QPushButton;

// The list of an archive's named prints (dialog 8151): delete an entry or
// open its options. As a page of another sheet (page mode) it shows the use
// check and has no buttons of its own; as a dialog it has OK and Cancel.
class DEDEZOV_GUI_EXPORT VPrintOptionViewDlg : public VResizableDialog {
    Q_OBJECT
public:
    VPrintOptionViewDlg(VPrintOption &options, VArchivi *archive, VPrintOptionView::Mode mode, int *useFlag,
                        QWidget *parent = nullptr);

    VPrintOptionView &Logic() { return m_logic; }
    void accept() override;

private:
    void refresh();

    VPrintOptionView m_logic;
    QListWidget *m_pList;
    QCheckBox *m_pUse;
    QPushButton *m_pDelete;
    QPushButton *m_pOpen;
};
