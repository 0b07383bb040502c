#include "VArchiviImportExportDlg.h"

#include "VArchiviImportExport.h"
#include "VFileDialog.h"
#include "VUserFolders.h"

#include <QComboBox>
#include <QDir>

VArchiviImportExportDlg::VArchiviImportExportDlg(VArchiviImportExport &logic, QWidget *parent)
    : QFileDialog(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("VArchiviImportExportDlg"));
    // Qt's own dialog from the start: the type list below is one of its widgets.
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(logic.GetTitle());
    if (logic.IsImport()) {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
    } else {
        // A save dialog asks before it replaces a file.
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }
    setNameFilters(logic.GetNameFilters());
    // Entries may share a name: the type list is addressed by position.
    if (auto *types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        types->setCurrentIndex(logic.GetChosenIndex());
    setDefaultSuffix(logic.GetDefaultExtension());
    connect(this, &QFileDialog::filterSelected, this, &VArchiviImportExportDlg::OnFilterSelected);
    resize(760, 460);
    // Without a folder visited before in this run, Qt starts in the working
    // folder, which for a program the session bus started is the system's
    // root: start in the documents instead.
    if (directory().absolutePath() == QDir::currentPath())
        setDirectory(VUserFolders::Documents());
    VFileDialog::Prepare(*this);
}

VArchiviImportExportDlg::~VArchiviImportExportDlg() = default;

void VArchiviImportExportDlg::OnFilterSelected()
{
    auto *types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    const int index = types ? types->currentIndex() : int(nameFilters().indexOf(selectedNameFilter()));
    if (m_logic.OnTypeChange(index)) {
        reject();
        return;
    }
    setDefaultSuffix(m_logic.GetDefaultExtension());
}

int VArchiviImportExportDlg::Run(VArchiviImportExport &logic)
{
    VArchiviImportExportDlg dialog(logic, qobject_cast<QWidget *>(logic.GetParent()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return VArchiviImportExport::IDCANCEL;
    logic.SetPathName(dialog.selectedFiles().constFirst());
    return VArchiviImportExport::IDOK;
}
