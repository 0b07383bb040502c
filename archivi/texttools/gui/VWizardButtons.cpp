/*
 * Replaces four standard button texts with resource strings, looked up at each call, so an open
 * wizard keeps those it got.
 */
#include "VWizardButtons.h"
#include "VArchiviResource.h"

#include <QWizard>

void VWizardButtonTexts(QWizard &wizard)
{
    wizard.setButtonText(QWizard::BackButton, VArchiviLoadString(15746));
    wizard.setButtonText(QWizard::NextButton, VArchiviLoadString(15747));
    wizard.setButtonText(QWizard::FinishButton, VArchiviLoadString(15748));
    wizard.setButtonText(QWizard::CancelButton, VArchiviLoadString(15749));
}
