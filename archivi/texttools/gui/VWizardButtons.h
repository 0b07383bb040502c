#pragma once

class QWizard;

// The library's names on a wizard's buttons, in the current language.
void VWizardButtonTexts(QWizard &wizard);
