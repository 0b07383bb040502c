/*
 * Places a CNewPage for a single archive type inside a wizard. The page works on m_new, which this
 * class owns: validatePage() has it save its data when the wizard moves on, and GetModelName()
 * reads the model's path from it.
 */
#include "VArchiviSelectModelsPPage.h"
#include "CNewPage.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QWizard>

namespace {
// The page offers its type only, whatever the library's current type.
CNew &offering(CNew &page, int type)
{
    page.m_aTypesB = {type};
    page.m_nCurrentType = type;
    return page;
}
} // namespace

// m_new is declared before m_page and so is already built when offering() narrows it to the one
// type and hands it to the new page.
VArchiviSelectModelsPPage::VArchiviSelectModelsPPage(int type, const QString *modelsPath, QWidget *parent)
    : QWizardPage(parent)
    , m_page(new CNewPage(offering(m_new, type), modelsPath, this))
{
    setObjectName(QStringLiteral("VArchiviSelectModelsPPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    connect(m_page, &CNewPage::ModelChosen, this, &VArchiviSelectModelsPPage::OnModelChosen);
}

VArchiviSelectModelsPPage::~VArchiviSelectModelsPPage() = default;

void VArchiviSelectModelsPPage::initializePage()
{
    m_page->OnSetActive();
}

bool VArchiviSelectModelsPPage::validatePage()
{
    m_new.SaveData();
    return true;
}

void VArchiviSelectModelsPPage::OnModelChosen()
{
    // Null while the page stands in no wizard; a chosen model then moves nothing on.
    QWizard *sheet = wizard();
    if (!sheet)
        return;
    // The default button of the wizard: Next, or Finish on its last page.
    if (sheet->nextId() != -1)
        sheet->next();
    else if (QAbstractButton *finish = sheet->button(QWizard::FinishButton))
        finish->click();
}

int VArchiviAddSelectModelsPPage(int type, QWizard *sheet, const QString *modelsPath)
{
    if (!sheet)
        return 0;
    sheet->addPage(new VArchiviSelectModelsPPage(type, modelsPath));
    return 1;
}
