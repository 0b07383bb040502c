/*
 * Supplies the answers of a wizard that overrides nothing: page changes get 1, and clicks, focus
 * losses, links and commands are reported as not handled. GetPage is the one method here that
 * needs the sheet.
 */
#include "VDockingPaneWizard.h"
#include "VDockingPaneWizardSheet.h"

#include "VDHtmlDialog.h"

VDockingPaneWizard::~VDockingPaneWizard() = default;

int VDockingPaneWizard::OnWizardSetActivePage(int)
{
    return 1;
}

int VDockingPaneWizard::OnWizardKillActivePage(int)
{
    return 1;
}

void VDockingPaneWizard::HtmlPageViewDoDataExchange(VDHtmlDataExchange *, int) {}

long VDockingPaneWizard::OnHtmlPageViewOnClick(const QString &)
{
    return VDHtmlDialog::DISP_E_MEMBERNOTFOUND;
}

long VDockingPaneWizard::OnHtmlPageViewOnFocusOut(const QString &)
{
    return VDHtmlDialog::DISP_E_MEMBERNOTFOUND;
}

int VDockingPaneWizard::OnHtmlCommand(VHTTPCommand &, const QByteArray &)
{
    return 0;
}

int VDockingPaneWizard::OnCmdMsgUpdate(int, bool &, int)
{
    return 0;
}

int VDockingPaneWizard::OnCmdMsgCommand(unsigned, int)
{
    return 0;
}

int VDockingPaneWizard::GetPage() const
{
    // Pages count from 1, so 0 cannot be taken for a real page.
    if (!m_pSheet)
        return 0;
    int page = 0;
    m_pSheet->GetWizard(m_pSheet->GetCurrentPage(), &page);
    return page;
}
