#pragma once
#include "dedezov_gui_export.h"
#include <QString>

class QWidget;

// The file a reference table is exported to (save) or imported from,
// through the library's import and export file dialog: filter is the
// table's file filter ("Name (*.ext);;..."), suffix the extension a name
// without one gets. Empty when the user cancels.
DEDEZOV_GUI_EXPORT QString VArchiviReferenceFileName(QWidget *parent, bool save, const QString &filter,
                                                     const QString &suffix);
