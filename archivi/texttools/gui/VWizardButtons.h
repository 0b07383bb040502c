#pragma once
#include "dedezov_gui_export.h"

class QWizard;

// The library's names on a wizard's buttons, in the current language.
DEDEZOV_GUI_EXPORT void VWizardButtonTexts(QWizard &wizard);
