/*
 * Opens the event categories of a database in a modal window and moves them to and from files. The
 * constructor hands the static Import and Export to the base window, and both can also be called
 * without the dialog. Each asks for a file name first and then leaves the work to the owner.
 */
#include "VArchiviEventiCategoriaDlg.h"
#include "VArchiviEventiCategoria.h"
#include "VArchiviEventiCategoriaGrid.h"
#include "VArchiviEventiCategoriaTable.h"
#include "VArchiviReferenceFileDialog.h"
#include "VArchiviResource.h"

VArchiviEventiCategoriaDlg::VArchiviEventiCategoriaDlg(VArchiviEventiCategoria &owner, QWidget *parent)
    : VArchiviReferenceTableDlg(owner, parent)
{
    setObjectName(QStringLiteral("VArchiviEventiCategoriaDlg"));
    setWindowTitle(VArchiviLoadString(15605));
    CreateWindow(cmdImport, cmdExport, cmdClose, Import, Export);
    resize(300, 320);
}

VArchiviEventiCategoriaDlg::~VArchiviEventiCategoriaDlg() = default;

int VArchiviEventiCategoriaDlg::View(VArchiviEventiCategoria &owner, QWidget *parent)
{
    // The dialog works on the caller's owner, which must live until exec returns.
    VArchiviEventiCategoriaDlg dlg(owner, parent);
    dlg.exec();
    return 1;
}

int VArchiviEventiCategoriaDlg::Export(VArchiviEventiCategoria &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, true, VArchiviLoadString(15072), QStringLiteral("cat"));
    // An empty path means that no file was chosen; 0 is returned and the owner is not called.
    return path.isEmpty() ? 0 : owner.ExportFile(path);
}

int VArchiviEventiCategoriaDlg::Import(VArchiviEventiCategoria &owner, QWidget *parent)
{
    const QString path = VArchiviReferenceFileName(parent, false, VArchiviLoadString(15072), QStringLiteral("cat"));
    if (path.isEmpty())
        return 0;
    owner.ImportFile(path);
    return 1;
}
