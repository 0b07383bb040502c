/*
 * Sets up the shared list dialog with the specifications engine, its title and archive kind 4, and
 * adds only an object name.
 */
#include "CGeneraCapDlg.h"
#include "CGeneraCap.h"
#include "GeneraTesti_p.h"

CGeneraCapDlg::CGeneraCapDlg(CLumoServerApp *app, const QString &path, QWidget *parent)
    : CGeneraListaDlg(std::make_unique<CGeneraCap>(app, path), app, GeneraTesti::TitoloCap, 4, parent)
{
    setObjectName(QStringLiteral("CGeneraCapDlg"));
}

CGeneraCapDlg::~CGeneraCapDlg() = default;
