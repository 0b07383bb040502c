/*
 * Asks where the archives come from and turns the answer into settings for the later pages. The
 * radio button's index is itself the source kind, so buttons, names and captions must keep the
 * same order. Leaving the page stores the kind, which steers the wizard's route, and prepares the
 * source folder and the all-archives flag.
 */
#include "VArchiviImportWizardDlgFonte.h"
#include "VArchiviImportWizardDlg.h"
#include "VArchiviImportWizardDlgWeb.h"

#include "VArchiviResource.h"

#include <QRadioButton>
#include <QVBoxLayout>

VArchiviImportWizardDlgFonte::VArchiviImportWizardDlgFonte(VArchiviImportWizardDlg &sheet, QWidget *parent)
    : QWizardPage(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlgFonte"));
    setTitle(VArchiviLoadString(17330));
    auto *layout = new QVBoxLayout(this);
    const char *names[] = {"files", "web", "downloads", "banche", "tutti"};
    for (int kind = 0; kind < 5; ++kind) {
        // Captions are consecutive strings: kind 2 takes string 17333 and the object name
        // "downloads".
        m_choices[kind] = new QRadioButton(VArchiviLoadString(17331 + kind), this);
        m_choices[kind]->setObjectName(QLatin1String(names[kind]));
        layout->addWidget(m_choices[kind]);
    }
    layout->addStretch();
    m_choices[0]->setChecked(true);
}

void VArchiviImportWizardDlgFonte::initializePage()
{
    QString folder;
    // Only the yes or no answer counts here; the folder is asked for again when the page is left.
    m_choices[VArchiviImportRiepModel::kindDownloads]->setEnabled(VArchiviImportWizardDlgWeb::GetDownloadPath(folder, false));
    // Restores the stored kind, replacing the constructor's default choice.
    m_choices[m_sheet.m_nKind]->setChecked(true);
    m_choices[m_sheet.m_nKind]->setFocus();
}

bool VArchiviImportWizardDlgFonte::validatePage()
{
    for (int kind = 0; kind < 5; ++kind)
        if (m_choices[kind]->isChecked())
            m_sheet.m_nKind = kind;
    QString folder;
    // Only the download and file kinds set the source folder; the other three leave its previous
    // value in place.
    if (m_sheet.m_nKind == VArchiviImportRiepModel::kindDownloads && VArchiviImportWizardDlgWeb::GetDownloadPath(folder, false))
        m_sheet.Src().m_strSource = folder;
    else if (m_sheet.m_nKind == VArchiviImportRiepModel::kindFiles)
        m_sheet.Src().m_strSource = VArchiviImportSrcModel::GetInstallFolder();
    // Set on every pass, so switching from kindTutti to another kind clears it again.
    m_sheet.SelBanche().m_bAllArchives = m_sheet.m_nKind == VArchiviImportRiepModel::kindTutti ? 1 : 0;
    return true;
}
