/*
 * Lets the user tick catalogue entries for export, keeping the ticks in the shared model. Entering
 * the page fills the model's tree and then shows it; clicks and the two bulk buttons go straight
 * to the model.
 */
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
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(m_tree->SelectButtons(this, [this](bool checked) { checked ? m_model.SelectAll() : m_model.DeselectAll(); }));
}

void VArchiviExportWizardDlgSelect::initializePage()
{
    std::unique_ptr<VProgress> progress = VProgress::Create();
    progress->SetTitle(VArchiviLoadString(15079));
    // The root is handed to the widget only after this fill, and the progress object is destroyed
    // in between, before the tree takes the focus.
    m_model.FillTree(progress.get());
    progress.reset();
    m_tree->Show(m_model.Root());
    m_tree->setFocus();
}
