#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

#include <memory>

class QPushButton;
class VEvidenziatoriGrid;
class VEvidenziatoriTable;
class VGridView;
class VdbDatabase;

// The highlighters of one list of an archive in a grid; "Colore..." picks
// the colour of the current row. Rows are stored as they are left; OK
// closes.
class DEDEZOV_GUI_EXPORT VEvidenziatoriDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 25003, idGrid = 8202 };

    VEvidenziatoriDlg(VdbDatabase *database, long idArchivio, unsigned char listType, QWidget *parent = nullptr);
    ~VEvidenziatoriDlg() override;

    VEvidenziatoriGrid &Grid() const { return *m_grid; }
    VGridView *View() const { return m_view; }
    // Picks the colour of the current row.
    void OnColor();
    void accept() override;
    void reject() override;

    // Runs the window modally; 1.
    static int Show(VdbDatabase *database, long idArchivio, unsigned char listType, QWidget *parent);

private:
    bool StorePending();

    std::unique_ptr<VEvidenziatoriTable> m_table;
    std::unique_ptr<VEvidenziatoriGrid> m_grid;
    VGridView *m_view;
    QPushButton *m_colorButton;
};
