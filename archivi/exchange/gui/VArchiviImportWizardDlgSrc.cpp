/*
 * Shows the export files found under a source folder and lets the user tick them. The folder and
 * the ticks live in the sheet's source model: the first page sets the starting folder, and
 * browsing here replaces it. Either way Fill scans the folder and then shows the result, and the
 * summary page collects the ticked files later.
 */
#include "VArchiviImportWizardDlgSrc.h"
#include "VArchiviCheckTreeWidget.h"
#include "VArchiviImportWizardDlg.h"

#include "VArchiviResource.h"
#include "VFileDialog.h"
#include "VProgress.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VArchiviImportWizardDlgSrc::VArchiviImportWizardDlgSrc(VArchiviImportWizardDlg &sheet, QWidget *parent)
    : QWizardPage(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlgSrc"));
    setTitle(VArchiviLoadString(17336));
    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("folder"));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *browseButton = new QPushButton(VArchiviLoadString(17312), this);
    browseButton->setObjectName(QStringLiteral("browse"));
    m_tree = new VArchiviCheckTreeWidget(true, this);
    m_tree->setObjectName(QStringLiteral("tree"));
    // The model's own answer to the click is passed back to the tree, so the model decides the
    // outcome.
    m_tree->m_onClick = [this](VArchiviCheckNode *node, bool checked) { return m_sheet.Src().Click(node, checked); };
    connect(browseButton, &QPushButton::clicked, this, &VArchiviImportWizardDlgSrc::browse);
    auto *top = new QHBoxLayout;
    // This label has no buddy widget, so Qt would show the shortcut's ampersand as plain text; it
    // is taken out.
    top->addWidget(new QLabel(VArchiviLoadString(17311).remove(QLatin1Char('&')), this));
    top->addWidget(m_folder, 1);
    top->addWidget(browseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tree, 1);
    layout->addLayout(m_tree->SelectButtons(this, [this](bool checked) { m_sheet.Src().SelectAll(checked); }));
}

void VArchiviImportWizardDlgSrc::initializePage()
{
    // Scans on every entry, because the first page may have set another source folder since the
    // last visit.
    Fill();
    m_tree->setFocus();
}

void VArchiviImportWizardDlgSrc::Fill()
{
    m_folder->setText(QDir::toNativeSeparators(m_sheet.Src().m_strSource));
    std::unique_ptr<VProgress> progress = VProgress::Create();
    progress->SetTitle(VArchiviLoadString(15129));
    m_sheet.Src().ScanFolder(progress.get());
    // Ends the progress display before the tree is shown, once the scan is over.
    progress.reset();
    // Folded: a large folder tree opens at its first level.
    m_tree->Show(m_sheet.Src().Root(), false);
}

void VArchiviImportWizardDlgSrc::browse()
{
    const QString folder = VFileDialog::GetExistingDirectory(this, VArchiviLoadString(15128), m_sheet.Src().m_strSource);
    // Cancelling leaves the folder, the tree and its ticks untouched.
    if (folder.isEmpty())
        return;
    // Must come before Fill, which takes both the label text and the folder to scan from the
    // model.
    m_sheet.Src().m_strSource = folder;
    VArchiviImportSrcModel::SetInstallFolder(folder);
    Fill();
    // On to the files found, so that Enter does not browse again.
    m_tree->setFocus();
}
