#pragma once
#include "lumolink_gui_export.h"
#include "CGeneraCmpCnt.h"
#include "CGeneraDlgT.h"

class CGeneraCatGridWnd;
class QCheckBox;
class QComboBox;
class QLabel;

// The measurement generation dialog: the measurement archive of the job,
// the grid that maps its 20 categories and its zone to attributes of the
// model, the two options of the internal price list and the element
// filter. OK generates the formula rows, writes the result file over the
// exchange file and asks whether to open the archive in Quarzel. A run
// closes the dialog unless the user stopped it or it failed.
class LUMOLINK_GUI_EXPORT CGeneraCmpCntDlg : public CGeneraDlgT<CGeneraCmpCnt> {
    Q_OBJECT
public:
    CGeneraCmpCntDlg(CLumoServerApp *app, const QString &path, QWidget *parent = nullptr);
    ~CGeneraCmpCntDlg() override;

    CGeneraCatGridWnd *GetGrid() const { return m_grid; }

protected:
    // A run closes the dialog unless it failed: then the archive and the
    // user's choices stay for another OK.
    bool ChiudeDopo(int) const override { return !GetMotore().IsFallita(); }
    bool Prendi() override;
    void Mostra() override;

private:
    CGeneraCatGridWnd *m_grid;
    QLabel *m_elementi;
    QCheckBox *m_copia;
    QCheckBox *m_segnala;
    QComboBox *m_filtro;
};
