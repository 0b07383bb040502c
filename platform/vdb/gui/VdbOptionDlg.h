#pragma once
#include "vdb_gui_export.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class VdbOptionChoice;

// The database-choice dialog: the database file, a new one where allowed,
// and the ask-at-start option. OK applies the choice and stays open when
// the database cannot be opened.
class VDB_GUI_EXPORT VdbOptionDlg : public QDialog {
    Q_OBJECT
public:
    VdbOptionDlg(VdbOptionChoice &choice, QWidget *parent = nullptr);
    void accept() override;

    QLineEdit *FileEdit() const { return m_file; }
    QCheckBox *CreateBox() const { return m_create; }
    QCheckBox *AskBox() const { return m_ask; }

    // Installs the dialog as the layer's database choice.
    static void Install();

private:
    void Browse();

    VdbOptionChoice &m_choice;
    QLineEdit *m_file;
    QCheckBox *m_create;
    QCheckBox *m_ask;
};
