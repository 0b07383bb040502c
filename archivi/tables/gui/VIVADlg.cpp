/*
 * Sets up the reference table window for the VAT rates and supplies its two file commands. The
 * base class opens the table and loads the grid before this constructor's body runs, and
 * CreateWindow then builds the widgets over them. View runs the window and brings the owner up to
 * date afterwards.
 */
#include "VIVADlg.h"
#include "VArchiviReferenceFileDialog.h"
#include "VArchiviResource.h"
#include "VIVA.h"
#include "VIVAGrid.h"
#include "VIVATable.h"

VIVADlg::VIVADlg(VIVA &owner, QWidget *parent)
    : VArchiviReferenceTableDlg(owner, parent)
{
    setObjectName(QStringLiteral("VIVADlg"));
    SetPlacementName(QStringLiteral("VIVADlg"));
    setWindowTitle(VArchiviLoadString(15603));
    CreateWindow(cmdImport, cmdExport, cmdClose, Import, Export);
}

VIVADlg::~VIVADlg() = default;

int VIVADlg::View(VIVA &owner, QWidget *parent)
{
    VIVADlg dlg(owner, parent);
    dlg.exec();
    // Rows may have been stored however the window was closed, so the owner loads again in every
    // case, and before the sink is told.
    owner.Load();
    VIVA::s_Sink.SinkAdvise(reinterpret_cast<qintptr>(&owner));
    return 1;
}

int VIVADlg::Export(VIVA &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, true, VArchiviLoadString(15423), QStringLiteral("I.V.A."));
    return path.isEmpty() ? 0 : owner.ExportFile(path);
}

int VIVADlg::Import(VIVA &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, false, VArchiviLoadString(15423), VArchiviLoadString(15424));
    if (path.isEmpty())
        return 0;
    owner.ImportFile(path);
    // Any chosen file answers 1, which makes the base window open the table and load the grid
    // again.
    return 1;
}
