#pragma once
#include "lumolink_gui_export.h"
#include "CGeneraListaDlg.h"

// The generation of the specification articles of the add-in's item list into a
// specifications archive of the job (kind 4).
class LUMOLINK_GUI_EXPORT CGeneraCapDlg : public CGeneraListaDlg {
    Q_OBJECT
public:
    CGeneraCapDlg(CLumoServerApp *app, const QString &path, QWidget *parent = nullptr);
    ~CGeneraCapDlg() override;
};
