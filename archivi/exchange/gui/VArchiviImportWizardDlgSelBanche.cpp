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
    auto *all = new QPushButton(VArchiviLoadString(17306), this);
    all->setObjectName(QStringLiteral("selectAll"));
    auto *none = new QPushButton(VArchiviLoadString(17307), this);
    none->setObjectName(QStringLiteral("deselectAll"));
    connect(all, &QPushButton::clicked, this, [this] {
        m_sheet.SelBanche().SelectAll(true);
        m_tree->Refresh();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        m_sheet.SelBanche().SelectAll(false);
        m_tree->Refresh();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
}

void VArchiviImportWizardDlgSelBanche::initializePage()
{
    m_sheet.SelBanche().Fill();
    m_tree->Show(m_sheet.SelBanche().Root());
    m_tree->setFocus();
}
