#pragma once
#include "dedezov_export.h"
#include "VArchiviComponentChoiceWizard.h"

// The page that switches a component off (HTML page 8016, option buttons
// "componentDisable"; the choice is 0 at the start). Its question says
// whether pages of the module follow.
class DEDEZOV_EXPORT VArchiviComponentDisableWizard : public VArchiviComponentChoiceWizard {
public:
    VArchiviComponentDisableWizard() : VArchiviComponentChoiceWizard(0, "componentDisable") {}
    int OnWizardSetActivePage(int page) override;
};
