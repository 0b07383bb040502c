/*
 * Reads and writes one integer setting; any nonzero value is stored as 1.
 */
#include "VWizard.h"
#include "VRegistry.h"

int WizardGetState()
{
    return VRegistry().GetProfileInt(QStringLiteral("Program"), QStringLiteral("Wizard"), 1);
}

void WizardSetState(int on)
{
    VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("Wizard"), on ? 1 : 0);
}
