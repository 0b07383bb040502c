#pragma once
#include "dedezov_gui_export.h"

class QWidget;
class VdbDatabase;

// The standard chapters of a job database written to a file or read from
// one, the file chosen in the library's import and export dialog. The
// chapters' filter item offers both on its top node.
class DEDEZOV_GUI_EXPORT VCapitoliStandardFileDlg {
public:
    // 0 when the user cancels; otherwise what the export or the import of
    // the file answers (1 when the chapters were written or read).
    static int Export(VdbDatabase *database, QWidget *parent = nullptr);
    static int Import(VdbDatabase *database, QWidget *parent = nullptr);
};
