#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

class VArchiviTrovaList;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QPushButton;

// The find-archive dialog (8136): a name pattern and a type; Cerca lists
// the hits anywhere in the catalogue; a double-click picks one.
class DEDEZOV_GUI_EXPORT VArchiviTrovaDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 8136, idName = 8135, idList = 8142, idType = 8146 };
    explicit VArchiviTrovaDlg(VArchiviTrovaList &find, QWidget *parent = nullptr);
    ~VArchiviTrovaDlg() override;

    QLineEdit *NameEdit() const { return m_name; }
    QComboBox *TypeCombo() const { return m_type; }
    QTreeWidget *List() const { return m_list; }
    void OnSearch();
    // Installs the window of VArchiviTrova.
    static void Install();

private:
    VArchiviTrovaList &m_find;
    QLineEdit *m_name;
    QComboBox *m_type;
    QTreeWidget *m_list;
    QPushButton *m_search;
};
