/*
 * Sets up the item-list dialog with the maintenance engine, its caption and archive kind 7;
 * behaviour is inherited.
 */
#include "CGeneraManDlg.h"
#include "CGeneraMan.h"
#include "GeneraTesti_p.h"

CGeneraManDlg::CGeneraManDlg(CLumoServerApp *app, const QString &path, QWidget *parent)
    : CGeneraListaDlg(std::make_unique<CGeneraMan>(app, path), app, GeneraTesti::TitoloMan, 7, parent)
{
    setObjectName(QStringLiteral("CGeneraManDlg"));
}

CGeneraManDlg::~CGeneraManDlg() = default;
