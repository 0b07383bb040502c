/*
 * Fills and opens the disable page, wording its question and choice by how many wizards the sheet
 * holds.
 */
#include "VArchiviComponentDisableWizard.h"
#include "VDockingPaneWizardSheet.h"

#include "VArchiviStartup.h"

int VArchiviComponentDisableWizard::OnWizardSetActivePage(int)
{
    ShowPage(15052, 15053);
    VDockingPaneWizardSheet *sheet = GetSheet();
    // A single wizard uses texts 15055 and 15057; with three, for example, 15054 and 15056 are
    // used.
    const bool alone = sheet->CountWizard() < 2;
    const VResourceLanguage &texts = VArchiviStartup::s_RESOURCE;
    sheet->HtmlPageViewCreateSetElement(QStringLiteral("modifDomanda"),
                                        texts.LoadString(alone ? 15055 : 15054).toHtmlEscaped());
    sheet->HtmlPageViewCreateSetElement(QStringLiteral("modifScelta"),
                                        texts.LoadString(alone ? 15057 : 15056).toHtmlEscaped());
    // Comes last, once all elements of the page are set.
    sheet->SetHtmlPageView(8016);
    return 1;
}
