/*
 * Asks for a file and hands its path to the chapters' table, which does the reading or writing. A
 * callback registered while static objects are initialised leads the chapters' filter item here,
 * so the filter code needs no link to the widgets.
 */
#include "VCapitoliStandardFileDlg.h"
#include "VArchiviReferenceFileDialog.h"
#include "VArchiviResource.h"
#include "VCapitoliStandardFilter.h"
#include "VCapitoliStandardTable.h"

#include <QApplication>

namespace {

constexpr int kCapFileExtension = 15303;
constexpr int kCapFileFilter = 15304;

QString capFileName(QWidget *parent, bool save)
{
    return VArchiviReferenceFileName(parent, save, VArchiviLoadString(kCapFileFilter),
                                     VArchiviLoadString(kCapFileExtension));
}

// The chapters' filter item reaches the dialogs once the library's widgets
// are loaded.
const bool s_capFileDialogInstalled = [] {
    VCapitoliStandardFilter::SetFileDialog([](VdbDatabase *database, int open) {
        QWidget *parent = QApplication::activeWindow();
        // The parent is the window active when the command runs, not when the callback is
        // registered. A nonzero open imports, 0 exports.
        return open ? VCapitoliStandardFileDlg::Import(database, parent)
                    : VCapitoliStandardFileDlg::Export(database, parent);
    });
    return true;
}();

} // namespace

int VCapitoliStandardFileDlg::Export(VdbDatabase *database, QWidget *parent)
{
    const QString path = capFileName(parent, true);
    // An empty path means the dialog was cancelled, so the database is not touched.
    return path.isEmpty() ? 0 : VCapitoliStandardTable::ExportFile(database, path);
}

int VCapitoliStandardFileDlg::Import(VdbDatabase *database, QWidget *parent)
{
    const QString path = capFileName(parent, false);
    return path.isEmpty() ? 0 : VCapitoliStandardTable::ImportFile(database, path);
}
