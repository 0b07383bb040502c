#include "VArchiviExportWizardDlgSelect.h"
#include "VArchiviCheckTreeWidget.h"
#include "VArchiviExportWizardModel.h"

#include "VArchiviResource.h"
#include "VProgress.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

VArchiviExportWizardDlgSelect::VArchiviExportWizardDlgSelect(VArchiviExportWizardModel &model, QWidget *parent)
    : QWizardPage(parent), m_model(model)
{
    setObjectName(QStringLiteral("VArchiviExportWizardDlgSelect"));
    setTitle(VArchiviLoadString(17305));
    m_tree = new VArchiviCheckTreeWidget(true, this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->m_onClick = [this](VArchiviCheckNode *node, bool checked) {
        m_model.Click(node, checked);
        return true;
    };
    auto *all = new QPushButton(VArchiviLoadString(17306), this);
    all->setObjectName(QStringLiteral("selectAll"));
    auto *none = new QPushButton(VArchiviLoadString(17307), this);
    none->setObjectName(QStringLiteral("deselectAll"));
    connect(all, &QPushButton::clicked, this, [this] {
        m_model.SelectAll();
        m_tree->Refresh();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        m_model.DeselectAll();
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

void VArchiviExportWizardDlgSelect::initializePage()
{
    std::unique_ptr<VProgress> progress = VProgress::Create();
    progress->SetTitle(VArchiviLoadString(15079));
    m_model.FillTree(progress.get());
    progress.reset();
    m_tree->Show(m_model.Root());
    m_tree->setFocus();
}
