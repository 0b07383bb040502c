#pragma once
#include "dedezov_gui_export.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class VdbDatabase;

// Picks a user (mode 0) or a user or group (mode 1) of the database's
// server, as the user directory lists them.
class DEDEZOV_GUI_EXPORT CPermissionUserSelDialog : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 8015, idList = 8022 };
    CPermissionUserSelDialog(VdbDatabase *database, int mode = 1, QWidget *parent = nullptr);

    QString GetName() const { return m_name; }
    int IsUser() const { return m_isUser; }
    QListWidget *List() const { return m_list; }

private:
    void OnSelChange();

    VdbDatabase *m_pDatabase;
    int m_mode;
    QString m_name;
    int m_isUser = 1;
    QListWidget *m_list;
    QPushButton *m_ok;
};

// Runs the picker; on OK the chosen name and 1, else 0.
DEDEZOV_GUI_EXPORT int VArchiviPermissionUserSelect(VdbDatabase *database, int mode, QString &name, QWidget *parent = nullptr);
