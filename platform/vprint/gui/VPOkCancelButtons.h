#pragma once
#include "vprint_gui_export.h"

class QDialog;
class QDialogButtonBox;

// OK and "Annulla" in the program's language, wired to the dialog's accept
// and reject.
VPRINT_GUI_EXPORT QDialogButtonBox *VPOkCancelButtons(QDialog *dialog);
