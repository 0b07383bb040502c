#pragma once
#include "dedezov_export.h"
#include "VDockingPaneWizard.h"

#include <QString>

// The one page of a component wizard that asks whether the component is to
// change: its choice (1 change it, 0 leave it), exchanged with the option
// buttons of the page. The enable and the disable wizard differ only in
// their page, texts and buttons.
class DEDEZOV_EXPORT VArchiviComponentChoiceWizard : public VDockingPaneWizard {
public:
    long m_choice;
    int m_component = 0;
    QString m_description;

    int GetTotalPages() override { return 1; }
    int OnWizardKillActivePage(int page) override;
    void HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int page) override;

protected:
    VArchiviComponentChoiceWizard(long choice, const char *buttons) : m_choice(choice), m_buttons(buttons) {}
    // Fills the page's elements and shows the page.
    void ShowPage(int titleId, int bodyId);

private:
    const char *m_buttons;
};
