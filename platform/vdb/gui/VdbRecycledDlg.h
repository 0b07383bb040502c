#pragma once
#include "vdb_gui_export.h"

#include <QDialog>

class QTreeWidget;
class QPushButton;
class VdbRecordset;
class VdbRecycledBin;

// The recycle bin of a recordset: its deleted rows, which the user brings
// back where they were, drags onto a view of the table to restore them at a
// chosen place, or deletes for good. Modeless: one per recordset.
class VDB_GUI_EXPORT VdbRecycledDlg : public QDialog {
    Q_OBJECT
public:
    VdbRecycledDlg(VdbRecordset &recordset, QWidget *parent = nullptr);
    ~VdbRecycledDlg() override;

    QTreeWidget *List() const { return m_list; }
    void Reload();
    void RestoreSelected();
    void RemoveSelected();

    // The open dialog of a recordset; null when none.
    static VdbRecycledDlg *Find(const VdbRecordset *recordset);
    // Installs the dialog as the layer's recycle-bin dialog.
    static void Install();

private:
    QList<long> Selected() const;

    VdbRecycledBin *m_bin;
    QTreeWidget *m_list;
    QPushButton *m_restore;
    QPushButton *m_remove;
};
