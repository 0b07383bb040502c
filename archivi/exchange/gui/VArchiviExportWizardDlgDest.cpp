/*
 * Asks for the destination folder and two options of the export. initializePage copies them from
 * the model into the fields, and validatePage writes them back once the folder has passed its
 * check, so a refused page leaves the model as it was. browse changes only the text field.
 */
#include "VArchiviExportWizardDlgDest.h"
#include "VArchiviExportWizardModel.h"

#include "VArchiviResource.h"
#include "VFileDialog.h"
#include "VPrompt.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VArchiviExportWizardDlgDest::VArchiviExportWizardDlgDest(VArchiviExportWizardModel &model, QWidget *parent)
    : QWizardPage(parent), m_model(model)
{
    setObjectName(QStringLiteral("VArchiviExportWizardDlgDest"));
    setTitle(VArchiviLoadString(17308));
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("folder"));
    auto *browseButton = new QPushButton(VArchiviLoadString(17312), this);
    browseButton->setObjectName(QStringLiteral("browse"));
    m_linked = new QCheckBox(VArchiviLoadString(17309), this);
    m_linked->setObjectName(QStringLiteral("linked"));
    m_keepTree = new QCheckBox(VArchiviLoadString(17310), this);
    m_keepTree->setObjectName(QStringLiteral("keepTree"));
    connect(browseButton, &QPushButton::clicked, this, &VArchiviExportWizardDlgDest::browse);
    auto *label = new QLabel(VArchiviLoadString(17311), this);
    label->setBuddy(m_folder);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_folder, 0, 1);
    grid->addWidget(browseButton, 0, 2);
    grid->addWidget(m_linked, 1, 0, 1, 3);
    grid->addWidget(m_keepTree, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

// Runs each time the page is reached with Next, so edits dropped by going Back are replaced by the
// model's values.
void VArchiviExportWizardDlgDest::initializePage()
{
    m_folder->setText(m_model.m_strDestination);
    m_linked->setChecked(m_model.m_bIncludeLinked != 0);
    m_keepTree->setChecked(m_model.m_bKeepTree != 0);
    m_folder->setFocus();
}

void VArchiviExportWizardDlgDest::browse()
{
    const QString folder = VFileDialog::GetExistingDirectory(this, VArchiviLoadString(15078), m_folder->text());
    // An empty answer means the dialog was cancelled, and the typed text stays.
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

bool VArchiviExportWizardDlgDest::validatePage()
{
    const QString folder = m_folder->text().trimmed();
    // Only the form of the path is tested, not whether the folder exists. A relative path such as
    // "out" is refused, as it would depend on the current directory; " /tmp/out " passes once
    // trimmed. Separators are turned into Qt's forward slashes for the test alone.
    if (folder.isEmpty() || !QDir::isAbsolutePath(QDir::fromNativeSeparators(folder))) {
        VPrompt::Current().MessageBox(VArchiviLoadString(17317), VPrompt::MB_ICONEXCLAMATION);
        m_folder->setFocus();
        return false;
    }
    m_model.m_bIncludeLinked = m_linked->isChecked() ? 1 : 0;
    m_model.m_bKeepTree = m_keepTree->isChecked() ? 1 : 0;
    // Stored as typed, with native separators, but without the blanks around it.
    m_model.m_strDestination = folder;
    return true;
}
