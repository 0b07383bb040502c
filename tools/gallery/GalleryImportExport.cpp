#include "GalleryImportExport.h"

#include "VArchiviImportExport.h"
#include "VArchiviImportExportDlg.h"

QWidget *GalleryImportExportDialog(VArchiviImportExport &logic, const QString &folder)
{
    // DoModal sorts the entries; a window that answers at once stands in
    // for the real one meanwhile.
    VArchiviImportExport::SetWindow([](VArchiviImportExport &) { return 2; });
    logic.DoModal();
    VArchiviImportExport::SetWindow(VArchiviImportExportDlg::Run);
    auto *dialog = new VArchiviImportExportDlg(logic);
    dialog->setDirectory(folder);
    return dialog;
}
