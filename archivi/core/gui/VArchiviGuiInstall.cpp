/*
 * Registers the functions that open dialogs with the classes that ask for a window, which then
 * reach the dialogs through these hooks. No dialog is opened during the registration itself.
 */
#include "VArchiviGuiInstall.h"
#include "VArchiviApertiDlg.h"
#include "VArchiviEventiCategoriaDlg.h"
#include "VArchiviFormatiSelectDlg.h"
#include "VPagamentiDlg.h"
#include "VArchiviImportExportDlg.h"
#include "COpenSaveArchivioDlg.h"

#include "VArchiviAperti.h"
#include "VArchiviDatabases.h"
#include "VArchiviEventiCategoriaFilter.h"
#include "VArchiviFormat.h"
#include "VPagamentiFilter.h"
#include "VArchiviImportExport.h"
#include "VdbOptionChoice.h"
#include "VdbOptionDlg.h"
#include "VdbRecycledDlg.h"

void VArchiviGuiInstall()
{
    VArchiviAperti::SetWhoHasItDialog(VArchiviApertiDlg::Run);
    VArchiviFormat::SetShowDialog(VArchiviFormatiSelectDlg::Run);
    // The lambda bridges the hook, which passes only the owner, and View, which also takes a
    // parent; the window gets none.
    VPagamentiFilter::SetEditor([](VPagamenti &owner) { VPagamentiDlg::View(owner, nullptr); });
    VArchiviEventiCategoriaFilter::SetEditor(
        [](VArchiviEventiCategoria &owner) { VArchiviEventiCategoriaDlg::View(owner, nullptr); });
    VArchiviImportExport::SetWindow(VArchiviImportExportDlg::Run);
    // The archive browser and the new-archive sheet for the choose and
    // create functions.
    COpenSaveArchivioDlg::Install();
    VdbOptionDlg::Install();
    VdbRecycledDlg::Install();
    // VdbOption works on an int, so ask goes in as 0 or 1 and is copied back whatever the result.
    VArchiviDatabases::Instance().SetOptionDialog([](VdbDatabase *database, bool &ask) {
        int a = ask ? 1 : 0;
        const int result = VdbOption(database, 1, nullptr, 1, &a);
        ask = a != 0;
        return result;
    });
}
