#pragma once
#include "lumolink_gui_export.h"
#include "CGeneraListaDlg.h"

// The generation of the maintenance units of the add-in's item list into a
// maintenance plan of the job (kind 7).
class LUMOLINK_GUI_EXPORT CGeneraManDlg : public CGeneraListaDlg {
    Q_OBJECT
public:
    CGeneraManDlg(CLumoServerApp *app, const QString &path, QWidget *parent = nullptr);
    ~CGeneraManDlg() override;
};
