/*
 * Single entry point that registers the login dialog with the library.
 */
#include "VArchiviWebGuiInstall.h"
#include "VArchiviLoginUserDlg.h"

void VArchiviWebGuiInstall()
{
    VArchiviLoginUserDlg::Install();
}
