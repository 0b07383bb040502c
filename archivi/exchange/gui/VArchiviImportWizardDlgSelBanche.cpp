/*
 * Offers the archives of the other database for ticking, with the ticks kept in the sheet's
 * selection model. Clicks and the bulk buttons change that model, and the summary page later
 * collects the ticked archives from it.
 */
#include "VArchiviImportWizardDlgSelBanche.h"
#include "VArchiviCheckTreeWidget.h"
#include "VArchiviImportWizardDlg.h"

#include "VArchiviResource.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

VArchiviImportWizardDlgSelBanche::VArchiviImportWizardDlgSelBanche(VArchiviImportWizardDlg &sheet, QWidget *parent)
    : QWizardPage(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlgSelBanche"));
    setTitle(VArchiviLoadString(17351));
    m_tree = new VArchiviCheckTreeWidget(true, this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->m_onClick = [this](VArchiviCheckNode *node, bool checked) {
        m_sheet.SelBanche().Click(node, checked);
        return true;
    };
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(m_tree->SelectButtons(this, [this](bool checked) { m_sheet.SelBanche().SelectAll(checked); }));
}

void VArchiviImportWizardDlgSelBanche::initializePage()
{
    // Filled on every entry, since the user may have gone back and opened another database; the
    // tree is shown only afterwards.
    m_sheet.SelBanche().Fill();
    m_tree->Show(m_sheet.SelBanche().Root());
    m_tree->setFocus();
}
