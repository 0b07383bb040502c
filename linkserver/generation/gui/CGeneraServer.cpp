/*
 * Fills the server's table of modal operations with one factory for each generation dialog. A
 * factory builds the dialog and hands it to a CGeneraOperation, which deletes it.
 */
#include "CGeneraServer.h"
#include "CGeneraCapDlg.h"
#include "CGeneraCmpCntDlg.h"
#include "CGeneraManDlg.h"
#include "CGeneraOperation.h"
#include "CGenerateSicurezzaDlg.h"

#include "CServerOperations.h"

#include <QApplication>

namespace {

template <class D>
CModalOperation *Make(CLumoServerApp &app, const QString &path)
{
    // Widgets need a QApplication; under a plain QCoreApplication the cast gives null and no
    // dialog is built.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return new CGeneraOperation(new D(&app, path));
}

} // namespace

void CGeneraServer::Install(CServerOperations &operations)
{
    // Operation ids are one above their slot in the table, hence the subtraction.
    operations.modal[CServerOperations::GeneraCmpCnt - 1] = &Make<CGeneraCmpCntDlg>;
    operations.modal[CServerOperations::GeneraSic - 1] = &Make<CGenerateSicurezzaDlg>;
    operations.modal[CServerOperations::GeneraCap - 1] = &Make<CGeneraCapDlg>;
    operations.modal[CServerOperations::GeneraMan - 1] = &Make<CGeneraManDlg>;
}
