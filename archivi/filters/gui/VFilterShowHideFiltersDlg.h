#pragma once
#include "dedezov_gui_export.h"
#include "VFilterShowHideFilters.h"
#include <QDialog>

class QTreeWidget;

// The dialog in which the user ticks the filters a pane shows: one line per
// listed filter, a button that ticks or clears them all, OK and Cancel.
class DEDEZOV_GUI_EXPORT VFilterShowHideFiltersDlg : public QDialog {
    Q_OBJECT
public:
    explicit VFilterShowHideFiltersDlg(QWidget *parent = nullptr);
    ~VFilterShowHideFiltersDlg() override;

    void SetRecords(const QList<VFilterStatusInfo> &records);
    const QList<VFilterStatusInfo> &GetRecords() const { return m_logic.GetRecords(); }

    void accept() override;

private:
    void OnTickAll();

    VFilterShowHideFilters m_logic;
    QTreeWidget *m_tree;
};
