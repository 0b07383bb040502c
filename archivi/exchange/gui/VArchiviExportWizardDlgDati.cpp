/*
 * Offers single archives or whole jobs as two radio buttons, set from the model's m_nKind at
 * construction and written back by validatePage.
 */
#include "VArchiviExportWizardDlgDati.h"
#include "VArchiviExportWizardModel.h"

#include "VArchiviResource.h"

#include <QRadioButton>
#include <QVBoxLayout>

VArchiviExportWizardDlgDati::VArchiviExportWizardDlgDati(VArchiviExportWizardModel &model, QWidget *parent)
    : QWizardPage(parent), m_model(model)
{
    setObjectName(QStringLiteral("VArchiviExportWizardDlgDati"));
    setTitle(VArchiviLoadString(17300));
    m_archivi = new QRadioButton(VArchiviLoadString(17303), this);
    m_archivi->setObjectName(QStringLiteral("archivi"));
    m_lavori = new QRadioButton(VArchiviLoadString(17304), this);
    m_lavori->setObjectName(QStringLiteral("lavori"));
    (m_model.m_nKind == VArchiviExportWizardModel::kindLavori ? m_lavori : m_archivi)->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_archivi);
    layout->addWidget(m_lavori);
    layout->addStretch();
}

// QWizard calls this on Next, and until then the model keeps its old kind. Radio buttons with one
// parent exclude each other and one is checked from the start, so there is nothing to refuse.
bool VArchiviExportWizardDlgDati::validatePage()
{
    m_model.m_nKind = m_lavori->isChecked() ? VArchiviExportWizardModel::kindLavori : VArchiviExportWizardModel::kindArchivi;
    return true;
}
