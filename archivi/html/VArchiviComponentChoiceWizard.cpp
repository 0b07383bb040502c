/*
 * Fills the texts of a yes-or-no page and exchanges its option buttons with m_choice. A derived
 * wizard calls ShowPage when its page becomes active, and leaving the page triggers an exchange.
 */
#include "VArchiviComponentChoiceWizard.h"
#include "VDockingPaneWizardSheet.h"

#include "VArchiviComponents.h"
#include "VArchiviStartup.h"

int VArchiviComponentChoiceWizard::OnWizardKillActivePage(int)
{
    GetSheet()->HtmlPageViewUpdateData(1);
    return 1;
}

// m_buttons is only a pointer to the caller's string and is read at each exchange, so the string
// must live as long as the wizard.
void VArchiviComponentChoiceWizard::HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int)
{
    VDockingPaneWizardSheet::DDX_HtmlPageView_Radio_Value(dx, QLatin1String(m_buttons), m_choice);
}

void VArchiviComponentChoiceWizard::ShowPage(int titleId, int bodyId)
{
    VDockingPaneWizardSheet *sheet = GetSheet();
    const VResourceLanguage &texts = VArchiviStartup::s_RESOURCE;
    sheet->SetPageTitle(texts.LoadString(titleId));
    sheet->SetPageBody(texts.LoadString(bodyId).toHtmlEscaped());
    // Clears old elements before setting new ones, so a derived wizard must add its own after
    // ShowPage. Choosing the page with SetHtmlPageView is also left to it.
    sheet->HtmlPageViewCreateRemoveAllElement();
    // Names and descriptions are texts, never markup of the page.
    sheet->HtmlPageViewCreateSetElement(QStringLiteral("componentname"),
                                        VArchiviComponents::GetName(m_component).toHtmlEscaped());
    sheet->HtmlPageViewCreateSetElement(QStringLiteral("description"), m_description.toHtmlEscaped());
}
