/*
 * Sets up the reference table window for the payments and supplies its import and export commands.
 * The base class has the table and grid ready before the constructor's body runs. After the modal
 * run View only notifies the sink, with 0 and not the owner's address, and does not load the owner
 * again.
 */
#include "VPagamentiDlg.h"
#include "VArchiviReferenceFileDialog.h"
#include "VArchiviResource.h"
#include "VPagamenti.h"
#include "VPagamentiGrid.h"
#include "VPagamentiTable.h"

VPagamentiDlg::VPagamentiDlg(VPagamenti &owner, QWidget *parent)
    : VArchiviReferenceTableDlg(owner, parent)
{
    setObjectName(QStringLiteral("VPagamentiDlg"));
    SetPlacementName(QStringLiteral("VPagamentiDlg"));
    setWindowTitle(VArchiviLoadString(15604));
    // Comes before the resize below, because building the window sets its size to 480 by 320.
    CreateWindow(cmdImport, cmdExport, cmdClose, Import, Export);
    // The descriptions are long: room for them beside the names.
    resize(600, 300);
}

VPagamentiDlg::~VPagamentiDlg() = default;

int VPagamentiDlg::View(VPagamenti &owner, QWidget *parent)
{
    VPagamentiDlg dlg(owner, parent);
    dlg.exec();
    VPagamenti::s_Sink.SinkAdvise(qintptr(0));
    return 1;
}

int VPagamentiDlg::Export(VPagamenti &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, true, VArchiviLoadString(15435), QStringLiteral("pag"));
    return path.isEmpty() ? 0 : owner.ExportFile(path);
}

int VPagamentiDlg::Import(VPagamenti &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, false, VArchiviLoadString(15435), QStringLiteral("pag"));
    // A cancelled dialog answers 0, so the base window skips its reload; a chosen file answers 1
    // and causes one.
    if (path.isEmpty())
        return 0;
    owner.ImportFile(path);
    return 1;
}
