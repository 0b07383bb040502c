#include "VArchiviReferenceFileDialog.h"

#include "VArchiviImportExport.h"

#include <QRegularExpression>
#include <QWidget>

QString VArchiviReferenceFileName(QWidget *parent, bool save, const QString &filter, const QString &suffix)
{
    VArchiviImportExport dialog(save ? 0 : 1, parent);
    // "Name (*.a *.b)" entries: the pattern is what the parenthesis at the
    // end holds; an entry without one matches every file.
    static const QRegularExpression tail(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    unsigned id = 0;
    for (const QString &entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = tail.match(entry);
        dialog.AddType(++id, entry.trimmed(), m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("*"), suffix);
    }
    // The table's own files first, whatever the names' order.
    dialog.SetPreferredType(1);
    if (dialog.DoModal() != VArchiviImportExport::IDOK)
        return QString();
    return dialog.GetPathName();
}
