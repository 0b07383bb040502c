#pragma once
#include "lumolink_gui_export.h"
#include "CGeneraDlgT.h"
#include "CGeneraLista.h"

class QLabel;

// What the specification and the maintenance dialogs share over the
// item-list file of the add-in: how many items of the list can be
// generated, and the summary of a run.
class LUMOLINK_GUI_EXPORT CGeneraListaDlg : public CGeneraDlgT<CGeneraLista> {
    Q_OBJECT
public:
    ~CGeneraListaDlg() override;

protected:
    // tipo: the kind of the target archive (4 or 7).
    CGeneraListaDlg(std::unique_ptr<CGeneraLista> motore, CLumoServerApp *app, int titolo, int tipo, QWidget *parent);

    QString Riepilogo() const override;
    void Mostra() override;

private:
    QLabel *m_voci;
};
