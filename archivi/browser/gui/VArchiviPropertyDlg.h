#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

#include <QList>

class CPermissionDialog;
class VArchiviPropertySheet;
class VArchiviPropertyDefine;
class VdbDatabase;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The archive properties sheet: "Generale" (name, path, type, database,
// model, data bank, job, creation date), "Protezione" where rights are in
// force, the providers' pages and the note. OK writes the edited columns
// through VArchiviPropertySheet; the rights page writes its own on "Applica"
// and on OK.
class DEDEZOV_GUI_EXPORT VArchiviPropertyDlg : public VResizableDialog {
    Q_OBJECT
public:
    VArchiviPropertyDlg(VArchiviPropertySheet &sheet, QWidget *parent = nullptr);
    ~VArchiviPropertyDlg() override;

    QTabWidget *Tabs() const { return m_tabs; }
    QLineEdit *ModelEdit() const { return m_model; }
    QCheckBox *BancaDatiBox() const { return m_bancaDati; }
    QCheckBox *LavoroBox() const { return m_lavoro; }
    QDateTimeEdit *CreationEdit() const { return m_creation; }
    QPlainTextEdit *NoteEdit() const { return m_note; }
    // Null where rights are not in force on the database.
    CPermissionDialog *RightsPage() const { return m_rights; }
    QPushButton *ApplyButton() const { return m_apply; }

    void accept() override;

    // Runs the sheet of row id; true when it ended with OK.
    static bool Run(QWidget *parent, VdbDatabase *database, long id);
    // Installs it as VArchiviProperty and the browser's properties command.
    static void Install();

private:
    QWidget *GeneralPage();
    void AddRightsPage();
    void OnLavoroClicked();

    VArchiviPropertySheet &m_sheet;
    QTabWidget *m_tabs;
    QLineEdit *m_model = nullptr;
    QCheckBox *m_bancaDati = nullptr;
    QCheckBox *m_lavoro = nullptr;
    QDateTimeEdit *m_creation = nullptr;
    QPlainTextEdit *m_note = nullptr;
    CPermissionDialog *m_rights = nullptr;
    QPushButton *m_apply = nullptr;
};
