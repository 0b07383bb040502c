#include "VArchiviReferenceFileDialog.h"

#include <QFileDialog>

QString VArchiviReferenceFileName(QWidget *parent, bool save, const QString &filter, const QString &suffix)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("referenceFileDialog"));
    // The same dialog on every desktop and offscreen, so keys reach it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
