#pragma once
#include "dedezov_gui_export.h"
#include <QDialog>

class QTreeWidget;
class VdbRecordset;

// The recycle bin of a recordset: the records deleted from it, dragged back
// into the tree of the filter to be restored. Modeless; the recordset knows
// while it shows.
class DEDEZOV_GUI_EXPORT VdbRecycledDlg : public QDialog {
    Q_OBJECT
public:
    VdbRecycledDlg(VdbRecordset &recordset, QWidget *parent = nullptr);
    ~VdbRecycledDlg() override;
    void Reload();
    QTreeWidget *GetList() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VdbRecordset &m_recordset;
    QTreeWidget *m_list;
    QPoint m_press;
};
