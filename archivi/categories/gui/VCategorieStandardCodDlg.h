#pragma once
#include "dedezov_gui_export.h"
#include "VCategorieStandardCod.h"
#include "VCategorieStandardCodGrid.h"

#include "VResizableDialog.h"

class QRadioButton;
class VCategorieStandardView;
class VGridView;

// "Ricodifica": the pattern of each tree level and whether all categories
// or only the selected ones are renumbered. OK renumbers under a progress
// window; the view then shows the new codes.
class DEDEZOV_GUI_EXPORT VCategorieStandardCodDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 16153, idAll = 16148, idSelected = 16125, idGrid = 8216 };

    VCategorieStandardCodDlg(VCategorieStandardView *view, QWidget *parent = nullptr);
    ~VCategorieStandardCodDlg() override;

    VCategorieStandardCod &GetCod() { return m_cod; }
    VGridView *GetGridView() const { return m_grid; }
    QRadioButton *GetAll() const { return m_all; }
    QRadioButton *GetSelected() const { return m_selected; }

    void accept() override;

private:
    VCategorieStandardView *m_pView;
    VCategorieStandardCod m_cod;
    VCategorieStandardCodGrid m_core;
    VGridView *m_grid;
    QRadioButton *m_all;
    QRadioButton *m_selected;
};
