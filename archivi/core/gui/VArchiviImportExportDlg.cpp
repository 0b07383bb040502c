#include "VArchiviImportExportDlg.h"

#include "VArchiviImportExport.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace {
// Qt sizes the detail columns for its English headings and dates: the
// Italian "Dimensioni" and a whole date would be cut.
void fitDetailColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view || !view->model())
        return;
    QHeaderView *header = view->header();
    const QFontMetrics metrics(header->font());
    const int padding = 2 * metrics.averageCharWidth() + 24; // margins and the sort arrow
    const QString date = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    for (int column = 1; column < header->count(); ++column) {
        int width = metrics.horizontalAdvance(view->model()->headerData(column, Qt::Horizontal).toString());
        if (column == header->count() - 1)
            width = std::max(width, metrics.horizontalAdvance(date));
        header->resizeSection(column, std::max(header->sectionSize(column), width + padding));
    }
}
} // namespace

VArchiviImportExportDlg::VArchiviImportExportDlg(VArchiviImportExport &logic, QWidget *parent)
    : QFileDialog(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("VArchiviImportExportDlg"));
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
    fitDetailColumns(*this);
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
