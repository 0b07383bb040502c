#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

class VArchiviFormatiSelectGrid;
class VGridView;

// "Definizione Formati": the display patterns of the archive's supported
// types; a pattern cell opens the number or date picker.
class DEDEZOV_GUI_EXPORT VArchiviFormatiSelectDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 8032, idGrid = 8027 };

    explicit VArchiviFormatiSelectDlg(VArchiviFormatiSelectGrid &grid, QWidget *parent = nullptr);
    ~VArchiviFormatiSelectDlg() override;

    VGridView *View() const { return m_view; }
    // Opens the picker of a row (the cell activation of the pattern column).
    void Pick(int row);
    void done(int result) override;

    // What the pickers are: replaceable for tests. Non-zero when confirmed.
    using Picker = int (*)(bool date, QString &pattern, QWidget *parent);
    static void SetPicker(Picker picker);

    static int Run(VArchiviFormatiSelectGrid &grid, QObject *parent);

private:
    VArchiviFormatiSelectGrid &m_grid;
    VGridView *m_view;
};
