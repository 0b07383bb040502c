#pragma once
#include "dedezov_gui_export.h"

class QDialog;
class QDialogButtonBox;

// "OK" and "Annulla" of a dialog whose grid takes Return (a value being
// typed is stored, the dialog is not closed): no default button. Named
// "buttons", wired to accept and reject.
DEDEZOV_GUI_EXPORT QDialogButtonBox *VCategorieStandardButtons(QDialog *dialog);
