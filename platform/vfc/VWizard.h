#pragma once
#include "vfc_export.h"

// Whether the program's wizards are switched on (the user may switch them
// off to run their work without asking): setting "Program"/"Wizard", on by
// default.
VFC_EXPORT int WizardGetState();
VFC_EXPORT void WizardSetState(int on);
