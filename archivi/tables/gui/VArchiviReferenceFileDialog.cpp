/*
 * Runs the import and export file dialog modally, built with 0 to save and 1 to open, and turns
 * every result but IDOK into an empty path.
 */
#include "VArchiviReferenceFileDialog.h"

#include "VArchiviImportExport.h"

#include <QWidget>

QString VArchiviReferenceFileName(QWidget *parent, bool save, const QString &filter, const QString &suffix)
{
    VArchiviImportExport dialog(save ? 0 : 1, parent);
    dialog.AddTypes(1, filter, suffix);
    // The table's own files first, whatever the names' order.
    dialog.SetPreferredType(1);
    if (dialog.DoModal() != VArchiviImportExport::IDOK)
        return QString();
    return dialog.GetPathName();
}
