#pragma once
#include "dedezov_export.h"
#include "VArchiviComponentChoiceWizard.h"

// The page that switches a component on (HTML page 8017, option buttons
// "componentEnable"; the choice is 1 at the start).
class DEDEZOV_EXPORT VArchiviComponentEnableWizard : public VArchiviComponentChoiceWizard {
public:
    VArchiviComponentEnableWizard() : VArchiviComponentChoiceWizard(1, "componentEnable") {}
    int OnWizardSetActivePage(int page) override;
};
