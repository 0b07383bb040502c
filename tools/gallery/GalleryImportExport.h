#pragma once
#include <QString>

class QWidget;
class VArchiviImportExport;

// The window of the library's import/export dialog over logic, its entries
// sorted as the dialog shows them, looking into folder.
QWidget *GalleryImportExportDialog(VArchiviImportExport &logic, const QString &folder);
