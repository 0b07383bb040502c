#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

class VArchiviApertiGrid;
class VGridView;
class VdbDatabase;

// Who has the archive open: the sessions of the other users, with OK to
// open it anyway, a command that clears the sessions (left by programs that
// ended without closing) and Cancel.
class DEDEZOV_GUI_EXPORT VArchiviApertiDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 32110, idGrid = 8202 };

    VArchiviApertiDlg(VdbDatabase *database, long id, QWidget *parent = nullptr);
    ~VArchiviApertiDlg() override;

    VArchiviApertiGrid &Grid() const { return *m_grid; }
    VGridView *View() const { return m_view; }
    void accept() override;
    void reject() override;
    void OnClear();

    // Shows the dialog modally; answers 1 (IDOK) to open the archive anyway.
    static int Run(VdbDatabase *database, long id);

private:
    VArchiviApertiGrid *m_grid;
    VGridView *m_view;
};
