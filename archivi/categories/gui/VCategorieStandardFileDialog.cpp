/*
 * Asks for one file name with Qt's own dialog, set up for saving or for opening from the same four
 * parameters.
 */
#include "VCategorieStandardFileDialog.h"

#include "VArchiviResource.h"

#include <QFileDialog>

QString VCategorieStandardFileDialog(QWidget *parent, bool save, int extensionId, int filterId)
{
    const VResourceLanguage &res = VArchiviResource();
    QFileDialog dialog(parent);
    // The filter resource holds its alternatives in one string: "A (*.a);;B (*.b)" gives two name
    // filters.
    dialog.setNameFilters(res.LoadString(filterId).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(res.LoadString(extensionId));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
