#pragma once
#include "dedezov_gui_export.h"

#include <QString>

class QWidget;

// The file of an export or an import: a save dialog that asks before
// overwriting, or an open dialog, with the default extension and the
// filter of the string table. Empty when the user cancelled.
DEDEZOV_GUI_EXPORT QString VCategorieStandardFileDialog(QWidget *parent, bool save, int extensionId, int filterId);
