#pragma once
#include "dedezov_gui_export.h"
#include "VCategorieStandardNomiGrid.h"
#include "VCategorieStandardNomiTable.h"

#include "VResizableDialog.h"

class VArchivi;
class VGridView;

// "Nomi categorie": the name and short name of each of the twenty
// subdivisions of the archive's job database. The grid edits copies; OK
// stores them, Annulla leaves every name as it was.
class DEDEZOV_GUI_EXPORT VCategorieStandardNomiDefDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 8038, idGrid = 8027 };

    // Without an archive the dialog is empty and stores nothing.
    explicit VCategorieStandardNomiDefDlg(VArchivi *archive, QWidget *parent = nullptr);
    ~VCategorieStandardNomiDefDlg() override;

    VCategorieStandardNomiGrid &GetGrid() { return m_core; }
    VGridView *GetGridView() const { return m_grid; }

    void accept() override;

private:
    VArchivi *m_pArchivi;
    VCategorieStandardNomiTable m_table;
    VCategorieStandardNomiGrid m_core;
    VGridView *m_grid;
};
