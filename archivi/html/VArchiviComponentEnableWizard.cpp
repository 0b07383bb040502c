/*
 * Shows the page asking whether to switch the component on, and returns 1 so that it opens.
 */
#include "VArchiviComponentEnableWizard.h"
#include "VDockingPaneWizardSheet.h"

int VArchiviComponentEnableWizard::OnWizardSetActivePage(int)
{
    ShowPage(15058, 15059);
    GetSheet()->SetHtmlPageView(8017);
    return 1;
}
